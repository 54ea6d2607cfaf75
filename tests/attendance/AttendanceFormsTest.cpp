/*
 * Exercises the attendance forms window and the functions that print it, mostly by driving its
 * widgets against a seeded test database. openForms() shows the window with its preview handler
 * replaced, so a print to screen stores the built document and its title in the fixture instead of
 * displaying it. A test sets the group, items and roll book options, then calls printed(), which
 * presses Print and returns the document dumped as text. The tests compare that text with expected
 * fragments or golden files, and check the prompts the window raised. A few tests call the grid,
 * name-line and class-list helpers directly, and one calls PrintAttendanceForms with its own
 * hooks.
 */
#include "AttendanceSet.h"

#include "attendance/forms/AttendanceFormsPrint.h"
#include "attendance/forms/RollBookGrid.h"
#include "attendance/forms/TAttendanceForms.h"
#include "core/ProgramState.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Query.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

using namespace qel::core;
using namespace qel::attendance;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// The SS class filled with 120 pupils for the two-column, two-page sign-in test.
const QString Juniors = QStringLiteral("Juniors");
// A class put in the pick list that no one is placed in; its apostrophe also checks that quoting
// survives printing.
const QString NobodysClass = QStringLiteral("Nobody's Class");

// The combo index of a group is its position in FormsGroups; a group absent from that list yields
// FormsGroups' size.
int formsIndex(AttendanceGroup group)
{
    return int(std::find(FormsGroups.begin(), FormsGroups.end(), group) - FormsGroups.begin());
}

// Adds a window opener, widget-driving helpers and the captured preview to the attendance data set
// fixture.
class AttendanceFormsTest : public AttendanceSetTest {
protected:
    // The handler is installed before FormShow, so even the first print to screen lands in
    // previewed and previewTitle. The caller owns the returned window.
    std::unique_ptr<TAttendanceForms> openForms()
    {
        auto form = std::make_unique<TAttendanceForms>(db);
        form->Column->PreviewHandler = [this](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
            previewed = std::move(document);
            previewTitle = title;
        };
        form->FormShow();
        return form;
    }

    // Each item must match exactly one list entry, or the assertion fails. Items are selected only
    // after the group is set, because the group fills the list.
    static void chooseGroup(TAttendanceForms& form, AttendanceGroup group, const QStringList& items = {})
    {
        form.GroupCombo->setCurrentIndex(formsIndex(group));
        for (const QString& item : items) {
            const auto found = form.ListItems->findItems(item, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << qPrintable(item);
            found.first()->setSelected(true);
        }
    }

    // `count` children of family 5 (a household of no address) in the SS class.
    void addClass(const QString& ssClass, int count)
    {
        // Family 5 is inserted only when missing, so a second addClass call reuses it rather than
        // inserting it again.
        if (stored(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\" WHERE \"Family ID Num\" = 5")).toInt() == 0)
            db.exec(QStringLiteral("INSERT INTO \"FamilyRecords\" (\"Family ID Num\", \"Family Name\") VALUES (5, ?)"),
                    {QStringLiteral("Kim")});
        // Names are zero-padded to three digits (7 gives "Pupil007"), so alphabetical order
        // follows the number up to 999.
        for (int i = 1; i <= count; ++i)
            addPerson(5, QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Kim"),
                      {{QStringLiteral("SS Dept"), ssClass}, {QStringLiteral("Title"), QStringLiteral("Miss")}});
    }

    // Clearing previewed first means a run that shows no preview returns an empty string, not the
    // dump of an earlier run.
    QString printed(TAttendanceForms& form)
    {
        previewed.reset();
        form.PrintButtonClick();
        return previewed ? qel::report::dumpDocument(*previewed) : QString();
    }

    // Sets every roll book option the print reads. Orientation index 1 is landscape, the interval
    // combo index is the enum's value, and shading 15 shows up as " 15%" in the dump.
    void rollBook(TAttendanceForms& form, bool landscape, RollInterval interval, const QDate& start, int blankLines)
    {
        form.rbRollBook->setChecked(true);
        form.OrientationCombo->setCurrentIndex(landscape ? 1 : 0);
        form.IntervalCombo->setCurrentIndex(int(interval));
        form.StartDateEdit->setDate(start);
        form.BlankLinesEdit->setValue(blankLines);
        form.ShadingEdit->setValue(15);
    }

    // Null until a print to screen runs; printed() resets it.
    std::shared_ptr<const qel::report::ReportDocument> previewed;
    QString previewTitle;
};

// For every group case that has holders, choosing its item must select exactly the expected ids
// and print one barcode per person, with no prompt raised.
TEST_P(AttendanceFormsTest, EachGroupPrintsThePeopleHoldingItsItemOnceApostropheIncluded)
{
    // A second row of the same office names its holder once on paper.
    addRow(QStringLiteral("Offices"), patGrace, QStringLiteral("Office"), Office);
    const auto form = openForms();
    for (const GroupCase& c : groupCases()) {
        // A user date nobody holds is not offered.
        if (c.ids.isEmpty())
            continue;
        // Date items are matched by the short date text the list shows, not by the raw date.
        const QString item = c.item.typeId() == QMetaType::QDate ? qel::text::shortDateText(c.item.toDate())
                                                                  : c.item.toString();
        // An empty item means the group needs no selection, so nothing is selected.
        chooseGroup(*form, c.group, item.isEmpty() ? QStringList() : QStringList{item});
        const QString dump = printed(*form);
        EXPECT_EQ(listed(form->SQLResult()), c.ids) << qPrintable(item);
        // Counting "barcode " against the id count shows the duplicate office row prints its
        // holder once, not twice.
        EXPECT_EQ(dump.count(QStringLiteral("barcode ")), c.ids.size()) << qPrintable(item);
    }
    EXPECT_EQ(prompts.shown().size(), 0u);
    EXPECT_EQ(previewTitle, QStringLiteral("Report Preview"));
}

TEST_P(AttendanceFormsTest, AMissingChoiceWarnsAndAnEmptyItemInformsWithoutPrinting)
{
    // The user field captions are set so the prompts below name them.
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, QStringLiteral("Usher Team"));
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser2, QStringLiteral("Greeters"));
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate1, QStringLiteral("Baptism"));
    const QString nobody = QStringLiteral("Nobody's");
    // "Nobody's" is offered in every picked list, though no one holds it; choosing it must report
    // that nobody was found.
    for (QStringList* list : {&Program().SSPickList, &Program().MemStatPickList, &Program().OfficesPickList, &Program().TalentsPickList, &Program().ActivitiesPickList,
                              &Program().User1PickList, &Program().User2PickList})
        *list << nobody;
    struct Case {
        AttendanceGroup group;
        QString nothingChosen;
        QString noNames;  // empty: the list offers no item nobody holds
    };
    const QString again = QStringLiteral("\rChoose another to print a form.");
    const QList<Case> cases = {
        {AttendanceGroup::SSClass, QStringLiteral("You must select a SS Class/Division first."),
         QStringLiteral("No names were found in the SS Class/Division you selected.") + again},
        {AttendanceGroup::MembershipStatus, QStringLiteral("You must select a Membership Status first."),
         QStringLiteral("No names were found with the Membership Status you selected.") + again},
        {AttendanceGroup::Offices, QStringLiteral("You must select an Office first."),
         QStringLiteral("No names were found with the Office you selected.") + again},
        {AttendanceGroup::Talents, QStringLiteral("You must select a Talent first."),
         QStringLiteral("No names were found with the Talent you selected.") + again},
        {AttendanceGroup::Activities, QStringLiteral("You must select an Activity first."),
         QStringLiteral("No names were found with the Activity you selected.") + again},
        {AttendanceGroup::User1, QStringLiteral("You must select the Usher Team first."),
         QStringLiteral("No names were found with the Usher Team you selected.") + again},
        {AttendanceGroup::User2, QStringLiteral("You must select the Greeters first."),
         QStringLiteral("No names were found with the Greeters you selected.") + again},
        {AttendanceGroup::QuickListCategory, QStringLiteral("You must select a Quick List Category first."), {}},
        {AttendanceGroup::UserDate1, QStringLiteral("You must select a Baptism date first."), {}},
    };
    const auto form = openForms();
    for (const Case& c : cases) {
        // With nothing chosen, Print must warn under the window's caption and produce no document.
        chooseGroup(*form, c.group);
        EXPECT_TRUE(printed(*form).isEmpty());
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().kind, Kind::Warning);
        EXPECT_EQ(prompts.shown().back().caption, QStringLiteral("Print Attendance Forms"));
        EXPECT_EQ(prompts.lastText(), c.nothingChosen);
        if (c.noNames.isEmpty())
            continue;
        // Then choosing the unheld item must inform, not warn, and still print nothing.
        chooseGroup(*form, c.group, {nobody});
        EXPECT_TRUE(printed(*form).isEmpty()) << qPrintable(c.noNames);
        EXPECT_EQ(prompts.shown().back().kind, Kind::Information);
        EXPECT_EQ(prompts.lastText(), c.noNames);
    }
    // No case reached a print run, so the column never recorded one, and the Print button is left
    // visible.
    EXPECT_FALSE(form->Column->LastRun.has_value());
    EXPECT_TRUE(form->PrintButton->isVisibleTo(form.get()));
}

// The items of the quick list and the user dates come from the rows themselves; another
// workstation may take their names away while the window shows them. The regular attenders are
// read when the group is chosen, and may be nobody.
TEST_P(AttendanceFormsTest, AGroupThatFindsNobodyInformsWithoutPrinting)
{
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate1, QStringLiteral("Baptism"));
    const QString again = QStringLiteral("\rChoose another to print a form.");
    // takeAway runs either before choosing or after choosing, as beforeChoosing says; values are
    // its bound parameters.
    const struct {
        AttendanceGroup group;
        const char* takeAway;
        QVariantList values;
        bool beforeChoosing;
        QString noNames;
    } cases[] = {
        {AttendanceGroup::QuickListCategory, "DELETE FROM \"QuickList\"", {}, false,
         QStringLiteral("No names were found in the Quick List Category you selected.") + again},
        {AttendanceGroup::UserDate1, "UPDATE \"Individuals\" SET \"User Date 1\" = NULL", {}, false,
         QStringLiteral("No names were found with the Baptism date you selected.") + again},
        {AttendanceGroup::RegularAttenders, "UPDATE \"Individuals\" SET \"Regular Attender\" = ?", {0}, true,
         QStringLiteral("No names were found in the group you selected.") + again},
    };
    const auto form = openForms();
    for (const auto& c : cases) {
        if (c.beforeChoosing)
            db.exec(QString::fromLatin1(c.takeAway), c.values);
        form->GroupCombo->setCurrentIndex(formsIndex(c.group));
        // The first item is selected only if the list offers one; the regular attenders group may
        // list none.
        if (form->ListItems->count() > 0)
            form->ListItems->item(0)->setSelected(true);
        // Removing the data after selecting keeps the stale item chosen while the query finds
        // nobody.
        if (!c.beforeChoosing)
            db.exec(QString::fromLatin1(c.takeAway), c.values);
        // Earlier prompts are cleared so that exactly one prompt, the Information, is counted for
        // this case.
        prompts.clear();
        EXPECT_EQ(printed(*form), QString()) << qPrintable(c.noNames);
        ASSERT_EQ(prompts.shown().size(), 1U) << qPrintable(c.noNames);
        EXPECT_EQ(prompts.shown().back().kind, Kind::Information);
        EXPECT_EQ(prompts.lastText(), c.noNames);
    }
    EXPECT_FALSE(form->Column->LastRun.has_value());
}

// Portrait allows 13 cells and landscape 20. Switching to landscape raises the value to 20. Going
// back to portrait keeps 8, since 8 fits, but cuts 20 to 13. None of these switches prompts.
TEST_P(AttendanceFormsTest, OrientationSetsTheCellsLimitAndOutOfRangeValuesAreReported)
{
    const auto form = openForms();
    EXPECT_EQ(form->CellsEdit->value(), 13);
    form->OrientationCombo->setCurrentIndex(1);
    EXPECT_EQ(form->CellsEdit->value(), 20);
    EXPECT_EQ(form->CellsLabel->text(), QStringLiteral("Cells (1-20)"));
    form->CellsEdit->setValue(8);
    form->OrientationCombo->setCurrentIndex(0);
    EXPECT_EQ(form->CellsEdit->value(), 8);  // within the portrait limit: kept
    form->OrientationCombo->setCurrentIndex(1);
    EXPECT_EQ(form->CellsEdit->value(), 20);
    form->OrientationCombo->setCurrentIndex(0);
    EXPECT_EQ(form->CellsEdit->value(), 13);
    EXPECT_EQ(form->CellsLabel->text(), QStringLiteral("Cells (1-13)"));
    EXPECT_EQ(prompts.shown().size(), 0u);

    // Each typed value outside the box's range is reported with an Information and replaced by the
    // nearest bound: 14 gives 13, 0 gives 1, 21 gives 20 in landscape, 256 gives 255 and -1 gives
    // 0.
    struct Case {
        int orientation;
        QSpinBox* box;
        int typed;
        int kept;
        QString message;
    };
    const QList<Case> cases = {
        {0, form->CellsEdit, 14, 13, QStringLiteral("Cells value must be between 1 and 13.")},
        {0, form->CellsEdit, 0, 1, QStringLiteral("Cells value must be between 1 and 13.")},
        {1, form->CellsEdit, 21, 20, QStringLiteral("Cells value must be between 1 and 20.")},
        {1, form->BlankLinesEdit, 256, 255, QStringLiteral("Blank Lines value must be between 0 and 255.")},
        {1, form->BlankLinesEdit, -1, 0, QStringLiteral("Blank Lines value must be between 0 and 255.")},
    };
    for (const Case& c : cases) {
        form->OrientationCombo->setCurrentIndex(c.orientation);
        c.box->setValue(c.typed);
        EXPECT_EQ(prompts.shown().back().kind, Kind::Information);
        EXPECT_EQ(prompts.lastText(), c.message);
        EXPECT_EQ(c.box->value(), c.kept) << c.typed;
    }
}

// A remembered affiliation index picks the combo entry on show. Two prints with the same choices
// run the statement once.
TEST_P(AttendanceFormsTest, TheSameStatementRunsOnceAndTheRememberedAffiliationHoldsUntilNoSelection)
{
    Program().AffiliationChoiceIndex = 1;
    const auto form = openForms();
    EXPECT_EQ(form->ChurchAffCombo->currentText(), Affiliation);
    printed(*form);
    EXPECT_EQ(listed(form->SQLResult()), (QList<qint32>{patMarys, quinn}));
    printed(*form);
    EXPECT_EQ(form->StatementsRun(), 1);

    // The other affiliation: the same statement runs again, on that affiliation.
    form->ChurchAffCombo->setCurrentIndex(0);
    EXPECT_EQ(Program().AffiliationChoiceIndex, 0);
    printed(*form);
    EXPECT_EQ(form->StatementsRun(), 2);
    EXPECT_EQ(listed(form->SQLResult()), QList<qint32>{patGrace});

    // "No Selection": everyone, and no affiliation is remembered.
    form->ChurchAffCombo->setEditText(QString());
    // The change handler is called after clearing the text; together they forget the choice (-1),
    // so all 9 names print.
    form->AffiliationChange();
    EXPECT_EQ(Program().AffiliationChoiceIndex, -1);
    printed(*form);
    EXPECT_EQ(listed(form->SQLResult()).size(), 9);

    // Another group and back: the names are read again.
    chooseGroup(*form, AttendanceGroup::RegularAttenders);
    chooseGroup(*form, AttendanceGroup::AllNames);
    printed(*form);
    EXPECT_EQ(listed(form->SQLResult()).size(), 9);
}

// Both double-click actions go through replaceable hooks. The list editor here reports list number
// 8 and adds an entry.
TEST_P(AttendanceFormsTest, DoubleClicksEditTheAffiliationListAndTheLineShading)
{
    Program().AffiliationChoiceIndex = 1;
    const auto form = openForms();
    int listEdited = 0;
    form->EditPickList = [&listEdited](int listNumber) {
        listEdited = listNumber;
        Program().AffiliationPickList << QStringLiteral("Trinity");
    };
    // After the list edit, the combo is refilled with three entries and the affiliation choice is
    // cleared to -1.
    form->EditAffiliationList();
    EXPECT_EQ(listEdited, 8);
    EXPECT_EQ(form->ChurchAffCombo->count(), 3);
    EXPECT_EQ(form->ChurchAffCombo->currentText(), QString());
    EXPECT_EQ(Program().AffiliationChoiceIndex, -1);

    // The line shade is global program state, so it is saved here and restored at the end, keeping
    // the 25 from leaking into later tests.
    const qint16 shade = Program().GlobalLocalPreferences.LineShade();
    int page = -1;
    form->EditPreferences = [&page](int shown) {
        page = shown;
        Program().GlobalLocalPreferences.setLineShade(25);
    };
    // The preferences hook receives the line shading page, and the shade it stores is shown in
    // ShadingEdit.
    form->EditShading();
    EXPECT_EQ(page, int(TPreferencesForm::LineShadingPage));
    EXPECT_EQ(form->ShadingEdit->value(), 25);
    Program().GlobalLocalPreferences.setLineShade(shade);
}

// Each header row starts with two tabs, then one field per cell. The months row names a month only
// in the cell where it changes. Weekly from 25 Jan 2009 gives 25, then Feb 1, 8, 15, 22, then Mar
// 1. Monthly from the 31st drops to 28 in February and stays 28. Daily from 31 Dec crosses into
// Jan. Write-in leaves every cell blank.
TEST(RollBookGridTest, HeadersFollowTheIntervalInEnglishMonths)
{
    const RollBookHeaders weekly = MakeRollBookHeaders(QDate(2009, 1, 25), RollInterval::Week, 13);
    EXPECT_EQ(weekly.months, QStringLiteral("\t\tJan\tFeb\t\t\t\tMar\t\t\t\t\tApr\t\t\t"));
    EXPECT_EQ(weekly.days, QStringLiteral("\t\t25\t1\t8\t15\t22\t1\t8\t15\t22\t29\t5\t12\t19\t"));
    const RollBookHeaders monthly = MakeRollBookHeaders(QDate(2009, 1, 31), RollInterval::Month, 4);
    EXPECT_EQ(monthly.months, QStringLiteral("\t\tJan\tFeb\tMar\tApr\t"));
    EXPECT_EQ(monthly.days, QStringLiteral("\t\t31\t28\t28\t28\t"));
    const RollBookHeaders daily = MakeRollBookHeaders(QDate(2008, 12, 31), RollInterval::Day, 2);
    EXPECT_EQ(daily.months, QStringLiteral("\t\tDec\tJan\t"));
    EXPECT_EQ(MakeRollBookHeaders(QDate(2009, 3, 1), RollInterval::Biweekly, 3).days, QStringLiteral("\t\t1\t15\t29\t"));
    const RollBookHeaders writeIn = MakeRollBookHeaders(QDate(2009, 3, 1), RollInterval::WriteIn, 3);
    EXPECT_EQ(writeIn.months, QStringLiteral("\t\t\t\t\t"));
    EXPECT_EQ(writeIn.days, writeIn.months);
    // Month names stay English under a German default locale; the C locale is restored after.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(MakeRollBookHeaders(QDate(2009, 5, 3), RollInterval::Week, 1).months, QStringLiteral("\t\tMay\t"));
    QLocale::setDefault(QLocale::c());
    // Small, medium and large boxes give 6, 5 and 4 lines per inch.
    EXPECT_EQ(LinesPerInch(RollBoxSize::Small), 6);
    EXPECT_EQ(LinesPerInch(RollBoxSize::Medium), 5);
    EXPECT_EQ(LinesPerInch(RollBoxSize::Large), 4);
}

// With both boxes ticked, the line reads "Last Suffix, Title GoesBy"; unticked, it reads "Last,
// GoesBy". It is never longer than 40 characters.
TEST(AttendanceNameLineTest, TheNameTakesSuffixAndTitleWhenTickedAndStopsAtForty)
{
    struct Case {
        QString last, suffix, title, goesBy;
        bool titles, suffixes;
        QString line;
    };
    // 45 characters (26 letters, a hyphen, 18 letters), so the line is cut to its first 40 and the
    // suffix and title never appear.
    const QString long45 = QStringLiteral("Abcdefghijklmnopqrstuvwxyz-Abcdefghijklmnopqr");
    const QList<Case> cases = {
        {QStringLiteral("Smith"), QStringLiteral("Jr."), QStringLiteral("Mr."), QStringLiteral("John"), true, true,
         QStringLiteral("Smith Jr., Mr. John")},
        {QStringLiteral("Smith"), QStringLiteral("Jr."), QStringLiteral("Mr."), QStringLiteral("John"), false, false,
         QStringLiteral("Smith, John")},
        {QStringLiteral("O'Brien"), {}, {}, QStringLiteral("Pat"), true, true, QStringLiteral("O'Brien, Pat")},
        {long45, QStringLiteral("III"), QStringLiteral("Dr."), QStringLiteral("Al"), true, true, long45.left(40)},
        {QStringLiteral("Abcdefghijklmnopqrstuvwxyz-Abcdefg"), QStringLiteral("Jr."), QStringLiteral("Dr."),
         QStringLiteral("Alexander"), true, true, QStringLiteral("Abcdefghijklmnopqrstuvwxyz-Abcdefg Jr., ")},
    };
    for (const Case& c : cases) {
        const QString line = AttendanceNameLine(c.last, c.suffix, c.title, c.goesBy, c.titles, c.suffixes);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 40);
    }
    // The class list trims names, drops blanks, "Unknown/Undefined" and "No Class", and cuts names
    // to 20 characters: "A class name over tw".
    EXPECT_EQ(EveryClassList({QStringLiteral("  Primary "), QString(), QStringLiteral("Unknown/Undefined"),
                              QStringLiteral("No Class"), QStringLiteral("A class name over twenty")}),
              (QStringList{QStringLiteral("Primary"), QStringLiteral("A class name over tw")}));
}

// 120 pupils overflow the first column and page, so the header gains " - Page 2". The dump is
// compared with a golden file, once with barcodes and once plain with titles.
TEST_P(AttendanceFormsTest, SignInSheetsRunIntoTheSecondColumnAndOntoANewPage)
{
    addClass(Juniors, 120);
    Program().SSPickList << Juniors;
    const auto form = openForms();
    form->HeaderEdit->setText(QStringLiteral("Juniors' Sign-in"));
    chooseGroup(*form, AttendanceGroup::SSClass, {Juniors});
    const QString withCodes = printed(*form);
    ASSERT_TRUE(previewed);
    EXPECT_GE(previewed->pageCount(), 2);
    EXPECT_TRUE(withCodes.contains(QStringLiteral("\"Juniors' Sign-in - Page 2\"")));
    // Four digits, zeros in front.
    EXPECT_TRUE(withCodes.contains(QStringLiteral("barcode 0.600 0.902 \"0010\"")));
    qel::test::expectGolden(QStringLiteral("attendance/golden/AttendanceFormBarCodes.txt"), withCodes);

    // With barcodes off and titles on, each line carries the title, as in "Pupil001, Miss Kim".
    form->cbPrintBarCode->setChecked(false);
    form->cbPrintTitles->setChecked(true);
    const QString plain = printed(*form);
    EXPECT_FALSE(plain.contains(QStringLiteral("barcode")));
    EXPECT_TRUE(plain.contains(QStringLiteral("\"Pupil001, Miss Kim\"")));
    qel::test::expectGolden(QStringLiteral("attendance/golden/AttendanceFormPlain.txt"), plain);
}

// Nine names plus five blank lines make 14 rows. The 7 odd rows are each shaded across 14 cells,
// the name and 13 weeks, giving 98 " 15%" marks.
TEST_P(AttendanceFormsTest, APortraitRollBookOfThirteenWeeksShadesOddRowsAndEndsWithBlankLines)
{
    const auto form = openForms();
    form->HeaderEdit->setText(QStringLiteral("Everyone"));
    rollBook(*form, false, RollInterval::Week, QDate(2009, 1, 25), 5);
    const QString dump = printed(*form);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(previewed->page(0).setup.orientation, qel::report::Orientation::Portrait);
    // Nine names and five blank rows: rows 1, 3, ... 13 shaded across the name and 13 cells.
    EXPECT_EQ(dump.count(QStringLiteral(" 15%")), 7 * 14);
    EXPECT_TRUE(dump.contains(QStringLiteral("[Times New Roman 10] center tab3 \"Feb\"")));
    qel::test::expectGolden(QStringLiteral("attendance/golden/RollBookPortraitWeekly.txt"), dump);
}

// Twenty monthly cells from Jan 2009 reach into the next year, so "Aug" heads two cells twelve tab
// stops apart, tab9 and tab21.
TEST_P(AttendanceFormsTest, ALandscapeRollBookOfTwentyMonths)
{
    const auto form = openForms();
    chooseGroup(*form, AttendanceGroup::RegularAttenders);
    rollBook(*form, true, RollInterval::Month, QDate(2009, 1, 31), 2);
    const QString dump = printed(*form);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(previewed->page(0).setup.orientation, qel::report::Orientation::Landscape);
    EXPECT_TRUE(dump.contains(QStringLiteral("center tab9 \"Aug\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("center tab21 \"Aug\"")));
    qel::test::expectGolden(QStringLiteral("attendance/golden/RollBookLandscapeMonthly.txt"), dump);
}

// Each class prints under the header followed by its name, on two pages. "No Class" is dropped and
// the unheld class never appears. The last class printed is left in CurrentAttendanceClass.
TEST_P(AttendanceFormsTest, EveryClassPrintsEachClassUnderItsTitleAndAnEmptyClassLeavesItsBlankLines)
{
    addClass(QStringLiteral("Primary"), 2);
    Program().SSPickList = {QStringLiteral("Adults' Class"), NobodysClass, QStringLiteral("No Class"), QStringLiteral("Primary")};
    const auto form = openForms();
    form->HeaderEdit->setText(QStringLiteral("Roll"));
    chooseGroup(*form, AttendanceGroup::EverySSClass);
    rollBook(*form, false, RollInterval::WriteIn, QDate(2009, 3, 1), 1);
    form->CellsEdit->setValue(3);
    const QString dump = printed(*form);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(previewed->pageCount(), 2);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Roll Adults' Class\"")));
    EXPECT_FALSE(dump.contains(NobodysClass));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Roll Primary\"")));
    EXPECT_EQ(QString(Program().CurrentAttendanceClass), QStringLiteral("Primary"));
    qel::test::expectGolden(QStringLiteral("attendance/golden/RollBookEveryClass.txt"), dump);
}

// Classes print in pick list order, not the order chosen, so Adults' Class comes before Primary.
// The unheld class is skipped, and the header never stands alone. The three barcodes are Primary's
// two pupils plus one in Adults' Class.
TEST_P(AttendanceFormsTest, SeveralChosenClassesPrintOneTitledListEach)
{
    addClass(QStringLiteral("Primary"), 2);
    Program().SSPickList = {QStringLiteral("Adults' Class"), NobodysClass, QStringLiteral("Primary")};
    const auto form = openForms();
    form->HeaderEdit->setText(QStringLiteral("Sunday"));
    chooseGroup(*form, AttendanceGroup::SSClass, {QStringLiteral("Primary"), NobodysClass, QStringLiteral("Adults' Class")});
    const QString dump = printed(*form);
    ASSERT_TRUE(previewed);
    // In list order, an empty class left out, each after the first on a page of its own.
    EXPECT_EQ(previewed->pageCount(), 2);
    EXPECT_LT(dump.indexOf(QStringLiteral("\"Sunday Adults' Class\"")), dump.indexOf(QStringLiteral("\"Sunday Primary\"")));
    EXPECT_EQ(dump.count(QStringLiteral("\"Sunday\"")), 0);
    EXPECT_EQ(dump.count(QStringLiteral("barcode")), 3);
    EXPECT_EQ(prompts.shown().size(), 0u);
}

// Calls the printing function directly with its own hooks, so stopping can be forced mid-run
// without the window.
TEST_P(AttendanceFormsTest, StoppingEndsTheClassLoopBeforeTheNextClass)
{
    Program().SSPickList = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    addClass(QStringLiteral("One"), 2);
    addClass(QStringLiteral("Two"), 1);
    AttendanceFormsChoices choices;
    choices.group = AttendanceGroup::EverySSClass;
    choices.headline = QStringLiteral("Class");
    qel::db::Query names(db);
    int rowsLeft = 1;
    AttendanceFormsHooks hooks;
    // Reopens the one query for each class with that class's select, returning the same dataset
    // every time.
    hooks.classNames = [&](const QString& ssClass) -> qel::db::Dataset& {
        names.close();
        names.setSelect(GroupSelect(db, AttendanceGroup::SSClass, ssClass));
        names.open();
        return names;
    };
    // "&Abort printing" while the first class prints: its second name is not printed.
    hooks.keepGoing = [&rowsLeft] { return rowsLeft-- > 0; };
    // Status and progress reports are ignored; the print only needs them to be callable.
    hooks.status = [](const QString&) {};
    hooks.progressRange = [](int) {};
    hooks.progress = [](int) {};
    qel::report::ReportCanvas canvas;
    PrintAttendanceForms(canvas, choices, hooks);
    const QString dump = qel::report::dumpDocument(canvas.document());
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Class One\"")));
    EXPECT_FALSE(dump.contains(QStringLiteral("\"Class Two\"")));
    EXPECT_EQ(canvas.document().pageCount(), 1);
    EXPECT_EQ(dump.count(QStringLiteral("barcode")), 1);
}

// "PDF file" writes the forms to the file chosen and the status panel names it; a print to the
// screen leaves no panel behind.
TEST_P(AttendanceFormsTest, APdfFileIsWrittenAndNamedInTheStatusPanel)
{
    // The scripted save dialog returns the temp path, so nothing is previewed and the run is
    // recorded as Delivered. The file must begin with the PDF signature.
    const qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("forms.pdf"));
    const auto form = openForms();
    chooseGroup(*form, AttendanceGroup::AllNames);
    form->Destination->Choose(DestinationGroup::Choice::Pdf);
    prompts.thenChooseSaveFile(pdf);
    form->PrintButtonClick();
    EXPECT_FALSE(previewed);
    ASSERT_TRUE(form->Column->LastRun.has_value());
    EXPECT_EQ(form->Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    const auto asked = prompts.shown(Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    // The dialog starts at the default file name. The status label shows only the chosen file's
    // name, and Abort is disabled once the run ends.
    EXPECT_TRUE(asked.back().start.endsWith(QStringLiteral("AttendanceForms.pdf")));
    EXPECT_TRUE(form->PrintingLabel->isVisibleTo(form.get()));
    EXPECT_EQ(form->PrintingLabel->text(), QStringLiteral("  Saved to forms.pdf"));
    EXPECT_TRUE(form->PrintButton->isVisibleTo(form.get()));
    EXPECT_FALSE(form->AbortPrintingButton->isEnabled());

    // A later print to screen hides the saved-file label again.
    form->Destination->Choose(DestinationGroup::Choice::Screen);
    EXPECT_FALSE(printed(*form).isEmpty());
    EXPECT_FALSE(form->PrintingLabel->isVisibleTo(form.get()));
}

} // namespace

// The fixture's TEST_P cases run only once instantiated; this line supplies that instantiation.
QEL_ON_EVERY_BACKEND(AttendanceFormsTest);

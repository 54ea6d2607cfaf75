// The account contributors list: its saved record, the selection of each form (both ends of the
// period, the year's prior activity, namesakes kept apart), the two lists, labels, postcards and
// envelopes through the shared sheet geometry, and the window's choices.

#include "contributions/accountcontrib/AccountContribLists.h"
#include "contributions/accountcontrib/AccountContributors.h"
#include "contributions/accountcontrib/TAccountContribForm.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "contributions/state/tAccConPrintParms.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "core/users/SharedSettingsRights.h"
#include "GiftRows.h"
#include "members/MembersDataModule.h"
#include "members/envelopes/AddressSheets.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/InchEdit.h"
#include "support/AmericanLocale.h"
#include "support/SetUpBase.h"
#include "support/WorkstationLocale.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;
using namespace qel::members;
using qel::report::ReportCanvas;
using qel::ui::Answer;

namespace {

// Each giver becomes "ID Last, GoesBy", so two people of one name still differ by their ID; the
// list keeps the order the selection returned.
QStringList names(const std::vector<AccConGiver>& givers)
{
    QStringList texts;
    for (const AccConGiver& giver : givers)
        texts << QStringLiteral("%1 %2, %3").arg(giver.IndivID).arg(giver.LastName, giver.GoesBy);
    return texts;
}

// One heading passed unchanged to both list printers, so their golden files carry the same
// account, period and other heading values.
const AccConListHeading Heading{QStringLiteral("Building Fund"), QStringLiteral("3/1/2026"), QStringLiteral("3/31/2026"),
                                QStringLiteral("4/2/2026"), 0.5, 0.5};

} // namespace

TEST(AccConPrintParms, EveryFieldLandsAtItsOffsetAndLoadingNeverWritesTheFile)
{
    tAccConPrintParms parms;
    // The name is longer than the record's account field; the check below shows only its first 30
    // characters are kept.
    parms.setAccount(QStringLiteral("Building Fund and a name that runs past thirty"));
    parms.setOutputForm(4);
    parms.setUseTitles(true);
    parms.setDestination(1);
    parms.setLabelType(2);
    parms.setEnvelopeFeed(1);
    parms.setPostcardStyle(1);
    parms.setFontName(QStringLiteral("Courier New"));
    parms.setFontSize(12);
    parms.setTopMargin(0.5);
    parms.setBottomMargin(0.75);
    const QByteArray expected = QByteArray::fromHex(
        "1e4275696c64696e672046756e6420616e642061206e616d65207468617420"  // account, cut to 30
        "0400"                                                              // output form 4
        "01" "01" "02" "01" "01"                                            // titles, screen, dot matrix, continuous, response
        "0b436f7572696572204e657700000000000000000000000000000000000000"    // font name
        "0c00"                                                              // 12 points
        "000000000000e03f" "000000000000e83f");                             // 0.5 and 0.75 inches
    // Checked first: if the expected bytes and RecordSize disagree in length, the byte comparison
    // that follows would not test the layout.
    ASSERT_EQ(expected.size(), tAccConPrintParms::RecordSize);
    EXPECT_EQ(parms.record().bytes().toHex(), expected.toHex());
    EXPECT_EQ(parms.Account(), QStringLiteral("Building Fund and a name that "));

    // A fresh empty folder, so the first Load meets a missing file.
    qel::test::TempFolder data;
    const QString name = QStringLiteral("QELPrintParmsAccContrib.ZRV");
    // A record that was never loaded; its OutputForm of 0 is how the checks below tell that a
    // short file left it alone (the saved one holds 4).
    tAccConPrintParms loaded;
    // Missing: not created. Short: neither emptied nor read.
    EXPECT_FALSE(loaded.Load(data.path()).loaded());
    EXPECT_FALSE(QFile::exists(data.file(name)));
    // Only 40 bytes, fewer than RecordSize, so the file is short.
    ASSERT_TRUE(data.write(name, expected.left(40)));
    EXPECT_FALSE(loaded.Load(data.path()).loaded());
    EXPECT_EQ(data.read(name), expected.left(40));
    // Still 0 and not 4: nothing of the short file was taken into the record.
    EXPECT_EQ(loaded.OutputForm(), 0);
    // Saving replaces the file whole; loading takes it back.
    ASSERT_TRUE(parms.Save({data.path(), true}));
    EXPECT_EQ(data.read(name), expected);
    // After a whole save, Load reports success and the bytes come back exactly as written.
    ASSERT_TRUE(loaded.Load(data.path()).loaded());
    EXPECT_EQ(loaded.record().bytes(), expected);
}

TEST(AddressSheets, LabelStocksAndPostcardsPlaceTheirBlocks)
{
    // Stock, labels a page, column step, the first label's left and top before the offsets.
    const struct {
        LabelStock stock;
        int perPage;
        double columnStep;
        double firstX;
        double firstY;
    } stocks[] = {{LabelStock::TwoUp, 20, 4.15, 0.25, 0.7},
                  {LabelStock::ThreeUp, 30, 2.75, 0.15, 0.7},
                  {LabelStock::DotMatrix, 11, 3.45, 0.25, 0.2}};
    // For each stock the geometry is checked first, then one page plus one label is printed on it.
    for (const auto& c : stocks) {
        const LabelGeometry g = LabelGeometryOf(c.stock);
        // Columns times rows gives the labels a page, e.g. 20 for TwoUp and 11 for DotMatrix.
        EXPECT_EQ(g.columns * g.rows, c.perPage);
        EXPECT_DOUBLE_EQ(g.columnStep, c.columnStep);
        EXPECT_DOUBLE_EQ(g.firstX, c.firstX);
        EXPECT_DOUBLE_EQ(g.firstY, c.firstY);
        // Every stock steps one inch from row to row.
        EXPECT_DOUBLE_EQ(g.rowStep, 1.0);

        // One label more than a page: the last one alone on the second page, at the first place.
        std::vector<QStringList> blocks(size_t(c.perPage + 1), QStringList{QStringLiteral("Name")});
        ReportCanvas canvas;
        canvas.setFont(QStringLiteral("Times New Roman"), 12);
        // A left offset of 0.1 and a top offset of 0.05; the left offset is added to the first
        // label's left, so the lone label on page two sits at 0.25 + 0.1 = 0.35 for TwoUp.
        PrintAddressLabels(canvas, blocks, c.stock, 0.1, 0.05);
        ASSERT_EQ(canvas.document().pageCount(), 2);
        EXPECT_EQ(canvas.document().texts(0).size(), size_t(c.perPage));
        const auto second = canvas.document().texts(1);
        ASSERT_EQ(second.size(), 1u);
        // Near rather than equal because the expected left is a sum of doubles.
        EXPECT_NEAR(second.front()->x, c.firstX + 0.1, 1e-9);
    }
    // Two card positions: the lower top is 1.875 below the upper in each (3.625 - 1.75, 7.625 -
    // 5.75), and the second position is 4 inches below the first (5.75 - 1.75).
    EXPECT_DOUBLE_EQ(PostcardTops(0).upper, 1.75);
    EXPECT_DOUBLE_EQ(PostcardTops(0).lower, 3.625);
    EXPECT_DOUBLE_EQ(PostcardTops(1).upper, 5.75);
    EXPECT_DOUBLE_EQ(PostcardTops(1).lower, 7.625);
}

class AccountContribTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first so the members rows exist before one of them is renamed.
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // Two different people of the same name: Bob Anderson and a second Bob Anderson (Jim Baker renamed).
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Goes By\" = ?, \"Last Name\" = ?, \"First Name\" = ? "
                               "WHERE \"Indiv ID Num\" = ?"),
                {QStringLiteral("Bob"), QStringLiteral("Anderson"), QStringLiteral("Robert"), 5});
        addGift(db, 1, QDate(2026, 3, 1), {{"Building Fund", "10.00"}});   // first day of the period
        addGift(db, 1, QDate(2026, 1, 15), {{"Building Fund", "5.00"}});   // prior activity
        // The Tithe part of this gift is another account and must not reach the Building Fund
        // lists.
        addGift(db, 5, QDate(2026, 3, 31), {{"Building Fund", "20.00"}, {"Tithe", "7.00"}});  // last day
        addGift(db, 6, QDate(2025, 12, 31), {{"Building Fund", "99.00"}});  // last year
        addGift(db, 6, QDate(2026, 4, 1), {{"Building Fund", "98.00"}});    // after the period
        addGift(db, 4, QDate(2026, 3, 15), {{"Tithe", "50.00"}});           // another account
        // Person 4's only Building Fund gift falls before the period, so 4 is among the lines but
        // not among the period's contributors.
        addGift(db, 4, QDate(2026, 2, 15), {{"Building Fund", "3.00"}});    // prior only: on the amount list
    }
};

namespace {

// The window open on "Building Fund" for January to March 2026.
void showBuildingFundFirstQuarter(TAccountContribForm& form)
{
    form.FormShow();
    // The callers set the pick list to Tithe then Building Fund, so index 1 chooses Building Fund.
    form.AccountCombo->setCurrentIndex(1);
    form.FromEdit->setDate(QDate(2026, 1, 1));
    form.ToEdit->setDate(QDate(2026, 3, 31));
}

} // namespace

TEST_P(AccountContribTest, TheSelectionTakesBothEndsAndThePriorActivityOfTheYear)
{
    // Contributors are those with a gift in the period itself; the gifts on March 1 and March 31
    // show that both ends are included.
    const std::vector<AccConGiver> givers
        = AccountContributors(db, QStringLiteral("Building Fund"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Namesakes are two lines, each person once however many gifts.
    EXPECT_EQ(names(givers), QStringList({"1 Anderson, Bob", "5 Anderson, Bob"}));

    // The lines also take the year's earlier gifts to the account (January 15 and February 15) but
    // not the 2025 gift, the April gift or the Tithe gifts.
    const std::vector<AccConLine> lines
        = AccountContributionLines(db, QStringLiteral("Building Fund"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList seen;
    for (const AccConLine& line : lines)
        seen << QStringLiteral("%1 %2 %3").arg(line.IndivID).arg(line.ConDate.toString(Qt::ISODate), line.Amount.toString());
    // Sorted, so the check does not rest on the order the lines were returned.
    seen.sort();
    EXPECT_EQ(seen, QStringList({"1 2026-01-15 5.00", "1 2026-03-01 10.00", "4 2026-02-15 3.00", "5 2026-03-31 20.00"}));

    // An account without gifts gives an empty list rather than failing.
    EXPECT_TRUE(AccountContributors(db, QStringLiteral("Missions"), QDate(2026, 3, 1), QDate(2026, 3, 31)).empty());
}

TEST_P(AccountContribTest, TheNameAndAmountListGroupsByPerson)
{
    // The American locale fixes the currency text, so the total reads "$38.00".
    const qel::test::AmericanLocale locale;
    const std::vector<AccConLine> lines
        = AccountContributionLines(db, QStringLiteral("Building Fund"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Courier New"), 12);
    PrintAccConNameAndAmountList(canvas, Heading, lines, QDate(2026, 3, 1));
    const QString dump = qel::report::dumpDocument(canvas.document());
    // The namesakes print as two groups, one per ID.
    EXPECT_EQ(dump.count(QStringLiteral("Anderson, Bob")), 2);
    // 38.00 = 5.00 + 10.00 + 20.00 + 3.00: the four Building Fund gifts of 2026 up to the period's
    // end.
    EXPECT_TRUE(dump.contains(QStringLiteral("$38.00")));  // the YTD total of all three
    qel::test::expectGolden(QStringLiteral("contributions/golden/AccConNameAndAmount.txt"), dump);
}

TEST_P(AccountContribTest, TheNameListHasOneLinePerPerson)
{
    const std::vector<AccConGiver> givers
        = AccountContributors(db, QStringLiteral("Building Fund"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    PrintAccConNameList(canvas, Heading, givers);
    qel::test::expectGolden(QStringLiteral("contributions/golden/AccConNameOnly.txt"),
                            qel::report::dumpDocument(canvas.document()));
}

TEST_P(AccountContribTest, LabelsAndResponsePostcardsCarryTheStatementAddress)
{
    // The records are read once and shared by every address block built below.
    const GiverRecords records(db);
    std::vector<QStringList> labels, cards;
    // Person 6 gave nothing in the period, yet still gets an address block here, built from the
    // records alone.
    for (qint32 id : {1, 4, 6}) {
        labels.push_back(AccConAddressBlock(records, id, true, false));
        cards.push_back(AccConAddressBlock(records, id, false, true));
    }
    ReportCanvas labelCanvas;
    labelCanvas.setFont(QStringLiteral("Times New Roman"), 12);
    // Three-up labels with no offsets, so each label sits exactly at the stock's own places.
    PrintAddressLabels(labelCanvas, labels, LabelStock::ThreeUp, 0.0, 0.0);
    ReportCanvas cardCanvas;
    cardCanvas.setFont(QStringLiteral("Times New Roman"), 12);
    PrintAddressPostcards(cardCanvas, cards, true,
                          ReturnAddress{QStringLiteral("First Church"), QStringLiteral("1 Main St"),
                                        QStringLiteral("Springfield IL 62701"), QString()});
    // Both dumps go into one golden file, divided by a "----" line.
    qel::test::expectGolden(QStringLiteral("contributions/golden/AccConLabelsAndPostcards.txt"),
                            qel::report::dumpDocument(labelCanvas.document()) + QStringLiteral("----\n")
                                + qel::report::dumpDocument(cardCanvas.document()));
}

TEST_P(AccountContribTest, SingleFeedEnvelopesAskForEachPersonAndCancelEndsTheRun)
{
    Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    TAccountContribForm form(db);
    showBuildingFundFirstQuarter(form);
    // Setting the index and then calling the handler switches the window to the envelope page (3)
    // with titles enabled, as the next checks expect.
    form.OutputFormCombo->setCurrentIndex(int(TAccountContribForm::OutputForm::Envelopes));
    form.OutputFormComboChange();
    EXPECT_EQ(form.Notebook->currentIndex(), 3);
    EXPECT_TRUE(form.cbUseTitles->isEnabled());
    // Single feed makes the run ask about each person before printing an envelope.
    form.rbSingle->setChecked(true);
    std::shared_ptr<const qel::report::ReportDocument> shown;
    // The preview handler keeps the document instead of showing it, so its pages can be checked.
    form.Column->PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument> document, const QString&) {
        shown = std::move(document);
    };
    // Anderson (1), Anderson (5), Baker (4): No for the first, Yes, then Cancel.
    prompts.thenAnswer(Answer::No, QStringLiteral("Print envelope for "))
        .thenAnswer(Answer::Yes, QStringLiteral("Print envelope for "))
        .thenAnswer(Answer::Cancel, QStringLiteral("Print envelope for "));
    form.BeginPrintingButtonClick();
    ASSERT_TRUE(shown);
    // One page: only the person answered Yes was printed.
    ASSERT_EQ(shown->pageCount(), 1);
    qel::test::expectGolden(QStringLiteral("contributions/golden/AccConEnvelope.txt"), qel::report::dumpDocument(*shown));
}

// Every form's run to the screen ends saying how many names it printed; none is left "Printing...".
TEST_P(AccountContribTest, EveryFormsRunEndsWithTheNamesPrinted)
{
    Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    TAccountContribForm form(db);
    showBuildingFundFirstQuarter(form);
    int shown = 0;
    // Counts the previews, one expected for each form's run.
    form.Column->PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    using Form = TAccountContribForm::OutputForm;
    // Each form is chosen and run to the screen in turn on the same window.
    for (const Form output : {Form::NameOnly, Form::NameAndAmount, Form::MailingLabels, Form::Postcards, Form::Envelopes}) {
        SCOPED_TRACE(int(output));
        form.OutputFormCombo->setCurrentIndex(int(output));
        form.OutputFormComboChange();
        form.BeginPrintingButtonClick();
        EXPECT_EQ(form.Column->Status.status->text(), QStringLiteral("  Names printed:"));
        // A count of "  0" would mean the run printed no one.
        EXPECT_NE(form.Column->Status.count->text(), QStringLiteral("  0"));
    }
    // Five forms, five previews: no run ended without showing its document.
    EXPECT_EQ(shown, 5);
}

TEST_P(AccountContribTest, TheWindowKeepsItsSavedChoicesAndAsksForAnAccount)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    // With an empty pick list, the window opens with no account chosen.
    Program().ContribAccountsPickList.clear();
    {
        TAccountContribForm form(db);
        form.FormShow();
        EXPECT_EQ(form.AccountCombo->currentText(), QString());
        EXPECT_TRUE(form.Column->Destination->rbScreen->isChecked());
        EXPECT_TRUE(form.rbLabels3Up->isChecked());
        EXPECT_TRUE(form.rbContinuous->isChecked());
        EXPECT_FALSE(form.Column->Destination->rbDisk->isEnabled());
        EXPECT_TRUE(form.Column->Printer->FontEdit->text().startsWith(QStringLiteral("Times New Roman, 12pt")));
        // Printing without an account gives a single warning and leaves LastRun empty.
        form.BeginPrintingButtonClick();
        ASSERT_EQ(prompts.count(Kind::Warning), 1);
        EXPECT_EQ(prompts.shown().back().text, QStringLiteral("You must select an Account!"));
        EXPECT_FALSE(form.Column->LastRun.has_value());

        // Name & Amount takes Courier New; a font saved with it holds when the window opens again.
        form.AccountCombo->setEditText(QStringLiteral("Building Fund"));
        form.OutputFormCombo->setCurrentIndex(int(TAccountContribForm::OutputForm::NameAndAmount));
        form.OutputFormComboChange();
        EXPECT_TRUE(form.Column->Printer->FontEdit->text().startsWith(QStringLiteral("Courier New, 12pt")));
        form.rbDotMatrix->setChecked(true);
        // "PDF file" is kept as the screen, whose preview also saves one.
        form.Column->Destination->rbPdf->setChecked(true);
        // Saving writes the choices to the shared record that the second window reads when it
        // opens.
        ASSERT_TRUE(form.SaveAccConParms());
        EXPECT_EQ(Contributions().AccConPrintParms.Destination(), 1);
    }
    // A saved "Disk" opens as "Printer".
    Contributions().AccConPrintParms.setDestination(2);
    Contributions().AccConPrintParms.setFontName(QStringLiteral("Arial"));
    ASSERT_TRUE(Contributions().AccConPrintParms.Save({Program().DataPath.str(), true}));
    TAccountContribForm again(db);
    again.FormShow();
    EXPECT_EQ(again.AccountCombo->currentText(), QStringLiteral("Building Fund"));
    EXPECT_EQ(again.OutputFormCombo->currentIndex(), int(TAccountContribForm::OutputForm::NameAndAmount));
    EXPECT_TRUE(again.rbDotMatrix->isChecked());
    EXPECT_TRUE(again.Column->Destination->rbPrinter->isChecked());
    EXPECT_TRUE(again.Column->Printer->FontEdit->text().startsWith(QStringLiteral("Arial, 12pt")));
    // Titles stay disabled for Name & Amount, where the envelope form enabled them.
    EXPECT_FALSE(again.cbUseTitles->isEnabled());
}

// "Save offsets" takes back what the window showed, under a comma-decimal language too, and the
// record holds the same bytes for the same values as one saved with them directly.
TEST_P(AccountContribTest, SaveOffsetsTakesWhatTheWindowShowedInEveryLanguage)
{
    // Reads the preferences file whole, or empty bytes if it cannot be opened.
    const auto fileBytes = [] {
        QFile file(Program().GlobalPreferences.FileName(Program().DataPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The reference bytes are made from the values alone: "shown" for a left offset of 0.5,
    // "typed" for 0.75, with a top offset of 0.25 in both.
    Program().GlobalPreferences.setLabelOffsetLeft(0.5);
    Program().GlobalPreferences.setLabelOffsetTop(0.25);
    ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
    const QByteArray shown = fileBytes();
    Program().GlobalPreferences.setLabelOffsetLeft(0.75);
    ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
    const QByteArray typed = fileBytes();

    // German and French write decimals with a comma, English with a point.
    for (const char* language : {"de_DE", "fr_FR", "en_US"}) {
        SCOPED_TRACE(language);
        const qel::test::WorkstationLocale workstation(language);
        // Set back to 0.5 for each language, so the window opens showing 0.50 whatever the last
        // language saved.
        Program().GlobalPreferences.setLabelOffsetLeft(0.5);
        ASSERT_TRUE(Program().GlobalPreferences.ReplacePreferences(SharedSettingsFolder()));
        // Cleared so the empty check sees only this window's prompts.
        prompts.clear();
        TAccountContribForm form(db);
        form.FormShow();
        // The window shows the offsets with a point and two places, even under a comma language.
        EXPECT_EQ(form.FromLeftEdit->text(), QStringLiteral("0.50"));
        EXPECT_EQ(form.FromTopEdit->text(), QStringLiteral("0.25"));
        form.SaveOffsetsButtonClick();
        EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
        EXPECT_EQ(fileBytes(), shown);

        // Comma, point and a missing leading zero are all taken as 0.75 and give the same bytes.
        for (const char* entry : {"0,75", "0.75", ".75"}) {
            form.FromLeftEdit->setText(QString::fromLatin1(entry));
            form.SaveOffsetsButtonClick();
            EXPECT_TRUE(prompts.shown().empty()) << entry << ": " << qPrintable(prompts.lastText());
            EXPECT_EQ(fileBytes(), typed) << entry;
        }
        // Text that is not a number is refused with a message, and the file keeps its last good
        // bytes.
        form.FromLeftEdit->setText(QStringLiteral("1/2"));
        form.SaveOffsetsButtonClick();
        EXPECT_EQ(prompts.lastText(), QStringLiteral("'1/2' is not a valid floating point value"));
        EXPECT_EQ(fileBytes(), typed);
    }
}

// Runs every test of the fixture once on each backend.
QEL_ON_EVERY_BACKEND(AccountContribTest);

// Menu scans: the values held without regard to case (the first met kept), duplicates on and off,
// the names with a blank value, and both printouts.
#include "MaintenanceSet.h"

#include "maintenance/menus/MenuScan.h"
#include "maintenance/menus/TMenuScansForm.h"
#include "widgets/DestinationGroup.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/ModalShow.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

using namespace qel::core;
using namespace qel::widgets;
using qel::maintenance::menuField;
using qel::maintenance::MenuField;
using qel::maintenance::ScanMenuField;
using qel::maintenance::TMenuScansForm;

namespace {

class MenuScansTest : public MaintenanceSetTest {
protected:
    // The list box rows as text, in the order shown, with blank rows included.
    QStringList listed(const TMenuScansForm& form)
    {
        QStringList lines;
        for (int row = 0; row < form.MenuListBox->count(); ++row)
            lines << form.MenuListBox->item(row)->text();
        return lines;
    }

    // Types the item into the editable combo, sets whether duplicates are ignored, then runs the
    // scan as the button would.
    void scan(TMenuScansForm& form, const QString& item, bool ignoreDuplicates)
    {
        form.MenuCombo->setEditText(item);
        form.cbIgnoreDupes->setChecked(ignoreDuplicates);
        form.ScanButtonClick();
    }
};

TEST_P(MenuScansTest, ValuesAreFoldedByCaseKeepingTheFirstMetAndBlankNamesListedOnce)
{
    // Seeded: "Active Member" (1, 2, 4), "Child of Member", "Inactive Member", "Non-Member Attender".
    addPerson(QStringLiteral("Ann"), QStringLiteral("Ames"), {{QStringLiteral("Membership Status"), QStringLiteral("ACTIVE member")}});
    // The first Pat Smith has an explicitly empty status, while the second Pat Smith and abe zorn
    // have none given; Ann's status differs from the seeded value only by case.
    addPerson(QStringLiteral("Pat"), QStringLiteral("Smith"), {{QStringLiteral("Membership Status"), QString()}});
    addPerson(QStringLiteral("Pat"), QStringLiteral("Smith"));
    addPerson(QStringLiteral("abe"), QStringLiteral("zorn"));

    TMenuScansForm form(db);
    scan(form, QStringLiteral("Membership Status"), true);
    // With duplicates ignored, one blank value comes first, and Ann's "ACTIVE member" folds into
    // the seeded "Active Member" that was met before it.
    EXPECT_EQ(listed(form), (QStringList{QString(), QStringLiteral("Active Member"), QStringLiteral("Child of Member"),
                                         QStringLiteral("Inactive Member"), QStringLiteral("Non-Member Attender")}));
    // Each name is listed once although two Pat Smiths are blank, and "abe zorn" comes before "Pat
    // Smith", which a case-sensitive order would reverse.
    EXPECT_EQ(form.BlankNameList(), (QStringList{QStringLiteral("abe zorn"), QStringLiteral("Pat Smith")}));
    EXPECT_TRUE(form.PrintBlanksButton->isEnabled());

    scan(form, QStringLiteral("Membership Status"), false);
    // Without folding: 3 blanks, 4 Active Member rows (three seeded plus Ann's) and the 3 other
    // seeded values make 10 rows, with the active rows at positions 3 to 6.
    EXPECT_EQ(listed(form).count(QString()), 3);
    EXPECT_EQ(listed(form).mid(3, 4), (QStringList{QStringLiteral("Active Member"), QStringLiteral("Active Member"),
                                                   QStringLiteral("Active Member"), QStringLiteral("ACTIVE member")}));
    EXPECT_EQ(listed(form).size(), 10);

    // A value met first in lower case is the one kept.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Membership Status\" = 'active member' WHERE \"Indiv ID Num\" = 1"));
    // The scan is called directly; with person 1's value now lower case, that spelling is the one
    // kept for the folded group.
    const auto result = ScanMenuField(db, menuField(MenuField::MembershipStatus), true);
    EXPECT_TRUE(result.values.contains(QStringLiteral("active member")));
    EXPECT_FALSE(result.values.contains(QStringLiteral("Active Member")));
}

TEST_P(MenuScansTest, TableScansCollectNoNamesAndTypedTextScansNothing)
{
    addItem(QStringLiteral("Talents"), QStringLiteral("Talent"), 3, QStringLiteral("choir"));
    TMenuScansForm form(db);
    scan(form, QStringLiteral("Talents"), true);
    // The added "choir" folds into the "Choir" already present, so only two values are listed.
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Choir"), QStringLiteral("Piano")}));
    // A table scan collects no names, so blank names cannot be printed.
    EXPECT_FALSE(form.PrintBlanksButton->isEnabled());

    addPerson(QStringLiteral("Pat"), QStringLiteral("Smith"));
    // The new Pat Smith has no "User 4" value, so this scan finds a blank name and enables
    // printing.
    scan(form, QStringLiteral("User 4"), true);
    EXPECT_TRUE(form.PrintBlanksButton->isEnabled());
    const QStringList names = form.BlankNameList();
    // "Choir" is not an item of the drop-down, so nothing is scanned: the value list empties while
    // the blank-name list and its button keep their state.
    scan(form, QStringLiteral("Choir"), true);
    EXPECT_EQ(form.MenuListBox->count(), 0);
    EXPECT_EQ(form.BlankNameList(), names) << "the blank-value list keeps its state";
    EXPECT_TRUE(form.PrintBlanksButton->isEnabled());
}

TEST_P(MenuScansTest, ThePrintoutGoesWhereTheOutputOptionsSay)
{
    TMenuScansForm form(db);
    scan(form, QStringLiteral("Offices"), true);
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("scan.pdf"));
    // The save-file prompt is scripted to return the PDF path, and the override stands in for the
    // output options dialog, choosing PDF and accepting.
    prompts.thenChooseSaveFile(pdf);
    qel::ui::ModalShowOverride choose([](QDialog& dialog) {
        auto& options = dynamic_cast<TOutputOptionsForm&>(dialog);
        EXPECT_EQ(options.windowTitle(), QStringLiteral("Output Options"));
        options.Destination->Choose(DestinationGroup::Choice::Pdf);
        return int(QDialog::Accepted);
    });
    form.PrintListButtonClick();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The form records that the results list was the report printed.
    EXPECT_EQ(form.ReportKind(), TMenuScansForm::rkResults);
}

// Runs a print routine against a fresh canvas and returns the document it drew, so printouts can
// be checked without a printer.
qel::report::ReportDocument drawn(const std::function<void(qel::report::ReportCanvas&)>& print)
{
    qel::report::ReportCanvas canvas;
    print(canvas);
    return canvas.takeDocument();
}

TEST(MenuScanPrintouts, ResultsListIsNumberedWithABlankValueAsItsNumberAlone)
{
    QStringList values{QString(), QStringLiteral("Deacon"), QStringLiteral("Elder's Aide")};
    // Sixty ushers push the list past one page; zero padding makes i = 7 read "Usher 07".
    for (int i = 1; i <= 60; ++i) // over a page
        values << QStringLiteral("Usher %1").arg(i, 2, 10, QLatin1Char('0'));
    const QString dump = qel::report::dumpDocument(
        drawn([&](qel::report::ReportCanvas& canvas) { qel::maintenance::PrintResultsList(canvas, values); }));
    // The blank value in row 1 prints as its number alone, and row 3 keeps its apostrophe.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"1  \"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"3  Elder's Aide\"")));
    qel::test::expectGolden(QStringLiteral("maintenance/golden/MenuScanResults.txt"), dump);
}

TEST(MenuScanPrintouts, BlankNamesComeUnderTheirHeading)
{
    const QString dump = qel::report::dumpDocument(drawn([](qel::report::ReportCanvas& canvas) {
        qel::maintenance::PrintBlankNames(canvas, {QStringLiteral("abe zorn"), QStringLiteral("Pat Smith")});
    }));
    EXPECT_TRUE(dump.contains(QStringLiteral("List of names with blank menu choice.")));
    qel::test::expectGolden(QStringLiteral("maintenance/golden/MenuScanBlankNames.txt"), dump);
}

TEST(MenuScanPrintouts, AnEmptyResultsListDrawsNothing)
{
    // An empty list must produce no pages at all.
    EXPECT_TRUE(drawn([](qel::report::ReportCanvas& canvas) { qel::maintenance::PrintResultsList(canvas, {}); })
                    .pageCount()
                == 0);
}

} // namespace

QEL_ON_EVERY_BACKEND(MenuScansTest);

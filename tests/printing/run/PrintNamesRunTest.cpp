#include "printing/run/PrintColumnRun.h"
#include "printing/state/PrintingState.h"
#include "printing/window/TPrintNamesForm.h"
#include "widgets/PrintColumn.h"

#include "platform/report/ReportDump.h"
#include "platform/report/StyleCodes.h"

#include "members/MembersDataModule.h"
#include "support/Controls.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include "../PrintRequests.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace qel::widgets;

using qel::test::control;
using namespace qel::printing;

namespace {

// "Begin Printing" of the window runs the driver on the window's choices.
class PrintNamesRunTest : public MembersDataModuleTest {
protected:
    // The window the test clicks, its run previewing into `previewed`.
    void use(TPrintNamesForm& form)
    {
        window = &form;
        form.RunHooks.preview = [this](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
            previewed = doc;
            abortEnabledDuringPreview = window->Column->Abort->isEnabled();
            beginEnabledDuringPreview = control<QPushButton>(*window, "BeginPrintingButton")->isEnabled();
        };
    }

    QStringList texts() const
    {
        QStringList all;
        for (int p = 0; previewed && p < previewed->pageCount(); ++p)
            for (const auto* item : previewed->texts(p))
                all << qel::report::StyleCodes::strip(item->text);
        return all;
    }

    std::shared_ptr<const qel::report::ReportDocument> previewed;
    TPrintNamesForm* window = nullptr;
    bool abortEnabledDuringPreview = true;
    bool beginEnabledDuringPreview = true;
};

} // namespace

TEST_P(PrintNamesRunTest, BeginPrintingPreviewsTheChosenList)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(6);  // "Individual Name Only"
    control<QAbstractButton>(form, "rbScreen")->click();
    control<QLineEdit>(form, "HeaderEdit")->setText(QStringLiteral("Sign here"));
    emit control<QLineEdit>(form, "HeaderEdit")->textEdited(QStringLiteral("Sign here"));

    // The records window's place in the shared tables stays as it was.
    goToPerson(2, 4);
    const auto familyIndex = family().indexName();
    const auto personRow = person().value(QStringLiteral("Indiv ID Num"));

    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    const QStringList all = texts();
    EXPECT_EQ(all.first(), QStringLiteral("Sign here"));
    EXPECT_EQ(all.filter(QStringLiteral("Anderson")).size(), 3);
    EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 6")));
    EXPECT_FALSE(abortEnabledDuringPreview);  // the run is over when the preview shows
    EXPECT_FALSE(beginEnabledDuringPreview);  // no second run inside this one
    EXPECT_TRUE(control<QPushButton>(form, "BeginPrintingButton")->isEnabled());
    EXPECT_FALSE(form.Column->Abort->isEnabled());
    EXPECT_EQ(control<QLabel>(form, "PrintCountPanel")->text(), QStringLiteral("  6"));
    EXPECT_EQ(family().indexName(), familyIndex);
    EXPECT_EQ(person().value(QStringLiteral("Indiv ID Num")), personRow);
}

// "PDF file": the file is asked for under the output form's name, the list is written there and
// the status panel names it; the record keeps the screen. A cancelled choice writes nothing.
TEST_P(PrintNamesRunTest, APdfFileIsAskedForUnderTheFormsNameAndNamedInTheStatus)
{
    const qel::test::TempFolder folder;
    TPrintNamesForm form(db);
    use(form);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(6);  // "Individual Name Only"
    control<QAbstractButton>(form, "rbPdf")->click();
    prompts.thenChooseSaveFile(std::nullopt);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::SaveFile), 1);
    EXPECT_TRUE(prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile)
                    .at(0)
                    .start.endsWith(QStringLiteral("/Individual Name Only.pdf")));
    EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->text(), QStringLiteral("  Printing Status"));

    const QString pdf = folder.file(QStringLiteral("names.pdf"));
    prompts.thenChooseSaveFile(pdf);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    EXPECT_EQ(previewed, nullptr);
    EXPECT_TRUE(qel::test::readFile(pdf).startsWith("%PDF-"));
    EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->text(), QStringLiteral("  Saved to names.pdf"));
    EXPECT_EQ(control<QLabel>(form, "PrintCountPanel")->text(), QStringLiteral("  6"));
    EXPECT_EQ(Printing().PrintParms.Destination(), 1);
    EXPECT_TRUE(control<QAbstractButton>(form, "rbPdf")->isChecked());
}

// The run reads only the value it is handed: a print column of its own, no window, no model.
TEST_P(PrintNamesRunTest, TheRunPrintsTheChoicesItIsHandedWithoutAWindow)
{
    QWidget page;
    PrintColumn column(&page);
    PrintRequest request = ListRequest(OutputForm::IndividualNameOnly, tPrintParms(), QStringLiteral("Sign here"));
    request.destination = PrintDestination::Screen;
    PrintRunHooks hooks;
    hooks.preview = [this](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) { previewed = doc; };
    const PrintOutcome outcome = RunPrintNames(db, column, request, hooks);
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Delivered);
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    const QStringList all = texts();
    EXPECT_EQ(all.first(), QStringLiteral("Sign here"));
    EXPECT_EQ(all.filter(QStringLiteral("Anderson")).size(), 3);
    EXPECT_EQ(column.Status.count->text(), QStringLiteral("  6"));
    EXPECT_TRUE(column.Begin->isEnabled());
}

TEST_P(PrintNamesRunTest, FamilyNameOnlyIsNoListOfIndividuals)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    control<QAbstractButton>(form, "rbIndividuals")->click();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(7);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    EXPECT_EQ(previewed, nullptr);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You cannot select the Family Name Only Output \r\n"
                                                 "form when you want to print  a list of Individuals!"));
}

TEST_P(PrintNamesRunTest, AbortPrintingEndsTheRunAtTheNextRow)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(6);
    control<QAbstractButton>(form, "rbScreen")->click();
    control<QLineEdit>(form, "HeaderEdit")->setText(QStringLiteral("Names"));
    emit control<QLineEdit>(form, "HeaderEdit")->textEdited(QStringLiteral("Names"));
    // The click comes as soon as the run lets the window's events through: before its first row.
    QTimer::singleShot(0, form.Column->Abort, [&form] { form.Column->Abort->click(); });
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr);
    EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->text(), QStringLiteral(" Printing Aborted!"));
    EXPECT_EQ(control<QLabel>(form, "PrintCountPanel")->text(), QStringLiteral(" Idle"));
    // The headline was drawn; no name and no totals line.
    EXPECT_EQ(texts().first(), QStringLiteral("Names"));
    EXPECT_TRUE(texts().filter(QStringLiteral("Anderson")).isEmpty());
    EXPECT_TRUE(texts().filter(QStringLiteral("Names Printed")).isEmpty());
}

TEST_P(PrintNamesRunTest, TheAsciiPageGivesTheFieldsOfTheExport)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(18);  // "ASCII Export"
    control<QAbstractButton>(form, "ASCIISetAllButton")->click();
    control<QAbstractButton>(form, "ASCIIClearAllButton")->click();
    control<QAbstractButton>(form, "ASCIIField6")->click();   // Last Name
    control<QAbstractButton>(form, "ASCIIField3")->click();   // First Name
    control<QAbstractButton>(form, "cbFieldsHeader")->click(); // no header line
    emit control<QComboBox>(form, "DelimiterCombo")->activated(1);  // a value to a line
    qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("names.csv"));
    prompts.thenChooseSaveFile(path);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    const QStringList lines = QString::fromLatin1(qel::test::readFile(path)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3) << prompts.lastText().toStdString();
    // The fields in list order, each on its own line.
    EXPECT_TRUE(QStringList({QStringLiteral("\"Robert\""), QStringLiteral("\"Mary\""), QStringLiteral("\"Thomas\"")})
                    .contains(lines.at(0)))
        << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), QStringLiteral("\"Anderson\""));
    EXPECT_EQ(lines.size(), 2 * 6 + 1);
}

// The mail merge, the ASCII export and the church directory's file name the file they wrote, as
// the PDF files do.
TEST_P(PrintNamesRunTest, TheExportsNameTheirFile)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    qel::test::TempFolder folder;
    struct Case {
        int outputForm;
        const char* field;
        const char* file;
    };
    for (const Case& c : {Case{13, "cbMergeLastName", "merge.csv"}, Case{18, "ASCIIField6", "fields.csv"},
                          Case{20, "rbDisk", "directory.txt"}}) {
        emit control<QComboBox>(form, "OutputFormCombo")->activated(c.outputForm);
        control<QAbstractButton>(form, c.field)->click();
        prompts.thenChooseSaveFile(folder.file(QLatin1String(c.file)));
        control<QAbstractButton>(form, "BeginPrintingButton")->click();
        EXPECT_TRUE(QFileInfo::exists(folder.file(QLatin1String(c.file)))) << prompts.lastText().toStdString();
        EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->text(), QStringLiteral("  Saved to ") + QLatin1String(c.file));
        EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->toolTip(),
                  QDir::toNativeSeparators(folder.file(QLatin1String(c.file))));
    }
}

// Every output that shows a home phone has the box that lets a run show confidential ones; it is
// one box, so that ticked on one page it is ticked on all.
TEST_P(PrintNamesRunTest, TheOverrideBoxStandsOnEveryPageThatShowsAHomePhone)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(1); // "Print Control"
    auto* box = control<QAbstractButton>(form, "cbOverridePhones");
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::MailingLabels));
    EXPECT_FALSE(box->isVisible());
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::MailMerge));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("Override phone confidentiality"));
    box->click();
    for (OutputForm outputForm : {OutputForm::ASCIIExport, OutputForm::FullInformation, OutputForm::NameAddressPhone,
                                  OutputForm::NamePhone, OutputForm::ChurchDirectory}) {
        emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(outputForm));
        EXPECT_TRUE(box->isVisible()) << OutputFormName(outputForm);
        EXPECT_TRUE(box->isChecked()) << OutputFormName(outputForm);
    }
    emit control<QComboBox>(form, "OutputFormCombo")->activated(OutputFormNumber(OutputForm::MailingLabels));
    EXPECT_FALSE(box->isVisible());
}

TEST_P(PrintNamesRunTest, AStartingLabelPastTheSheetIsItsLastLabel)
{
    TPrintNamesForm form(db);
    use(form);
    form.show();
    emit control<QComboBox>(form, "OutputFormCombo")->activated(0);  // "Mailing Labels"
    control<QAbstractButton>(form, "rbLaser2Up")->click();
    control<QAbstractButton>(form, "rbScreen")->click();
    auto* start = control<QLineEdit>(form, "StartingLabelEdit");
    start->setText(QStringLiteral("25"));
    emit start->textEdited(QStringLiteral("25"));
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    EXPECT_EQ(start->text(), QStringLiteral("20"));
    // The first label is the last of the first sheet, the others on the next sheet.
    EXPECT_EQ(previewed->texts(0).size(), 3u);
    EXPECT_GT(previewed->pageCount(), 1);
}

TEST_P(PrintNamesRunTest, TheMarchBirthdayPresetPrintsTheMarchBirthdays)
{
    // Mary and Helen were born in March, Bob married in March; the others were born in other months.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Birth\" = ? WHERE \"Indiv ID Num\" = ?"),
            {QStringLiteral("1963-03-30"), 2});
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Birth\" = ? WHERE \"Indiv ID Num\" = ?"),
            {QStringLiteral("1950-03-02"), 6});
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Anniversary\" = ? WHERE \"Indiv ID Num\" = ?"),
            {QStringLiteral("1985-03-15"), 1});
    TPrintNamesForm form(db);
    use(form);
    form.show();
    control<QAction>(form, "bMarch")->trigger();
    if (control<QAbstractButton>(form, "cbPrintDate")->isChecked())
        control<QAbstractButton>(form, "cbPrintDate")->click();  // a dump that holds on any day

    // The preset's own output form lists the March birthdays by day.
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    const std::shared_ptr<const qel::report::ReportDocument> dates = previewed;
    const QStringList dateTexts = texts();
    EXPECT_EQ(dateTexts.first(), QStringLiteral("March Birthday List"));
    EXPECT_TRUE(dateTexts.contains(QStringLiteral("Names Printed : 2")));
    EXPECT_LT(dateTexts.indexOf(QStringLiteral("Carter, Helen ")), dateTexts.indexOf(QStringLiteral("Anderson, Mary ")));
    previewed.reset();

    // "Individual Name Only": the preset's date sort belongs to the Dates form; alphabetical then.
    emit control<QComboBox>(form, "OutputFormCombo")->activated(6);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    EXPECT_EQ(previewed, nullptr);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("Date sort order can only be selected")));
    control<QComboBox>(form, "SortCombo")->setCurrentIndex(0);
    emit control<QComboBox>(form, "SortCombo")->activated(0);
    control<QAbstractButton>(form, "BeginPrintingButton")->click();
    ASSERT_NE(previewed, nullptr) << prompts.lastText().toStdString();
    const QStringList all = texts();
    EXPECT_EQ(all.first(), QStringLiteral("March Birthday List"));
    // Exactly the two born in March; Mary keeps her entry although her husband was not.
    EXPECT_EQ(all.mid(1), (QStringList{QStringLiteral("Anderson, Mary "), QStringLiteral("Carter, Helen "),
                                       QStringLiteral("Names Printed : 2")}));
    // The status line names the criterion that shortened the list.
    EXPECT_EQ(control<QLabel>(form, "PrintStatusPanel")->text(), QStringLiteral("  Names Printed, selected by: Dates"));
    qel::test::expectGolden(QStringLiteral("printing/golden/MarchBirthdays.txt"), qel::report::dumpDocument(*previewed));
    qel::test::expectGolden(QStringLiteral("printing/golden/MarchBirthdayDates.txt"), qel::report::dumpDocument(*dates));
}

QEL_ON_EVERY_BACKEND(PrintNamesRunTest);

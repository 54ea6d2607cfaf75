/*
 * Runs TInterestFilePrintPage against the ProspectPrintSet data on every backend and checks what
 * each run leaves behind. The fixture routes the page's Hooks so that a screen preview shows
 * nothing, the drawn document stays in LastDocument and clipboard text lands in a list.
 * ScriptedPrompts holds the answers to file questions and records the messages shown. A test picks
 * an output form with chooseForm, sets boxes, calls print() or page.Run, and then reads
 * LastOutcome, LastDocument, the prompts, the clipboard and the status panel. Label and envelope
 * layouts are also compared with golden dumps.
 */
#include "ProspectPrintSet.h"
#include "../printing/PrintRequests.h"

#include "prospects/print/InterestFileRun.h"
#include "prospects/print/TInterestFilePrintPage.h"

#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/selection/SelectionRows.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace qel::printing;

namespace {

using qel::report::ReportDocument;
using qel::test::ScriptedPrompts;
using namespace qel::core;
using namespace qel::prospects;
using namespace qel::widgets;

class InterestFilePrintTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // With no label offsets, the positions checked in the label tests are the sheet's own
        // layout.
        Program().GlobalLocalPreferences.setLabelOffsetLeft(0);
        Program().GlobalLocalPreferences.setLabelOffsetTop(0);
        Program().GlobalLocalPreferences.setEMailDestination(1);
        // An empty preview hook lets screen runs finish without a window, and keepDocument keeps
        // the drawn pages in LastDocument for the tests to read.
        page.Hooks.preview = [](std::shared_ptr<const ReportDocument>, const QString&) {};
        page.Hooks.keepDocument = true;
        page.Hooks.setClipboardText = [this](const QString& text) { clipboard << text; };
        // The page's own SetUp runs after the preferences and hooks are in place; the envelope
        // test runs it again after changing the return addresses.
        page.SetUp();
        page.rbAllNames->setChecked(true);
    }

    void chooseForm(InterestOutputForm form)
    {
        const int index = InterestOutputFormNumber(form);
        page.OutputFormCombo->setCurrentIndex(index);
        // The handler is called with the same index right after it is set, so the form's rules
        // have taken effect by the time chooseForm returns.
        page.OutputFormComboChange(index);
    }

    PrintRequest request()
    {
        PrintRequest r = page.Request();
        // A fixed date keeps dated output stable, as the headline test checks with 3/1/2009.
        r.choices.today = QDate(2009, 3, 1);
        return r;
    }

    // Runs the page's choices (the people given, or everyone); the pages drawn.
    const ReportDocument& print(QList<qint64> ids = {})
    {
        // With ids, the page switches to Individuals and the chooser hook returns them. That mode
        // stays ticked for later calls in the same test, and with no ids the mode is left as it
        // is.
        if (!ids.isEmpty()) {
            page.rbIndividuals->setChecked(true);
            page.Hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
        }
        page.Run(request());
        // A run that was not delivered fails the check with the page's message, but the function
        // still returns a document.
        EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Delivered) << page.LastOutcome.message.toStdString();
        // A static empty document lets the function return a reference even when no document was
        // kept.
        static const ReportDocument none;
        return page.LastDocument ? *page.LastDocument : none;
    }

    ProspectPrintSet data{GetParam()};
    // Holds the answers to the save-file questions and the messages the page shows, for the tests
    // to read back.
    ScriptedPrompts prompts;
    // Declared after data, so the database the page is built on already exists, since members are
    // built in declaration order.
    TInterestFilePrintPage page{data.db};
    QStringList clipboard;
};

// Every output form sets the boxes, the page and the destination of its row of the table below.
TEST_P(InterestFilePrintTest, TheRuleTableReachesEveryOutputForm)
{
    // A box as unticked and disabled (0), unticked and enabled (1) or ticked and enabled (2); the
    // boxes start ticked and enabled, so that one left unchanged shows as ticked.
    const auto state = [](const QCheckBox* box) { return box->isEnabled() ? (box->isChecked() ? 2 : 1) : 0; };
    constexpr int off = 0, unticked = 1, ticked = 2, unchanged = 2;
    const struct {
        int page, couple;
        const char* coupleCaption;  // nullptr: the caption stays
        bool addressEMail;
        int spouse, totalsAndDate;
        bool disk;
    } rows[] = {
        {0, ticked, "One label per husband/wife", true, unticked, off, false},        // Mailing labels
        {1, ticked, "One envelope per husband/wife", true, unticked, off, false},     // Envelopes
        {2, off, nullptr, false, off, off, false},                                     // Address an e-mail
        {3, off, nullptr, false, unchanged, unchanged, false},                         // Full information
        {4, off, nullptr, false, off, off, false},                                     // Name & e-mail list
        {5, ticked, "One listing per husband/wife", false, unticked, ticked, false},  // Name & phone list
        {5, ticked, "One listing per husband/wife", false, unticked, ticked, false},  // Name, address, & phone list
        {6, off, nullptr, false, unchanged, unchanged, false},                         // Visitation forms/cards
        {7, ticked, "One merge entry per husband/wife", false, unticked, off, true},  // Mail-merge
        {9, off, nullptr, false, unchanged, unchanged, false},                         // Name count only
    };
    // There is one row per output form, in the combo's index order.
    ASSERT_EQ(std::size(rows), size_t(InterestOutputFormCount));
    for (int form = 0; form < InterestOutputFormCount; ++form) {
        // Reset before each form so that no box carries over the previous pass's state.
        for (QCheckBox* box : {page.cbIncludeSpouse, page.cbPrintTotals, page.cbPrintDate}) {
            box->setEnabled(true);
            box->setChecked(true);
        }
        // InterestOutputFormOf gives an optional; every index in the loop has a form, so it is
        // dereferenced directly.
        chooseForm(*InterestOutputFormOf(form));
        const auto& row = rows[form];
        // Both phone lists share page 5 and the name count uses page 9; no row uses page 8.
        EXPECT_EQ(page.SetupNotebook->currentIndex(), row.page) << form;
        EXPECT_EQ(state(page.cbOnePerHusbandAndWife), row.couple) << form;
        EXPECT_EQ(state(page.cbIncludeSpouse), row.spouse) << form;
        EXPECT_EQ(state(page.cbPrintTotals), row.totalsAndDate) << form;
        EXPECT_EQ(state(page.cbPrintDate), row.totalsAndDate) << form;
        EXPECT_EQ(page.cbAddressEMail->isEnabled(), row.addressEMail) << form;
        // Only the mail-merge row forces the disk destination, and in that row screen and PDF are
        // disabled.
        EXPECT_EQ(page.rbDisk->isChecked(), row.disk) << form;
        EXPECT_EQ(page.rbScreen->isEnabled(), !row.disk) << form;
        EXPECT_EQ(page.rbPdf->isEnabled(), !row.disk) << form;
        if (row.coupleCaption) {
            EXPECT_EQ(page.cbOnePerHusbandAndWife->text(), QString::fromUtf8(row.coupleCaption)) << form;
        }
    }
    // After the mail merge, another form goes back to the screen.
    chooseForm(InterestOutputForm::MailMerge);
    chooseForm(InterestOutputForm::Envelopes);
    EXPECT_TRUE(page.rbScreen->isChecked());
    EXPECT_FALSE(page.rbDisk->isEnabled());
    // 2-up sheets hold 20 labels: a start of 25 becomes 20.
    page.StartingLabelEdit->setValue(25);
    // The clamp happens when the two-up sheet is picked, after 25 was already accepted.
    page.rbLaser2Up->setChecked(true);
    EXPECT_EQ(page.StartingLabelEdit->value(), 20);
}

// Every printout whose choices find nobody says so and shows or writes nothing; the exports keep
// their own ends (the name count says 0).
TEST_P(InterestFilePrintTest, EveryPrintoutThatFindsNobodySaysSo)
{
    // No prospect row has the source "Nobody knows", so every form below selects nobody.
    page.rbFieldBased->setChecked(true);
    page.cbSourceOfInterest->setChecked(true);
    page.SourceOfInterestCombo->setEditText(QStringLiteral("Nobody knows"));
    using enum InterestOutputForm;
    // Address an e-mail, Mail-merge and Name count only are not in this list.
    for (InterestOutputForm form :
         {MailingLabels, Envelopes, FullInformation, NameEMailList, NamePhoneList, NameAddressPhoneList, VisitationForms}) {
        for (QRadioButton* destination : {page.rbScreen, page.rbPdf}) {
            SCOPED_TRACE(testing::Message() << InterestOutputFormItems[size_t(InterestOutputFormNumber(form))] << " to "
                                            << destination->text().toStdString());
            chooseForm(form);
            destination->setChecked(true);
            // Cleared on each pass so that exactly one prompt, this run's, is counted.
            prompts.clear();
            page.Run(request());
            EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Empty);
            EXPECT_EQ(page.LastDocument, nullptr);
            ASSERT_EQ(prompts.shown().size(), 1U);
            EXPECT_EQ(prompts.lastText(), QStringLiteral("No names were found in the Interest File with the choices you "
                                                         "selected.\rChoose others to print."));
            // The status panel stays at its idle text after an empty run.
            EXPECT_EQ(page.PrintStatusPanel->text(), QStringLiteral("  Printing Status"));
        }
    }
}

// "PDF file": the file is asked for under the output form's name and named in the status panel;
// a cancelled choice writes nothing and leaves the status idle.
TEST_P(InterestFilePrintTest, APdfFileIsAskedForAndNamedInTheStatus)
{
    const qel::test::TempFolder folder;
    chooseForm(InterestOutputForm::VisitationForms);
    page.rbVisitAllNames->setChecked(true);
    page.rbPdf->setChecked(true);
    // Answering the save-file question with no path cancels the run.
    prompts.thenChooseSaveFile(std::nullopt);
    page.Run(request());
    EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Cancelled);
    EXPECT_EQ(page.PrintStatusPanel->text(), QStringLiteral("  Printing Status"));
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::SaveFile), 1);
    // The suggested name is the form's item with its slash turned into a dash: "Visitation
    // forms/cards" becomes "Visitation forms-cards.pdf".
    EXPECT_TRUE(prompts.shown(ScriptedPrompts::Kind::SaveFile).at(0).start.endsWith(QStringLiteral("/Visitation forms-cards.pdf")));

    const QString pdf = folder.file(QStringLiteral("cards.pdf"));
    // The second run answers with a path in the temporary folder.
    prompts.thenChooseSaveFile(pdf);
    page.Run(request());
    EXPECT_EQ(page.LastOutcome.kind, PrintOutcome::Kind::Delivered) << page.LastOutcome.message.toStdString();
    // The written file begins with the PDF header.
    EXPECT_TRUE(qel::test::readFile(pdf).startsWith("%PDF-"));
    EXPECT_EQ(page.PrintStatusPanel->text(), QStringLiteral("  Saved to cards.pdf"));
}

TEST_P(InterestFilePrintTest, FieldBoxesFollowTheSelectionMode)
{
    page.rbFieldBased->setChecked(true);
    page.cbSourceOfInterest->setChecked(true);
    EXPECT_TRUE(page.SourceOfInterestCombo->isEnabled());
    page.SourceOfInterestCombo->setEditText(QStringLiteral("walk-in"));
    // Selection() reads the combo's edit text into criteria.source.
    EXPECT_EQ(page.Selection().criteria.source, QStringLiteral("walk-in"));
    // Leaving field-based mode unticks the field box and disables both it and its combo.
    page.rbAllNames->setChecked(true);
    EXPECT_FALSE(page.cbSourceOfInterest->isChecked());
    EXPECT_FALSE(page.cbSourceOfInterest->isEnabled());
    EXPECT_FALSE(page.SourceOfInterestCombo->isEnabled());
    EXPECT_EQ(page.Selection().mode, FirstStep::AllNames);
}

// The name lines of the interest file: Goes By names, the couple found through the prospect rows.
TEST_P(InterestFilePrintTest, NameLinesOfPeopleAndCouples)
{
    struct Case {
        const char* what;
        QList<qint64> ids;
        bool titles, spouse, invert;
        int caseMode;
        const char* line;
    };
    // caseMode is the CaseCombo index: 0 keeps the names' own case, 1 capitalises the last name
    // and 2 the whole name.
    const Case cases[] = {
        {"wife first without titles", {data.mary}, false, true, false, 0, "Mary & John Smith"},
        {"husband's title first", {data.mary}, true, true, false, 0, "Mr. & Mrs. John Smith"},
        {"husband", {data.john}, false, true, false, 0, "John & Mary Smith"},
        {"partners of two names", {data.ann}, false, true, false, 0, "Ann Lee/Kim Park"},
        {"inverted partners", {data.ann}, false, true, true, 0, "Lee, Ann/Park, Kim"},
        {"inverted couple", {data.john}, true, true, true, 0, "Smith, Mr. & Mrs. John"},
        {"last name in capitals", {data.john}, false, false, false, 1, "John SMITH"},
        {"whole name in capitals", {data.john}, false, false, false, 2, "JOHN SMITH"},
        {"one person with title", {data.john}, true, false, false, 0, "Mr. John Smith"},
        {"no spouse: a husband alone", {data.bill}, false, false, false, 0, "Bill White"},
    };
    // Labels are used for every case. With the spouse included, the printed person's Goes By name
    // leads ("Mary & John Smith" for Mary), but titles put the husband's first whoever is printed.
    chooseForm(InterestOutputForm::MailingLabels);
    for (const Case& c : cases) {
        page.cbUseTitles->setChecked(c.titles);
        page.cbIncludeSpouse->setChecked(c.spouse);
        page.cbInvertName->setChecked(c.invert);
        page.CaseCombo->setCurrentIndex(c.caseMode);
        // Each case prints only its own person, and print() keeps the page in Individuals mode
        // between cases.
        const QStringList texts = PageTexts(print(c.ids));
        EXPECT_TRUE(texts.contains(QLatin1String(c.line))) << c.what << ": " << texts.join(" | ").toStdString();
    }
}

// One label per couple by the prospect rows' statuses: the husband names the couple, the first
// partner both partners; nobody of another status is dropped, and a wife whose husband is not
// printed keeps her label.
TEST_P(InterestFilePrintTest, OneLabelPerCouple)
{
    chooseForm(InterestOutputForm::MailingLabels);
    EXPECT_TRUE(page.cbOnePerHusbandAndWife->isChecked());
    // With all names, John, Bill and Ann each carry their couple, so Mary, Karen and Kim get no
    // label of their own.
    const QStringList texts = PageTexts(print());
    for (const char* line : {"John & Mary Smith", "Tommy Smith", "Ann Lee/Kim Park", "Bill & Karen White", "Liz White",
                             "Tim White", "Pat White"})
        EXPECT_TRUE(texts.contains(QLatin1String(line))) << line;
    for (const char* line : {"Mary Smith", "Karen White", "Kim Park"})
        EXPECT_FALSE(texts.contains(QLatin1String(line))) << line;
    EXPECT_EQ(page.LastDocument->texts(0).size(), texts.size());

    const QStringList wife = PageTexts(print({data.mary, data.tommy}));
    EXPECT_TRUE(wife.contains(QStringLiteral("Mary Smith")));
    EXPECT_TRUE(wife.contains(QStringLiteral("Tommy Smith")));
}

TEST_P(InterestFilePrintTest, ThreeUpFromLabelTwentyFiveOntoASecondSheet)
{
    chooseForm(InterestOutputForm::MailingLabels);
    page.StartingLabelEdit->setValue(25);
    page.HeaderEdit->setText(QStringLiteral("Welcome"));
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 2);
    // Position 25: third column, fifth row (0.5 + 4 + 0.2 inches from the top); 0.15 of margin.
    const auto* first = doc.texts(0).front();
    EXPECT_NEAR(first->x, 2 * 2.75 + 0.15 + 0.15, 0.01);
    EXPECT_GT(first->y, 4.7);
    EXPECT_LT(first->y, 5.0);
    // The header is the first text drawn at the starting position; its style codes are removed
    // before comparing.
    EXPECT_EQ(qel::report::StyleCodes::strip(first->text), QStringLiteral("Welcome"));
    // The whole dump of the document must match the golden file.
    qel::test::expectGolden(QStringLiteral("prospects/golden/Labels3UpStart25.txt"), qel::report::dumpDocument(doc));
}

TEST_P(InterestFilePrintTest, TwoUpAndLabelPrinter)
{
    chooseForm(InterestOutputForm::MailingLabels);
    page.rbLaser2Up->setChecked(true);
    page.StartingLabelEdit->setValue(11);
    const ReportDocument& twoUp = print({data.john, data.bill});
    ASSERT_EQ(twoUp.pageCount(), 1);
    // Start 11: the top of the second column.
    EXPECT_NEAR(twoUp.texts(0).front()->x, 4.15 + 0.25 + 0.15, 0.01);
    EXPECT_LT(twoUp.texts(0).front()->y, 1.0);
    qel::test::expectGolden(QStringLiteral("prospects/golden/Labels2UpStart11.txt"), qel::report::dumpDocument(twoUp));

    // On the label printer the two people make two pages, one label each; size index 0 is the
    // small label.
    page.rbDymo->setChecked(true);
    page.alLabelSizeCombo->setCurrentIndex(0);
    const ReportDocument& roll = print({data.john, data.bill});
    ASSERT_EQ(roll.pageCount(), 2);
    // A suite goes with the street on the small label: only a post-office box takes its place.
    const QStringList white = PageTexts(roll, 1);
    EXPECT_TRUE(white.contains(QStringLiteral("Suite 2")));
    EXPECT_TRUE(white.contains(QStringLiteral("5 Birch Rd")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/LabelPrinterSmall.txt"), qel::report::dumpDocument(roll));
}

TEST_P(InterestFilePrintTest, EnvelopesWithAReturnAddress)
{
    Program().GlobalPreferences.setReturnAddresses(0, 0, QStringLiteral("Grace Church"));
    Program().GlobalPreferences.setReturnAddresses(0, 1, QStringLiteral("1 Church St"));
    Program().GlobalPreferences.setReturnAddresses(0, 2, QStringLiteral("Fairview OH 44101"));
    // page.SetUp runs again after the return addresses change, and All names is then ticked again
    // as in the fixture.
    page.SetUp();
    Program().GlobalEnvDef.FillDefaults();
    page.rbAllNames->setChecked(true);
    chooseForm(InterestOutputForm::Envelopes);
    page.cbEnvRetAdd->setChecked(true);
    page.cbUseTitles->setChecked(true);
    const ReportDocument& doc = print({data.john, data.tommy});
    // John's envelope names the couple and Tommy gets his own, one envelope to a page.
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = PageTexts(doc, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Grace Church")));
    EXPECT_TRUE(first.contains(QStringLiteral("Mr. & Mrs. John Smith")));
    qel::test::expectGolden(QStringLiteral("prospects/golden/EnvelopesReturnAddress.txt"), qel::report::dumpDocument(doc));
}

TEST_P(InterestFilePrintTest, AddressAnEMail)
{
    chooseForm(InterestOutputForm::AddressEMail);
    struct Case {
        int destination;
        QList<qint64> ids;
        const char* text;
        const char* message;
    };
    // Destination 1 joins addresses with a comma and a space, and 2 with a semicolon and a space.
    // All names lists them in the selection's order, leaving out people with no address.
    const Case cases[] = {
        // "EMail OK" plays no part here: Mary's address goes too.
        {1, {}, "kim@example.org, john@example.org, mary@example.org",
         "E-mail addresses for 3 have been sent to the clipboard."},
        {2, {data.mary, data.john}, "john@example.org; mary@example.org",
         "E-mail addresses for 2 have been sent to the clipboard."},
        {1, {data.bill}, "", "E-mail addresses for 0 have been sent to the clipboard."},
    };
    // Each case clears the clipboard and prompts and ticks All names first, so an earlier case's
    // Individuals mode does not carry over. Bill's case still puts one empty text on the
    // clipboard.
    for (const Case& c : cases) {
        clipboard.clear();
        prompts.clear();
        page.EMailSetupCombo->setCurrentIndex(c.destination);
        page.rbAllNames->setChecked(true);
        if (!c.ids.isEmpty()) {
            page.rbIndividuals->setChecked(true);
            const QList<qint64> ids = c.ids;
            page.Hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
        }
        page.Run(request());
        EXPECT_EQ(clipboard, QStringList{QLatin1String(c.text)});
        EXPECT_EQ(prompts.lastText(), QLatin1String(c.message));
        EXPECT_EQ(page.PrintStatusPanel->text(), QStringLiteral("  Finished."));
    }
}

// Labels send the addresses that may be used to the hand-off instead of printing them.
TEST_P(InterestFilePrintTest, LabelsHandOnTheAddressesTheyDidNotPrint)
{
    chooseForm(InterestOutputForm::MailingLabels);
    // With the e-mail box ticked and couples split, John, who has an address and "EMail OK", goes
    // to the clipboard instead of a label, while Mary is printed.
    page.cbAddressEMail->setChecked(true);
    page.cbOnePerHusbandAndWife->setChecked(false);
    const QStringList texts = PageTexts(print({data.john, data.mary}));
    EXPECT_FALSE(texts.contains(QStringLiteral("John Smith")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Mary Smith")));  // no "EMail OK"
    EXPECT_EQ(clipboard, QStringList{QStringLiteral("john@example.org")});
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The e-mail addresses for 1 names have been sent to clipboard."));
}

// The headline of the interest file's pages: "Printed: " and the date on the first, the page
// number on the next.
TEST_P(InterestFilePrintTest, HeadlineWithPrintedDateAndPageNumber)
{
    PrintRequest r = request();
    r.choices.headline = QStringLiteral("Prospects");
    // The run context is built by hand over an all-names selection, so only the two headline calls
    // draw on the canvas.
    SelectionRows selection(data.db);
    InterestSelection all;
    all.mode = FirstStep::AllNames;
    selection.open(BuildInterestFileStatement(data.db, all));
    qel::report::ReportCanvas canvas;
    PrintStatusDisplay display;
    PrintRunContext run(data.db, selection, canvas, r.choices, display);
    // The order matters: the first headline fills page 0 and NewPageWithHeadline opens page 1.
    run.PrintFirstHeadline();
    run.NewPageWithHeadline();
    const ReportDocument& doc = canvas.document();
    EXPECT_EQ(PageTexts(doc, 0),
              (QStringList{QStringLiteral("Prospects"), QStringLiteral("Printed: 3/1/2009")}));
    EXPECT_EQ(PageTexts(doc, 1), QStringList{QStringLiteral("Prospects - Page 2")});
}

// Instantiates every test of the suite once per backend, and GetParam() builds the matching data
// set.
QEL_ON_EVERY_BACKEND(InterestFilePrintTest);

} // namespace

/*
 * Tests organization selection, the mail-merge output and each printed layout (labels, postcards,
 * envelopes, full information) on every database backend, then drives the organizations form
 * through its widgets. The base fixture inserts three organizations that differ in letter case,
 * apostrophes, type, flags and entry year, so that each selection case gives a distinct set of
 * names. Printing tests record into a report document through `record` and then check text
 * positions or compare a dump with a golden file. OrgFormTest builds a table and a form over the
 * same database and activates the form. ScriptedPrompts answers message and file prompts, and
 * ModalShowOverride answers the dialogs the form opens.
 */
#include "../MembersSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "members/organizations/OrgOutputs.h"
#include "members/organizations/OrgSelection.h"
#include "members/organizations/TOrgForm.h"
#include "members/organizations/TOrgLookupForm.h"
#include "members/organizations/TOrgNonTopForm.h"
#include "members/envelopes/TEnvelopePrintDefinition.h"
#include "platform/ui/DateEdit.h"
#include "widgets/SearchingList.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ModalShow.h"
#include "widgets/PrintColumn.h"
#include "support/ActiveWindow.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/SetUpBase.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qel::core;
using namespace qel::members;

namespace {

using qel::report::ReportCanvas;
using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

// Runs one report with the given page orientation and returns the document it recorded. The
// returned value is a copy of `*run.document()`, so it stays valid after `run` goes away.
qel::report::ReportDocument record(qel::report::Orientation orientation, const std::function<void(ReportCanvas&)>& draw)
{
    qel::report::RunOptions options;
    options.page.orientation = orientation;
    qel::report::ReportRun run(options);
    run.execute([&](ReportCanvas& canvas, qel::report::ReportRun&) {
        // The font is set before the caller draws, so anchors and golden dumps do not depend on
        // the canvas's starting font.
        canvas.setFont(QStringLiteral("Times New Roman"), 12);
        draw(canvas);
    });
    return *run.document();
}

// Every row gets the same street, city, state and zip, so only the name and contact tell rows
// apart. Tests that need another city or field change it after the call.
OrgRow org(const QString& name, const QString& contact = QString())
{
    OrgRow row;
    row.name = name;
    row.contact = contact;
    row.address = QStringLiteral("100 Main St");
    row.city = QStringLiteral("Salem");
    row.state = QStringLiteral("OR");
    row.zip = QStringLiteral("97301");
    return row;
}

// Names are zero-padded to two digits, so 21 rows run "Org 01" to "Org 21". This keeps text order
// equal to number order, and every name carries the "Org " prefix that `firstLines` looks for.
std::vector<OrgRow> numbered(int count)
{
    std::vector<OrgRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(org(QStringLiteral("Org %1").arg(i, 2, 10, QLatin1Char('0'))));
    return rows;
}

// The first text of each label: where the label's block starts.
std::vector<const qel::report::Primitive*> firstLines(const qel::report::ReportDocument& doc, int page)
{
    std::vector<const qel::report::Primitive*> firsts;
    for (const auto* item : doc.texts(page)) {
        // Address and city lines do not start with "Org ", so each label adds exactly one entry,
        // in the page's text order.
        if (item->text.startsWith(QStringLiteral("Org ")))
            firsts.push_back(item);
    }
    return firsts;
}

class OrganizationsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Each row is chosen for a selection case. "O'Fallon" and "St. Mark's" carry apostrophes,
        // "food bank" and "salem" are lower case, the three types differ, and the
        // newsletter/directory flags form three different pairs. The entry dates fall in 2008,
        // 2009 and 2007, so date ranges and date sorting each give their own order.
        add({{"OrgName", "St. Mark's Parish"}, {"OrgCity", "O'Fallon"}, {"OrgState", "MO"}, {"OrgType", "Church"},
             {"OrgGetsNewsletter", 1}, {"OrgIncludeInDir", 0}, {"OrgEntryDate", "2008-05-01"}});
        add({{"OrgName", "food bank"}, {"OrgCity", "Salem"}, {"OrgState", "OR"}, {"OrgType", "Agency"},
             {"OrgGetsNewsletter", 0}, {"OrgIncludeInDir", 1}, {"OrgEntryDate", "2009-01-15"}});
        add({{"OrgName", "Acme Supply"}, {"OrgCity", "salem"}, {"OrgState", "OR"}, {"OrgType", "Supplier"},
             {"OrgGetsNewsletter", 1}, {"OrgIncludeInDir", 1}, {"OrgEntryDate", "2007-11-30"}});
    }

    // Builds an INSERT with quoted column names and one "?" per value, and binds the values.
    // Apostrophes in the data therefore never enter the statement text. Names and values come from
    // one pass over the map, so they stay paired whatever order the map keeps.
    void add(const QVariantMap& fields)
    {
        QStringList names;
        QVariantList values;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << qel::db::Dialect::quote(it.key());
            values << it.value();
        }
        data.db.exec(QStringLiteral("INSERT INTO \"ORGANIZATIONS\" (%1) VALUES (%2)")
                         .arg(names.join(", "), QStringList(names.size(), "?").join(", ")),
                     values);
    }

    // Runs the statement built from `criteria` and returns the organization names in the order the
    // statement yields them.
    QStringList selected(const OrgCriteria& criteria)
    {
        const OrgSelectionStatement statement = BuildOrgSelection(criteria, data.db.dialect());
        qel::db::Query query(data.db);
        query.setSql(statement.sql, statement.values);
        // Every Organizations field is declared before `open()` so that ReadOrgRows can read each
        // one from the result.
        for (const auto& field : schema::findTable("Organizations")->fields)
            query.declareField(field);
        query.open();
        QStringList names;
        for (const OrgRow& row : ReadOrgRows(query))
            names << row.name;
        return names;
    }

    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
};

TEST_P(OrganizationsTest, SelectionTakesTypedTextsAsValues)
{
    // `names` holds the expected names joined with '|' in result order. An empty string means the
    // criteria must match no row.
    struct Case {
        const char* what;
        std::function<void(OrgCriteria&)> set;
        const char* names;
    };
    // Default sorting is by name; "Acme Supply|food bank|St. Mark's Parish" shows it ignores
    // letter case. "entry from without to" expects no filtering: a start date on its own adds no
    // condition.
    const Case cases[] = {
        {"print all ignores criteria", [](OrgCriteria& c) { c.printAll = true; c.city = "nowhere"; },
         "Acme Supply|food bank|St. Mark's Parish"},
        {"no criterion takes every one", [](OrgCriteria&) {}, "Acme Supply|food bank|St. Mark's Parish"},
        {"apostrophe in a city", [](OrgCriteria& c) { c.city = "O'Fallon"; }, "St. Mark's Parish"},
        {"quote and statement text stay text", [](OrgCriteria& c) { c.city = "x') OR (1=1"; }, ""},
        {"city without regard to case", [](OrgCriteria& c) { c.city = "SALEM"; c.state = "OR"; },
         "Acme Supply|food bank"},
        {"newsletter and directory", [](OrgCriteria& c) { c.getsNewsletter = true; c.includeInDirectory = true; },
         "Acme Supply"},
        {"not in directory", [](OrgCriteria& c) { c.includeInDirectory = false; }, "St. Mark's Parish"},
        {"entry range", [](OrgCriteria& c) { c.entryFrom = QDate(2008, 1, 1); c.entryTo = QDate(2009, 12, 31); },
         "food bank|St. Mark's Parish"},
        {"entry from without to adds nothing", [](OrgCriteria& c) { c.entryFrom = QDate(2009, 1, 1); },
         "Acme Supply|food bank|St. Mark's Parish"},
        {"type", [](OrgCriteria& c) { c.type = "Agency"; }, "food bank"},
        {"newest entry first", [](OrgCriteria& c) { c.sort = OrgSortOrder::EntryDescending; },
         "food bank|St. Mark's Parish|Acme Supply"},
    };
    for (const Case& c : cases) {
        OrgCriteria criteria;
        // printAll is cleared for every case, so only the first case, which sets it again, selects
        // everything regardless of the other fields.
        criteria.printAll = false;
        c.set(criteria);
        const OrgSelectionStatement statement = BuildOrgSelection(criteria, data.db.dialect());
        // Typed text must reach the database only as a bound value. The statement may contain
        // neither the apostrophe city nor the "1=1" fragment, whatever the case.
        EXPECT_FALSE(statement.sql.contains("O'Fallon") || statement.sql.contains("1=1")) << c.what;
        // The same criteria then run against the fixture rows. The "x') OR (1=1" city matches
        // nothing, which shows it was compared as plain text.
        EXPECT_EQ(selected(criteria).join('|'), c.names) << c.what;
    }
}

// Mail-merge output is a header line plus one line per row, each ending in CRLF. Every field is
// quoted, embedded quotes are doubled, and a comma stays inside its quotes. An empty contact is
// written as "", and the accented city is written as the single byte E9.
TEST_P(OrganizationsTest, MailMergeQuotesFieldsAsCsvDoes)
{
    OrgRow quoted = org("The \"Open Door\" Mission", "Ann, Director");
    quoted.city = QStringLiteral("Montr\u00e9al");
    const QByteArray bytes = OrgMailMergeBytes({quoted, org("Plain")});
    EXPECT_EQ(bytes, QByteArray("Organization Name,Contact,Address,City,State,Zip\r\n"
                                "\"The \"\"Open Door\"\" Mission\",\"Ann, Director\",\"100 Main St\",\"Montr\xe9" "al\",\"OR\",\"97301\"\r\n"
                                "\"Plain\",\"\",\"100 Main St\",\"Salem\",\"OR\",\"97301\"\r\n"));
    // The file writer must produce the same bytes as OrgMailMergeBytes. A path inside a folder
    // that does not exist must report failure rather than create it.
    qel::test::TempFolder folder;
    const QString path = folder.file("merge.txt");
    ASSERT_TRUE(WriteOrgMailMerge(path, {quoted}).ok());
    EXPECT_EQ(qel::test::readFile(path), OrgMailMergeBytes({quoted}));
    EXPECT_FALSE(WriteOrgMailMerge(folder.file("missing/merge.txt"), {quoted}).ok());
}

TEST_P(OrganizationsTest, LabelsFillColumnsThenPagesWithTheOffsets)
{
    const auto doc = record(qel::report::Orientation::Portrait, [](ReportCanvas& canvas) {
        PrintOrgMailingLabels(canvas, numbered(21), LabelStock::TwoUp, 0.1, 0.05);
    });
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = firstLines(doc, 0);
    ASSERT_EQ(first.size(), 20u);
    const auto top = [&doc](const qel::report::Primitive* item) { return item->y; };
    // Org 01 at column 0 row 0, Org 10 at row 9, Org 11 at the top of column 1.
    EXPECT_EQ(first[0]->text, "Org 01");
    // 0.25 + 0.1 = 0.35: the first label's x is the stock's left edge moved right by the
    // horizontal offset.
    EXPECT_NEAR(first[0]->anchor, 0.25 + 0.1, 1e-9);
    EXPECT_NEAR(first[9]->anchor, 0.35, 1e-9);
    // Rows are one inch apart, so the tenth label ("Org 10") sits 9.0 inches below the first, in
    // the same column.
    EXPECT_NEAR(top(first[9]) - top(first[0]), 9.0, 1e-9);
    EXPECT_EQ(first[10]->text, "Org 11");
    // The second column starts 4.15 inches right of the first, so "Org 11" is at 4.15 + 0.25 + 0.1
    // = 4.5 and level with "Org 01".
    EXPECT_NEAR(first[10]->anchor, 4.15 + 0.25 + 0.1, 1e-9);
    EXPECT_NEAR(top(first[10]), top(first[0]), 1e-9);
    ASSERT_EQ(firstLines(doc, 1).size(), 1u);
    EXPECT_EQ(firstLines(doc, 1)[0]->text, "Org 21");

    struct Case {
        LabelStock stock;
        int perPage;
        double secondColumnX;
    };
    // ThreeUp holds 30 labels a page and its eleventh label opens the second column at 2.75 + 0.15
    // = 2.9. So each column has 10 rows, filled with no offsets. DotMatrix holds 11 labels in one
    // column, and -1 marks that no second column is checked.
    for (const Case& c : {Case{LabelStock::ThreeUp, 30, 2.75 + 0.15}, Case{LabelStock::DotMatrix, 11, -1}}) {
        const auto sheet = record(qel::report::Orientation::Portrait, [&](ReportCanvas& canvas) {
            PrintOrgMailingLabels(canvas, numbered(c.perPage), c.stock, 0, 0);
        });
        EXPECT_EQ(sheet.pageCount(), 1);
        const auto labels = firstLines(sheet, 0);
        ASSERT_EQ(int(labels.size()), c.perPage);
        if (c.secondColumnX > 0) {
            EXPECT_NEAR(labels[10]->anchor, c.secondColumnX, 1e-9);
        }
    }
}

TEST_P(OrganizationsTest, LabelSheetMatchesItsReference)
{
    std::vector<OrgRow> rows{org("Grace Chapel", "Rev. Ann Park"), org("Food Bank"), org("Acme Supply", "Bob Stone")};
    // The second label has no street address, so the golden dump captures how a label with an
    // empty line is drawn.
    rows[1].address.clear();
    const auto doc = record(qel::report::Orientation::Portrait, [&](ReportCanvas& canvas) {
        PrintOrgMailingLabels(canvas, rows, LabelStock::ThreeUp, 0.05, 0.1);
    });
    // The dump must match the stored reference exactly. Any change in text, font or position makes
    // the comparison fail.
    qel::test::expectGolden("members/golden/OrgLabels3Up.txt", qel::report::dumpDocument(doc));
}

TEST_P(OrganizationsTest, ResponsePostcardMatchesItsReference)
{
    const ReturnAddress church{"First Church", "1 Church St", "Salem, OR 97301", ""};
    const auto doc = record(qel::report::Orientation::Portrait, [&](ReportCanvas& canvas) {
        // `true` asks for response cards. Three organizations at two cards a page give two pages,
        // with the church as the return block.
        PrintOrgPostcards(canvas, {org("Grace Chapel", "Rev. Ann Park"), org("Food Bank"), org("Acme Supply")}, true,
                          church, {});
    });
    ASSERT_EQ(doc.pageCount(), 2);  // two cards on a page
    // The church goes in the lower block of a response card, at 3.75 inches.
    for (const auto* item : doc.texts(0)) {
        if (item->text == "First Church") {
            EXPECT_NEAR(item->anchor, 3.75, 1e-9);
        }
        if (item->text == "Grace Chapel") {
            EXPECT_NEAR(item->anchor, 1.5, 1e-9);
        }
    }
    qel::test::expectGolden("members/golden/OrgResponsePostcards.txt", qel::report::dumpDocument(doc));
}

TEST_P(OrganizationsTest, SingleFeedEnvelopesSkipOnNoAndStopOnCancel)
{
    tEnvDef layout;
    layout.FillDefaults();
    // The prompt is asked once per envelope. Yes prints, No skips, Cancel stops the run. Org 01
    // prints, Org 02 is skipped, Org 03 prints and Org 04 cancels. That makes 4 questions and 2
    // pages, and the fifth answer is never read.
    std::vector<Answer> answers{Answer::Yes, Answer::No, Answer::Yes, Answer::Cancel, Answer::Yes};
    size_t asked = 0;
    const auto doc = record(qel::report::Orientation::Landscape, [&](ReportCanvas& canvas) {
        PrintOrgEnvelopes(canvas, numbered(5), layout, ReturnAddress{"First Church", "", "", ""},
                          [&](const OrgRow&) { return answers[asked++]; });
    });
    EXPECT_EQ(asked, 4u);
    ASSERT_EQ(doc.pageCount(), 2);
    // Each envelope page is checked through its second text, the first line of the delivery block.
    // Its x must equal the layout's DeliveryLeft.
    EXPECT_EQ(doc.texts(0)[1]->text, "Org 01");
    EXPECT_EQ(doc.texts(1)[1]->text, "Org 03");
    EXPECT_NEAR(doc.texts(1)[1]->anchor, layout.DeliveryLeft(), 1e-9);
}

TEST_P(OrganizationsTest, FullInformationStartsPagesWithTheirHeading)
{
    // Twelve rows fill more than one page. The first row gets every optional field so the test can
    // see how each is printed.
    std::vector<OrgRow> rows = numbered(12);
    rows[0].extension = "12";
    // The surrounding spaces in the contact are trimmed, and the extension is appended after the
    // contact: " Ann " with "12" prints "Ann, ext 12".
    rows[0].contact = " Ann ";
    rows[0].fax = "555-0000";
    rows[0].getsNewsletter = true;
    rows[0].entryDate = QDate(2009, 3, 1);
    const auto doc = record(qel::report::Orientation::Portrait, [&](ReportCanvas& canvas) {
        PrintOrgFullInformation(canvas, rows, QDate(2009, 6, 30));
    });
    ASSERT_GE(doc.pageCount(), 2);
    // The first page heading carries the report date in month/day/year form without leading zeros,
    // in bold. Later pages start with a shorter heading that gives the page number.
    EXPECT_EQ(doc.texts(0)[0]->text, "Organizations Full Information, 6/30/2009");
    EXPECT_TRUE(doc.font(doc.texts(0)[0]->font).bold);
    EXPECT_EQ(doc.texts(1)[0]->text, "Organizations, page 2");
    QStringList page1;
    for (const auto* item : doc.texts(0))
        page1 << item->text;
    EXPECT_TRUE(page1.contains("Ann, ext 12"));
    EXPECT_TRUE(page1.contains("555-0000 (fax)"));
    EXPECT_TRUE(page1.contains("Gets Newsletter"));
    EXPECT_TRUE(page1.contains("3/1/2009"));
}

// Members are destroyed in reverse order, so `form` goes before `table`. The form holds a
// reference to `table`, which must outlive it.
class OrgFormTest : public OrganizationsTest {
protected:
    void SetUp() override
    {
        // The base fixture's rows must exist before the table and form are built over the
        // Organizations table.
        QEL_SET_UP_BASE(OrganizationsTest);
        table = std::make_unique<qel::db::Table>(data.db, *schema::findTable("Organizations"));
        form = std::make_unique<TOrgForm>(data.db, *table);
        // Activation fills the form's combos and controls from the database and preferences. Tests
        // call it again after changing preferences.
        form->FormActivate();
    }

    std::unique_ptr<qel::db::Table> table;
    std::unique_ptr<TOrgForm> form;
};

TEST_P(OrgFormTest, CriteriaWhilePrintingAllAreRefusedAndClearedSelectionsPrintAll)
{
    // On a fresh form Print All is on, so asking about a criterion shows the refusal message and
    // returns true.
    EXPECT_TRUE(form->ShowPrintAllMessage());
    EXPECT_EQ(prompts.lastText(), "You cannot use any other field as criteria\rwhen Print All Organizations is checked.");
    form->cbPrintAll->setChecked(false);
    form->CityEdit->setText("Salem");
    // Index 1 of the newsletter combo stands for "does not get the newsletter", so
    // `getsNewsletter` is read back as false rather than left unset.
    form->GetNewsCombo->setCurrentIndex(1);
    form->EntryFromEdit->setDate(QDate(2009, 1, 1));
    OrgCriteria c = form->Criteria();
    EXPECT_FALSE(c.printAll);
    EXPECT_EQ(c.city, "Salem");
    EXPECT_EQ(c.getsNewsletter, false);
    EXPECT_EQ(c.entryFrom, QDate(2009, 1, 1));
    // Only one end of the entry range was typed, so the other end stays empty.
    EXPECT_FALSE(c.entryTo);
    // Ticking Print All again wipes every criterion field, so no stale criteria remain once Print
    // All is turned off later.
    form->cbPrintAll->setChecked(true);  // ticking clears the criteria
    c = form->Criteria();
    EXPECT_TRUE(c.city.isEmpty());
    EXPECT_FALSE(c.getsNewsletter);
    EXPECT_FALSE(c.entryFrom);
}

TEST_P(OrgFormTest, MailMergeGoesToDiskAndNoRowsSaySo)
{
    // The MailMerge output can only go to disk. Choosing it switches the destination and disables
    // the screen option.
    form->OutputFormCombo->setCurrentIndex(int(TOrgForm::OutputForm::MailMerge));
    EXPECT_EQ(form->ChosenDestination(), TOrgForm::Destination::Disk);
    EXPECT_FALSE(form->rbScreen->isEnabled());
    qel::test::TempFolder folder;
    // The save prompt is given "orgs" with no extension; the form adds ".txt", as the file read
    // below shows.
    prompts.thenChooseSaveFile(folder.file("orgs"));
    form->PrintButtonClick();
    EXPECT_EQ(prompts.shown(Kind::SaveFile).at(0).caption, "Save Organizations Merge File...");
    EXPECT_TRUE(prompts.shown(Kind::SaveFile).at(0).start.endsWith("QEL Organizations.txt"));
    const QByteArray merged = qel::test::readFile(folder.file("orgs.txt"));
    EXPECT_TRUE(merged.contains("\"St. Mark's Parish\""));
    // Four CRLFs: one header line plus one line for each of the three fixture organizations.
    EXPECT_EQ(merged.count("\r\n"), 4);
    EXPECT_EQ(form->PrintStatusPanel->text(), "  Saved to orgs.txt");

    // A cancelled file choice writes nothing and tells no count.
    prompts.thenChooseSaveFile(std::nullopt);
    // A cancelled save dialog returns nothing. The form then leaves the status panel and the count
    // at their idle texts.
    form->PrintButtonClick();
    EXPECT_EQ(form->PrintStatusPanel->text(), "  Printing Status");
    EXPECT_EQ(form->Column->Status.count->text(), "  Idle");

    form->cbPrintAll->setChecked(false);
    form->CityEdit->setText("Nowhere");
    // No organization is in "Nowhere". The form reports it in a message and prints nothing, so the
    // status stays idle.
    form->PrintButtonClick();
    EXPECT_EQ(prompts.lastText(), "Sorry. No Organizations fit the criteria you specified.");
    // Nothing was printed: the status row says so, not "0".
    EXPECT_EQ(form->PrintStatusPanel->text(), "  Printing Status");
    EXPECT_EQ(form->Column->Status.count->text(), "  Idle");

    // Full Information goes to the screen and cannot be saved to disk, so the disk option is
    // disabled.
    form->OutputFormCombo->setCurrentIndex(int(TOrgForm::OutputForm::FullInformation));
    EXPECT_EQ(form->ChosenDestination(), TOrgForm::Destination::Screen);
    EXPECT_FALSE(form->rbDisk->isEnabled());
}

TEST_P(OrgFormTest, StartDialogPicksTheFirstOrganizationAndCancelPrintsNothing)
{
    std::vector<OrgRow> rows{org("Acme Supply"), org("food bank"), org("St. Mark's Parish")};
    TOrgNonTopForm start(rows);
    // The search ignores letter case: "FOO" lands on "food bank". "Sz" matches nothing and lands
    // on row 2, the last name that sorts before it.
    start.SearchEditChange("FOO");
    EXPECT_EQ(start.StartRow(), 1);
    start.SearchEditChange("Sz");
    EXPECT_EQ(start.StartRow(), 2);

    // Not from the top, and the start dialog cancelled: the PDF is never asked for.
    form->cbTopOfFile->setChecked(false);
    // With Top of File off the form first asks for a start organization. Rejecting that dialog
    // must end the print before the PDF save prompt appears.
    form->SetDestination(TOrgForm::Destination::Pdf);
    int shown = 0;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), "Select organization for start of report");
        return int(QDialog::Rejected);
    });
    form->PrintButtonClick();
    EXPECT_EQ(shown, 1);
    // No save prompt appeared, so cancelling the start dialog stopped the PDF output.
    EXPECT_EQ(prompts.count(Kind::SaveFile), 0);
}

TEST_P(OrgFormTest, TheStartSearchBoxPassesTheListsMovingKeysOn)
{
    // Forty rows make the list long enough for Page Down to move by more than one row.
    std::vector<OrgRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(org(QStringLiteral("Org %1").arg(i, 2, 10, QLatin1Char('0'))));
    // The widget is shown so that key clicks reach a visible search box and Page Down has a real
    // page height to move by.
    TOrgNonTopForm start(rows);
    start.show();
    start.SearchEdit->setFocus();
    struct Case {
        Qt::Key key;
        int row; // where the list stands afterwards
    };
    // Each key moves the list from where the previous one left it. Page Down's step depends on the
    // list height, so only "past row 1" is checked.
    const Case cases[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_End, 39}, {Qt::Key_Home, 0},
        {Qt::Key_PageDown, -1}, {Qt::Key_PageUp, 0},
    };
    for (const Case& c : cases) {
        QTest::keyClick(start.SearchEdit, c.key);
        if (c.row >= 0)
            EXPECT_EQ(start.StartRow(), c.row) << c.key;
        else
            EXPECT_GT(start.StartRow(), 1) << "a page down";
        // Moving keys go to the list and must not type anything into the search box.
        EXPECT_TRUE(start.SearchEdit->text().isEmpty());
    }
    // Typing after the moves still searches from the text, ignoring case: "org 2" lands on "Org
    // 20", the first name with that prefix.
    QTest::keyClicks(start.SearchEdit, "org 2");
    EXPECT_EQ(start.StartRow(), 20);
}

// Abort, clicked while the list prints, stops it before the next organization: the page drawn so
// far is shown, the status says it was aborted, and Abort is off again.
TEST_P(OrgFormTest, AbortStopsTheRunningListBeforeTheNextOrganization)
{
    // Full Information goes to the screen, so the finished or aborted document reaches
    // PreviewHandler, which here keeps it instead of showing it.
    form->OutputFormCombo->setCurrentIndex(int(TOrgForm::OutputForm::FullInformation));
    std::shared_ptr<const qel::report::ReportDocument> shown;
    form->Column->PreviewHandler = [&](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
        shown = std::move(doc);
    };
    // The run lets the click through at its first look for an abort.
    QTimer::singleShot(0, form.get(), [this] {
        ASSERT_TRUE(form->Column->Abort->isEnabled());
        form->Column->Abort->click();
    });
    form->PrintButtonClick();
    ASSERT_TRUE(shown);
    QStringList texts;
    for (const auto* item : shown->texts(0))
        texts << item->text;
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().startsWith("Organizations Full Information, "));
    // "Acme Supply" sorts first, so its absence shows the run stopped before the first
    // organization and kept only the page heading.
    EXPECT_FALSE(texts.join(" ").contains("Acme Supply")) << texts.join(" | ").toStdString();
    EXPECT_EQ(form->PrintStatusPanel->text(), " Printing Aborted!");
    EXPECT_FALSE(form->Column->Abort->isEnabled());
    EXPECT_FALSE(form->Column->CurrentRun());

    // Run through, the same list ends finished.
    shown.reset();
    // A second run after the abort must finish normally. The aborted state must not carry over to
    // the next print.
    form->PrintButtonClick();
    ASSERT_TRUE(shown);
    EXPECT_EQ(form->PrintStatusPanel->text(), "  Finished.");
}

TEST_P(OrgFormTest, EnvelopesCarryTheChosenReturnAddressToPdf)
{
    // Slots 0 and 2 get text and slot 1 stays empty. After activation the combo lists two
    // addresses, and index 1 is the one from slot 2.
    Program().GlobalPreferences.setReturnAddresses(0, 0, "First Church");
    Program().GlobalPreferences.setReturnAddresses(2, 0, "Grace Chapel");
    Program().GlobalPreferences.setReturnAddresses(2, 1, "1 Chapel Rd");
    // Activation is repeated so the combo reloads the return addresses just written to the
    // preferences.
    form->FormActivate();
    ASSERT_EQ(form->ReturnAddCombo->count(), 2);  // the empty second address is left out
    form->ReturnAddCombo->setCurrentIndex(1);
    form->OutputFormCombo->setCurrentIndex(int(TOrgForm::OutputForm::Envelopes));
    form->SetDestination(TOrgForm::Destination::Pdf);
    qel::test::TempFolder folder;
    prompts.thenChooseSaveFile(folder.file("envelopes.pdf"));
    // The envelope definition dialog is answered by choosing the return address and accepting it.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& prompt = dynamic_cast<TEnvelopePrintDefinition&>(dialog);
        prompt.rbUseRetAdd->setChecked(true);
        return int(QDialog::Accepted);
    });
    form->PrintButtonClick();
    // After printing, the program's current return address holds the one chosen in the combo, not
    // slot 0.
    EXPECT_EQ(Program().ReturnAddressLines[0].str(), "Grace Chapel");
    EXPECT_TRUE(qel::test::readFile(folder.file("envelopes.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(form->PrintStatusPanel->text(), "  Saved to envelopes.pdf");
}

TEST_P(OrgFormTest, FindOrganizationAndContactMoveTheSharedTableToTheOneCalled)
{
    // The first organization by name gets a contact. Searching by contact can then find it while
    // searching by name cannot.
    data.db.exec("UPDATE \"ORGANIZATIONS\" SET \"OrgContact\" = ? WHERE \"OrgName\" = ?", {"Zed Quinn", "Acme Supply"});
    struct Case {
        bool contacts;
        const char* typed;
        const char* caption;
        const char* found;
    };
    const Case cases[] = {{false, "FOOD", "Find Organization", "food bank"},
                          {true, "zed", "Find Organization Contact", "Acme Supply"}};
    for (const Case& c : cases) {
        // The table is moved back to the first row before each case, so the final position comes
        // only from the lookup.
        table->first();
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            auto& lookup = dynamic_cast<TOrgLookupForm&>(dialog);
            EXPECT_EQ(lookup.windowTitle(), c.caption);
            // The lookup search ignores letter case, so "FOOD" finds "food bank" and "zed" finds
            // the contact "Zed Quinn".
            lookup.List()->Search(c.typed);
            lookup.CallOrgButtonClick();
            return lookup.result();
        });
        c.contacts ? form->FindContactButtonClick() : form->FindOrgButtonClick();
        EXPECT_EQ(table->value("OrgName").toString(), c.found);
    }

    // Cancel moves nothing.
    table->first();
    // A rejected lookup leaves the table on the first row, "Acme Supply".
    qel::ui::ModalShowOverride cancel([](QDialog&) { return int(QDialog::Rejected); });
    form->FindOrgButtonClick();
    EXPECT_EQ(table->value("OrgName").toString(), "Acme Supply");
}

TEST_P(OrgFormTest, ClosingSavesWhatWasTypedWhenTheUserSaysSo)
{
    table->first();
    // The editor is found by object name, so this test depends on that name staying the same.
    auto* contact = form->findChild<QLineEdit*>("OrgContactEdit");
    contact->setText("Pat Doe");
    // `setText` does not emit `textEdited`, which Qt emits only for user edits. It is emitted by
    // hand so the form marks the record as changed.
    emit contact->textEdited(contact->text());
    prompts.thenAnswer(Answer::Yes, "Save the changes to this organization?");
    // Closing with unsaved edits asks whether to save. Answering Yes posts the record, so the
    // table leaves edit mode and the database holds the new contact.
    form->reject();
    EXPECT_FALSE(table->isEditing());
    EXPECT_EQ(data.db.scalar("SELECT \"OrgContact\" FROM \"ORGANIZATIONS\" WHERE \"OrgName\" = ?", {"Acme Supply"}).toString(),
              "Pat Doe");
}


TEST_P(OrgFormTest, TwoDigitEntryYearsLieBehind)
{
    // An organization came in on a day behind: "45" is 1945 in the record and in the criteria.
    const int thisYear = QDate::currentDate().year();
    // Two-digit years are read as the latest year ending in those digits that is not in the
    // future. With 2025: (2025 − 45) % 100 = 80, and 2025 − 80 = 1945. With 2045 the remainder is
    // 0, giving 2045 itself.
    const int year45 = thisYear - (thisYear - 45) % 100;  // the last year ending in 45, never one to come
    // All three date boxes, the record's and both range ends, must read "45" the same way.
    for (const char* name : {"OrgEntryDateEdit", "EntryFromEdit", "EntryToEdit"}) {
        auto* box = form->findChild<qel::ui::DateEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->lineEdit()->setText("3/5/45");
        // `commit` parses the typed text into the box's date. It must succeed before `date()`
        // reflects the new text.
        ASSERT_TRUE(box->commit()) << name;
        EXPECT_EQ(box->date(), QDate(year45, 3, 5)) << name;
    }
}

TEST_P(OrgFormTest, TabGoesDownTheLeftColumnThenTheRight)
{
    // The form must be shown and active for Qt's focus chain to hold the live widget order.
    ASSERT_TRUE(qel::test::showActive(*form));
    // The stops Tab visits from the name box, as Qt walks them, each by its box's name.
    const auto boxName = [](QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w->objectName().startsWith("Org") || w->objectName().startsWith("cb"))
                return w->objectName();
        return QString();
    };
    QWidget* start = form->findChild<QLineEdit*>("OrgNameEdit");
    QWidget* page = form->Pages->widget(0);
    QStringList stops{boxName(start)};
    // The walk stops after a full circle back to the name box or after 18 stops, the length of the
    // expected list.
    for (QWidget* w = start->nextInFocusChain(); w != start && stops.size() < 18; w = w->nextInFocusChain()) {
        // Only widgets Tab can land on count: they must accept Tab focus, be enabled, pass focus
        // to no proxy and lie on the first page of `Pages`.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || w->focusProxy() || !page->isAncestorOf(w))
            continue;
        // Consecutive parts of the same box collapse into one stop, so a box with several
        // focusable children is listed once.
        if (const QString name = boxName(w); !name.isEmpty() && name != stops.last())
            stops << name;
    }
    EXPECT_EQ(stops, QStringList({"OrgNameEdit", "OrgContactEdit", "OrgTypeEdit", "OrgAddressEdit", "OrgCityEdit",
                                  "OrgStateEdit", "OrgZipEdit", "OrgEMailEdit", "OrgPhoneEdit", "OrgFaxEdit", "OrgExtEdit",
                                  "OrgMemStatEdit", "OrgEntryDateEdit", "OrgRenewalEdit", "OrgDPBCEdit", "cbGetsNews",
                                  "cbEMailOK", "cbIncludeInDir"}));
}

// Instantiates both fixtures for every database backend. OrgFormTest also reruns the base
// fixture's setup on each one.
QEL_ON_EVERY_BACKEND(OrganizationsTest);
QEL_ON_EVERY_BACKEND(OrgFormTest);

} // namespace

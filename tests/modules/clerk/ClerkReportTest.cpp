/*
 * Prints hand-built ClerkGathering data through ClerkReport in each output form and checks the
 * text dump of the resulting document, partly against golden files. year() makes up a year's
 * joiners, leavers and address changes without touching a database, choicesFor() fills the choices
 * every test shares, and printed() runs the report once and dumps it. Text widths follow a fixed
 * rule per character, so dot leaders, and with them the golden output, do not depend on the fonts
 * installed. The tests cover page numbering per section, continuation lines, the missing-method
 * note, an empty period and an aborted run.
 */
#include "modules/clerk/ClerkReport.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "widgets/PrintStatusDisplay.h"
#include "support/GoldenFile.h"

#include <gtest/gtest.h>

using namespace qel::modules;
using namespace qel::widgets;

namespace {

const QDate Start{2009, 1, 1};
const QDate End{2009, 12, 31};

// A year of a small church: `incoming` people joined, `outgoing` left, `changes` families moved.
ClerkGathering year(int incoming, int outgoing, int changes, bool everyMethodListed = true)
{
    ClerkGathering g;
    g.joiningMethods = {QStringLiteral("Transfer"), QStringLiteral("Profession of Faith"), QStringLiteral("Baptism")};
    g.leaveReasons = {QStringLiteral("Moved"), QStringLiteral("Deceased"), QStringLiteral("Transferred")};
    // The tallies are indexed like joiningMethods and leaveReasons, so they must have the same
    // size before the loops increment them.
    g.incomingByMethod = {0, 0, 0};
    g.outgoingByReason = {0, 0, 0};
    g.priorMembership = 212;
    for (int i = 0; i < incoming; ++i) {
        ClerkIncoming row;
        row.firstName = QStringLiteral("Ann%1").arg(i);
        row.lastName = QStringLiteral("Newcomer");
        row.birth = QDate(1970 + i % 30, 1 + i % 12, 1 + i % 28);
        // Keeps every joining date inside the year: for i = 60, 7 * 60 % 365 = 55 days after the
        // start.
        row.joining = Start.addDays(7 * i % 365);
        // With everyMethodListed false, every row with i % 4 == 3 gets no method and stays out of
        // the tallies; out of 70 rows that is 17, which leaves listedMethodCount at 53.
        const bool listed = everyMethodListed || i % 4 != 3;
        // Even rows join by Transfer and odd rows by Baptism, so Profession of Faith is never
        // used; the basic-form test checks that the summary leaves it out.
        row.joiningMethod = listed ? g.joiningMethods.at(i % 2 == 0 ? 0 : 2) : QString();
        row.joiningSpecifics = i % 3 == 0 ? QStringLiteral("from First Church") : QString();
        row.address = {QStringLiteral("%1 Oak St").arg(10 + i), i % 2 == 0 ? QStringLiteral("Apt %1").arg(i) : QString(),
                       QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"),
                       i % 3 == 1 ? QString() : QStringLiteral("217-555-%1").arg(1000 + i)};
        if (listed) {
            // Only listed rows reach this line, and their method always comes from joiningMethods,
            // so indexOf always finds a slot.
            ++g.incomingByMethod[g.joiningMethods.indexOf(row.joiningMethod)];
            ++g.listedMethodCount;
        }
        g.incoming << row;
    }
    for (int i = 0; i < outgoing; ++i) {
        ClerkOutgoing row;
        row.firstName = QStringLiteral("Bea%1").arg(i);
        row.lastName = QStringLiteral("Leaver");
        row.clerkComments = i % 2 == 0 ? QStringLiteral("to Ohio") : QString();
        row.address = {QStringLiteral("%1 Elm Ave").arg(20 + i), i % 3 == 0 ? QStringLiteral("Box %1").arg(i) : QString(),
                       i % 5 == 4 ? QString() : QStringLiteral("Chatham"), QStringLiteral("IL"), QStringLiteral("62629"),
                       QStringLiteral("217-555-%1").arg(2000 + i)};
        // Every fourth leaver has no birth date, which exercises the empty-date display.
        row.birth = i % 4 == 0 ? QDate() : QDate(1950 + i, 6, 1);
        // Leavers alternate between Moved and Deceased; Transferred keeps a zero tally, yet the
        // summary still names it.
        row.leaveReason = g.leaveReasons.at(i % 2 == 0 ? 0 : 1);
        row.archiveDate = Start.addDays(5 * i % 365);
        ++g.outgoingByReason[g.leaveReasons.indexOf(row.leaveReason)];
        g.outgoing << row;
    }
    for (int i = 0; i < changes; ++i) {
        ClerkAddressChange row;
        row.familyId = i + 1;
        row.familyName = QStringLiteral("Mover%1").arg(i);
        row.logged = {QStringLiteral("%1 Old Rd").arg(i), {}, QStringLiteral("Alton"), QStringLiteral("IL"),
                      QStringLiteral("62002"), QStringLiteral("618-555-%1").arg(3000 + i)};
        row.dateAdded = Start.addDays(11 * i % 365);
        // The first family is no longer on file; the second changed its name since.
        if (i != 0) {
            row.currentFamilyName = i == 1 ? QStringLiteral("Mover1-Smith") : row.familyName;
            row.current = {QStringLiteral("%1 New St").arg(i), i % 2 == 0 ? QStringLiteral("Unit B") : QString(),
                           QStringLiteral("Cairo"), QStringLiteral("IL"), QStringLiteral("62914"),
                           i % 3 == 0 ? QString() : row.logged.homePhone};
        }
        g.addressChanges << row;
    }
    // The totals are set last, from the finished lists.
    g.incomingCount = qint32(g.incoming.size());
    g.outgoingCount = qint32(g.outgoing.size());
    g.addressChangeCount = qint32(g.addressChanges.size());
    return g;
}

// Returns choices for the given form with a fixed title, report address, shading and the same
// period as the data; every other choice keeps its default.
ClerkReportChoices choicesFor(ClerkOutputForm form)
{
    ClerkReportChoices c;
    c.form = form;
    c.title = QStringLiteral("Clerk's Membership Report");
    c.reportAddressText = QStringLiteral("Grace Church");
    c.reportAddress = {QStringLiteral("Grace Church"), QStringLiteral("100 Church St"), QStringLiteral("Springfield, IL 62701"),
                       QString()};
    c.shadePercent = 10;
    c.start = Start;
    c.end = End;
    return c;
}

// Runs ClerkReport once on a new ReportRun and returns the document's text dump; when pages is
// given, it also receives the page count. Only the denominational form prints in landscape.
QString printed(const ClerkGathering& data, const ClerkReportChoices& choices, int* pages = nullptr)
{
    qel::report::RunOptions options;
    if (choices.form == ClerkOutputForm::Denominational)
        options.page.orientation = qel::report::Orientation::Landscape;
    qel::report::ReportRun run(options);
    PrintStatusDisplay display;
    run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
        ClerkReport report(canvas, r, data, choices, display);
        // Dot leaders measured in a width that does not depend on the fonts installed.
        report.TextWidth = [](const QString& text) { return text.size() * 0.07; };
        report.Print();
    });
    if (pages)
        *pages = run.document()->pageCount();
    return qel::report::dumpDocument(*run.document());
}

TEST(ClerkReportTest, TheBasicFormPrintsTheSummaryAndEverySectionNumberingItsOwnPages)
{
    // With 14 incoming, 14 outgoing and 16 changes, each section is expected to reach a second
    // page of its own, and the outgoing section not a fourth.
    const QString dump = printed(year(14, 14, 16), choicesFor(ClerkOutputForm::Basic));
    // Each section starts its page count again: the second page of each is page 2.
    for (const char* header : {"Incoming Members Report - Page 2", "Outgoing Members Report - Page 2",
                               "Address Change Report - Page 2"})
        EXPECT_TRUE(dump.contains(QLatin1String(header))) << header;
    EXPECT_FALSE(dump.contains(QStringLiteral("Outgoing Members Report - Page 4")));
    EXPECT_TRUE(dump.contains(QStringLiteral("14 names included in the Incoming Members Report.")));
    EXPECT_TRUE(dump.contains(QStringLiteral("16 names included in the Address Change Report.")));
    // The summary lists the methods used and every reason, also those without a name.
    EXPECT_FALSE(dump.contains(QStringLiteral("Names added by Profession of Faith")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"Transferred\"")));
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ClerkBasicReport.txt"), dump);
}

TEST(ClerkReportTest, TheAbbreviatedFormPrintsOneLineAPersonAndContinuesThePageCount)
{
    ClerkReportChoices choices = choicesFor(ClerkOutputForm::Abbreviated);
    // Summary and address changes are off, so only the two one-line-a-person sections print, with
    // the last name first.
    choices.summary = false;
    choices.addressChanges = false;
    choices.lastNameFirst = true;
    // Seventy people each way fill more than one page per section; the outgoing section begins at
    // page 3 instead of starting over at 1.
    const QString dump = printed(year(70, 70, 0), choices);
    EXPECT_TRUE(dump.contains(QStringLiteral("Incoming Members Report - Page 2")));
    // The outgoing section goes on from the incoming section's count.
    EXPECT_TRUE(dump.contains(QStringLiteral("Outgoing Members Report - Page 3")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Outgoing Members Report - Page 2")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Newcomer, Ann0")));
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ClerkAbbreviatedReport.txt"), dump);
}

TEST(ClerkReportTest, ThePreviewListsEveryoneAndAddsTheNoteOnlyForMissingMethods)
{
    // Eight people, all with a listed method, so no note is printed.
    const QString complete = printed(year(8, 0, 0), choicesFor(ClerkOutputForm::IncomingPreview));
    EXPECT_FALSE(complete.contains(QStringLiteral("IMPORTANT NOTE!")));
    EXPECT_TRUE(complete.contains(QStringLiteral("8 names included in Preview Report.")));
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ClerkPreview.txt"), complete);

    // Seventy people, every fourth without a method, bring the note and run onto a second page.
    const QString lacking = printed(year(70, 0, 0, false), choicesFor(ClerkOutputForm::IncomingPreview));
    EXPECT_TRUE(lacking.contains(QStringLiteral("IMPORTANT NOTE!")));
    EXPECT_TRUE(lacking.contains(QStringLiteral("Incoming Name Preview Report - Page 2")));
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ClerkPreviewWithNote.txt"), lacking);
}

TEST(ClerkReportTest, TheDenominationalFormBreaksEachTableWithItsOwnLine)
{
    int pages = 0;
    // Forty people each way and thirty changes overflow every table, so each table ends its page
    // with its own continuation line.
    const QString dump = printed(year(40, 40, 30), choicesFor(ClerkOutputForm::Denominational), &pages);
    for (const char* more : {"More names added on next page...", "More names removed on next page...",
                             "More address changes on next page..."})
        EXPECT_TRUE(dump.contains(QLatin1String(more))) << more;
    // Later pages repeat a header made of the report address, the period and the page number.
    EXPECT_TRUE(dump.contains(QStringLiteral("Grace Church Membership Report for 1/1/2009 to 12/31/2009 - page 2")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Clerk Signature")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Grace Church Clerk's Membership Report")));
    EXPECT_GE(pages, 4);
    qel::test::expectGolden(QStringLiteral("modules/clerk/golden/ClerkDenominationalReport.txt"), dump);
}

TEST(ClerkReportTest, AnEmptyPeriodPrintsHeadingsAndNoughts)
{
    int pages = 0;
    // With no rows, the denominational form still prints its headings, its zero tallies and the
    // signature block on one page; the dump is attached to the failure message.
    const QString denominational = printed(year(0, 0, 0), choicesFor(ClerkOutputForm::Denominational), &pages);
    // Everything fits the one page.
    EXPECT_EQ(pages, 1) << denominational.toStdString();
    EXPECT_TRUE(denominational.contains(QStringLiteral("Names Added")));
    EXPECT_TRUE(denominational.contains(QStringLiteral("Clerk Signature")));
    ClerkReportChoices changesOnly = choicesFor(ClerkOutputForm::Basic);
    // Only the address change section is left on, to check its zero total line.
    changesOnly.summary = changesOnly.incoming = changesOnly.outgoing = false;
    const QString basic = printed(year(0, 0, 0), changesOnly);
    EXPECT_TRUE(basic.contains(QStringLiteral("0 names included in the Address Change Report.")));
}

TEST(ClerkReportTest, AbortingStopsBeforeTheNextRowAndKeepsWhatWasDrawn)
{
    // The run is aborted inside the callback before Print starts, so the report sees the abort
    // before its first row.
    qel::report::ReportRun run;
    PrintStatusDisplay display;
    const ClerkGathering data = year(30, 0, 0);
    const ClerkReportChoices choices = choicesFor(ClerkOutputForm::IncomingPreview);
    run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
        r.abort();
        ClerkReport(canvas, r, data, choices, display).Print();
    });
    const QString dump = qel::report::dumpDocument(*run.document());
    // The total line counts the rows actually drawn, zero, not the thirty in the data, and no
    // person's name appears.
    EXPECT_TRUE(dump.contains(QStringLiteral("0 names included in Preview Report.")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Newcomer")));
}

} // namespace

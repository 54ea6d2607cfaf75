/*
 * Tests the attendance reports against a seeded visitor table: the visitor filter and the visitor
 * window's filter toggle, the VisitorCounts and AttendanceTotals queries, the two print windows,
 * and DatedCountReport drawing. SetUp adds four VISITORATTENDANCE rows over three Sundays on top
 * of the AttendanceSetTest congregation. visitorReport drives the visitor print window with a
 * preview handler that keeps the document's dump instead of showing it. The fixture tests run on
 * every backend, while the DatedCountReportTest cases draw a report straight into a ReportRun.
 * Several checks read the dump's last line, where the total is printed as "right tab2".
 */
#include "AttendanceSet.h"

#include "attendance/reports/AttendanceCounts.h"
#include "attendance/reports/DatedCountReport.h"
#include "attendance/reports/TPrintAttTotalsForm.h"
#include "attendance/reports/TPrintVisitorAttendanceForm.h"
#include "attendance/visitors/TVisitorAttendanceForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/DateEdit.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace qel::core;
using namespace qel::attendance;
using namespace qel::widgets;
using qel::test::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

namespace {

// The apostrophe means a filter that spliced this text into SQL would break; the "Men''s
// Breakfast" case below relies on it.
const QString Breakfast = QStringLiteral("Men's Breakfast");
// March1, March8 and March15 are one week apart and are the three dates the seeded rows use.
const QDate March1{2009, 3, 1};
const QDate March8{2009, 3, 8};
const QDate March15{2009, 3, 15};

class AttendanceReportsTest : public AttendanceSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(AttendanceSetTest);
        // Seeds Breakfast/St. Mary's 5 and Breakfast/Grace 3 on March 1, Church/St. Mary's 7 on
        // March 8, and Breakfast/St. Mary's 2 on March 15. That gives 3 Breakfast rows, 3 St.
        // Mary's rows, 2 rows with both, and 4 in all. Dates are stored as ISO text.
        for (const auto& [date, event, affiliation, visitors] :
             {std::tuple{March1, Breakfast, Affiliation, 5}, {March1, Breakfast, QStringLiteral("Grace"), 3},
              {March8, QStringLiteral("Church"), Affiliation, 7}, {March15, Breakfast, Affiliation, 2}})
            db.exec(QStringLiteral("INSERT INTO \"VISITORATTENDANCE\" (\"Attendance Date\", \"Attendance Event\", "
                                   "\"Affiliation\", \"Number of Visitors\") VALUES (?, ?, ?, ?)"),
                    {date.toString(Qt::ISODate), event, affiliation, visitors});
    }

    // Inserts straight into Attendance with SQL. The date is a QVariant so that a row with no date
    // at all can be stored.
    void attend(qint32 indivId, const QVariant& date, const QString& event)
    {
        db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
                {indivId, date, event});
    }

    // Counts through the data module's shared visitor table, so the result reflects whatever
    // filter is set on it.
    int visibleVisitorRows() { return dm->tbVisAtt->recordCount(); }

    // The visitor report of `event` over a range, as "&Print report" previews it: its dump.
    QString visitorReport(const QString& event, const QDate& start, const QDate& end)
    {
        TPrintVisitorAttendanceForm form(db);
        form.FormShow();
        form.StartDateEdit->setDate(start);
        form.EndDateEdit->setDate(end);
        form.EventCombo->setEditText(event);
        QString dump;
        // The lambda runs only during the click below, while dump is still alive. If the window
        // shows a prompt instead of a preview, dump stays empty.
        form.Column->PreviewHandler = [&dump](std::shared_ptr<const qel::report::ReportDocument> document, const QString&) {
            dump = qel::report::dumpDocument(*document);
        };
        form.PrintButton->click();
        return dump;
    }
};

TEST_P(AttendanceReportsTest, TheVisitorFilterTakesEventAndAffiliationAsBoundTexts)
{
    struct Case {
        QString event;
        QString affiliation;
        int rows;
    };
    // Traced against the seeded rows: Breakfast 3, St. Mary's 3, both 2. "No Selection" means no
    // affiliation, so 4. The doubled quote matches nothing, because the text is bound as a value
    // and not parsed as SQL. Case and trailing spaces are ignored: "church " finds the March 8
    // row, and so does "CHURCH" with St. Mary's.
    const QList<Case> cases = {
        {Breakfast, {}, 3},
        {{}, Affiliation, 3},
        {Breakfast, Affiliation, 2},
        {{}, QStringLiteral("No Selection"), 4},
        {{}, {}, 4},
        {QStringLiteral("Men''s Breakfast"), {}, 0},
        // The event by its key, as attendance is counted.
        {QStringLiteral("church "), {}, 1},
        {QStringLiteral("CHURCH"), Affiliation, 1},
        {QStringLiteral("men's breakfast"), {}, 3},
    };
    dm->tbVisAtt->open();
    for (const Case& c : cases) {
        dm->tbVisAtt->setFilter(VisitorFilter(c.event, c.affiliation));
        // The filter text alone changes nothing; the table applies it only once filtering is
        // switched on.
        dm->tbVisAtt->setFiltered(true);
        EXPECT_EQ(visibleVisitorRows(), c.rows) << qPrintable(c.event) << " / " << qPrintable(c.affiliation);
    }
    // "No Selection" produces no condition at all, and an affiliation alone produces a condition
    // on one field only.
    EXPECT_TRUE(VisitorFilter({}, QStringLiteral("No Selection")).isEmpty());
    EXPECT_EQ(VisitorFilter({}, Affiliation).fieldNames(), QStringList{QStringLiteral("Affiliation")});
}

TEST_P(AttendanceReportsTest, TheVisitorWindowsFilterButtonTogglesAndClears)
{
    // A filter an earlier visit left on the shared table is not kept under a "Set filters" caption.
    dm->tbVisAtt->open();
    dm->tbVisAtt->setFilter(VisitorFilter(Breakfast, {}));
    dm->tbVisAtt->setFiltered(true);
    TVisitorAttendanceForm form(db);
    form.FormShow();
    EXPECT_EQ(form.FilterButton->text(), QStringLiteral("Set filters"));
    // All 4 rows are visible, so showing the window dropped the Breakfast filter set just above.
    EXPECT_EQ(visibleVisitorRows(), 4);
    form.FilterEventCombo->setEditText(Breakfast);
    form.FilterAffiliationCombo->setEditText(Affiliation);
    // The first click applies both combos, leaving Breakfast at St. Mary's, 2 rows. The second
    // click clears the filter and also empties the combos, with no prompt either time.
    form.FilterButtonClick();
    EXPECT_EQ(form.FilterButton->text(), QStringLiteral("Clear filters"));
    EXPECT_EQ(visibleVisitorRows(), 2);
    form.FilterButtonClick();
    EXPECT_EQ(form.FilterButton->text(), QStringLiteral("Set filters"));
    EXPECT_EQ(visibleVisitorRows(), 4);
    EXPECT_EQ(form.FilterEventCombo->currentText(), QString());
    EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_P(AttendanceReportsTest, VisitorCountsOfOneEventAndAffiliationOverARange)
{
    // Rows are returned one per stored row and are not summed by date. Without an affiliation,
    // March 1 appears twice, as 5 and 3. March 8 alone holds no Breakfast row, so that range is
    // empty.
    EXPECT_EQ(VisitorCounts(db, Breakfast, March1, March15, Affiliation),
              (QList<DatedCount>{{March1, 5}, {March15, 2}}));
    EXPECT_EQ(VisitorCounts(db, Breakfast, March1, March8, std::nullopt), (QList<DatedCount>{{March1, 5}, {March1, 3}}));
    EXPECT_TRUE(VisitorCounts(db, Breakfast, March8, March8, std::nullopt).isEmpty());
}

// Rows an older set or a hand typed in other spellings are counted under the event's key, the
// report's total and the window's filter alike; the grid stores the events list's spelling.
TEST_P(AttendanceReportsTest, VisitorsOfAnEventTypedInOtherSpellingsAreCountedUnderIt)
{
    // The pick list spells the event "Church". That spelling is what a typed variant is stored as,
    // further down.
    Program().AttendanceEventsPickList = {QStringLiteral("Church"), Breakfast};
    // Adds three variants without an affiliation: "church" 2 on March 1, "Church " 3 and "CHURCH"
    // 4 on March 15.
    for (const auto& [date, event, visitors] : {std::tuple{March1, QStringLiteral("church"), 2},
                                                {March15, QStringLiteral("Church "), 3},
                                                {March15, QStringLiteral("CHURCH"), 4}})
        db.exec(QStringLiteral("INSERT INTO \"VISITORATTENDANCE\" (\"Attendance Date\", \"Attendance Event\", "
                               "\"Number of Visitors\") VALUES (?, ?, ?)"),
                {date.toString(Qt::ISODate), event, visitors});
    // A leading space and a different case in the chosen text still reach the same key.
    for (const QString& chosen : {QStringLiteral("Church"), QStringLiteral(" church")}) {
        SCOPED_TRACE(chosen.toStdString());
        const QList<DatedCount> counts = VisitorCounts(db, chosen, March1, March15, std::nullopt);
        // Traced: church 2, the seeded Church 7, "Church " 3, "CHURCH" 4. Both March 15 rows stay
        // separate.
        EXPECT_EQ(counts, (QList<DatedCount>{{March1, 2}, {March8, 7}, {March15, 3}, {March15, 4}}));

        const QString dump = visitorReport(chosen, March1, March15);
        // The total is 2 + 7 + 3 + 4 = 16.
        EXPECT_TRUE(dump.trimmed().endsWith(QStringLiteral("right tab2 \"16\""))) << dump.toStdString();

        TVisitorAttendanceForm window(db);
        window.FormShow();
        window.FilterEventCombo->setEditText(chosen);
        window.FilterButtonClick();
        EXPECT_EQ(visibleVisitorRows(), 4);
        // The second click clears the filter, so the shared table is unfiltered again for the next
        // spelling and for the appends below.
        window.FilterButtonClick();
    }

    // A count typed under another spelling of a listed event is stored as the list spells it.
    qel::db::Table& visitors = *dm->tbVisAtt;
    for (const QString& typed : {QStringLiteral("church "), QStringLiteral("MEN'S BREAKFAST")}) {
        visitors.append();
        visitors.setValue(QStringLiteral("Attendance Date"), QDate(2009, 3, 22));
        visitors.setValue(QStringLiteral("Attendance Event"), typed);
        visitors.setValue(QStringLiteral("Number of Visitors"), 1);
        visitors.post();
    }
    // Both typed rows are stored in the list's spelling. The SQL literal doubles the apostrophe,
    // and the date is compared as ISO text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"VISITORATTENDANCE\" WHERE \"Attendance Date\" = ? "
                                       "AND \"Attendance Event\" IN ('Church', 'Men''s Breakfast')"),
                        {QStringLiteral("2009-03-22")})
                  .toInt(),
              2);
}

// A count of 0 stored for a date is a line of the report: the headings, the date with 0, and a
// total of 0, not "No attendance was found".
TEST_P(AttendanceReportsTest, AVisitorReportOverCountsOfNoughtPrintsThemAndATotalOfNought)
{
    const QDate March22{2009, 3, 22};
    db.exec(QStringLiteral("INSERT INTO \"VISITORATTENDANCE\" (\"Attendance Date\", \"Attendance Event\", "
                           "\"Number of Visitors\") VALUES (?, ?, 0)"),
            {March22.toString(Qt::ISODate), Breakfast});
    const QString dump = visitorReport(Breakfast, March22, March22);
    // No prompt was shown, in particular not the "No attendance was found" one.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.lastText().toStdString();
    for (const QString& text : {QStringLiteral("Visitor Attendance Report"), QStringLiteral("Visitors"),
                                QStringLiteral("3/22/2009"), QStringLiteral("tab1 \"Total Visitors:\"")})
        EXPECT_TRUE(dump.contains(text)) << text.toStdString() << "\n" << dump.toStdString();
    // A stored 0 still gives a dated line and a total of 0, unlike the totals case below where
    // dates kept at 0 count as finding nothing.
    EXPECT_TRUE(dump.trimmed().endsWith(QStringLiteral("right tab2 \"0\""))) << dump.toStdString();
}

TEST_P(AttendanceReportsTest, TotalsCountAPersonOnceAndKeepDatesWithoutTheAffiliation)
{
    // Seeded: people 1 and 2 on March 1, person 6 on March 8, all at "Church".
    attend(1, QStringLiteral("2009-03-01"), QStringLiteral("Church"));   // a repeat of person 1, one attender
    // Traced for Church with no affiliation: March 1 has people 1 and 2, with the repeat of 1
    // counted once, giving 2. March 8 has person 6 and Pat of St. Mary's, giving 2. Quinn's
    // undated row is not counted, and his Breakfast row belongs to another event.
    attend(patMarys, QStringLiteral("2009-03-08"), QStringLiteral("Church"));
    attend(quinn, QVariant(), QStringLiteral("Church"));                 // no date at all
    attend(quinn, QStringLiteral("2009-03-08"), Breakfast);
    EXPECT_EQ(AttendanceTotals(db, QStringLiteral("Church"), March1, March15, std::nullopt),
              (QList<DatedCount>{{March1, 2}, {March8, 2}}));
    // With St. Mary's, March 1 is kept at 0 rather than dropped, and March 8 counts only Pat of
    // St. Mary's.
    EXPECT_EQ(AttendanceTotals(db, QStringLiteral("Church"), March1, March15, Affiliation),
              (QList<DatedCount>{{March1, 0}, {March8, 1}}));
    EXPECT_EQ(AttendanceTotals(db, Breakfast, March1, March15, Affiliation), (QList<DatedCount>{{March8, 1}}));
    // Church has no attendance on March 15, so the list is empty, not a line of 0.
    EXPECT_TRUE(AttendanceTotals(db, QStringLiteral("Church"), March15, March15, std::nullopt).isEmpty());
}

TEST_P(AttendanceReportsTest, TheReportWindowsRefuseAMissingDateOrEvent)
{
    TPrintAttTotalsForm form(db);
    form.FormShow();
    // The date is checked first: with a start date missing, the event is not looked at yet.
    form.StartDateEdit->setDate(QDate());
    form.PrintButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must have a starting and ending date!"));
    form.StartDateEdit->setDate(March1);
    form.PrintButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must specify an Attendance Event!"));
    // Neither refusal started a run.
    EXPECT_FALSE(form.Column->LastRun.has_value());
}

// The report goes to the preview, or to the PDF file offered as "VisAttRpt", which the status
// panel then names.
TEST_P(AttendanceReportsTest, TheReportWindowsRunToThePreviewOrAPdfFile)
{
    TPrintVisitorAttendanceForm form(db);
    form.FormShow();
    form.StartDateEdit->setDate(March1);
    form.EndDateEdit->setDate(March15);
    form.EventCombo->setEditText(Breakfast);
    QStringList previews;
    form.Column->PreviewHandler = [&previews](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
        previews << title + QLatin1Char('\n') + qel::report::dumpDocument(*document);
    };
    form.PrintButton->click();
    ASSERT_EQ(previews.size(), 1);
    // The preview title is the report title followed by " Preview".
    EXPECT_TRUE(previews[0].startsWith(QStringLiteral("Visitor Attendance Report Preview\n")));
    EXPECT_TRUE(previews[0].contains(QStringLiteral("Total Visitors:")));

    const qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("visitors.pdf"));
    // The scripted save prompt answers with a path in the temp folder.
    prompts.thenChooseSaveFile(pdf);
    form.Destination->Choose(DestinationGroup::Choice::Pdf);
    form.PrintButton->click();
    // Printing to PDF did not call the preview handler again.
    EXPECT_EQ(previews.size(), 1);
    const auto asked = prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    // The save prompt was shown once, offering a start name ending in "VisAttRpt.pdf".
    EXPECT_TRUE(asked.back().start.endsWith(QStringLiteral("VisAttRpt.pdf")));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file begins with the PDF magic bytes, so a real PDF was written.
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    // The status shows only the file name, after two leading spaces, and Abort is disabled once
    // the run ends.
    EXPECT_EQ(form.Column->Status.status->text(), QStringLiteral("  Saved to visitors.pdf"));
    EXPECT_FALSE(form.Column->Abort->isEnabled());
}

// A report that finds no attendance says so and shows no page: no dates in the range, or only
// dates kept at 0 for the affiliation; a range with attendance prints.
TEST_P(AttendanceReportsTest, EveryReportOfNoAttendanceSaysSo)
{
    // The two sentences of the message are separated by a carriage return.
    const QString nothing = QStringLiteral("No attendance was found with the choices you selected.\rChoose others to print.");
    TPrintVisitorAttendanceForm visitors(db);
    // Both windows are used through AttendanceReportForm and are reused from row to row, so each
    // row calls FormShow again and sets every field.
    TPrintAttTotalsForm totals(db);
    struct Row {
        const char* name;
        AttendanceReportForm* form;
        QString event;
        QDate start, end;
        QString affiliation;
        bool says;
    };
    // Traced: no Grace row exists for Church, so that row reports nothing. For the totals row, St.
    // Mary's on March 1 leaves only a date at 0, which also counts as nothing. The last two ranges
    // hold rows and print.
    const Row rows[] = {
        {"visitors of a day without any", &visitors, Breakfast, March8, March8, QString(), true},
        {"visitors of the affiliation without any", &visitors, QStringLiteral("Church"), March1, March15,
         QStringLiteral("Grace"), true},
        {"totals of a day without any", &totals, QStringLiteral("Church"), March15, March15, QString(), true},
        {"totals of dates kept at 0 for the affiliation", &totals, QStringLiteral("Church"), March1, March1, Affiliation,
         true},
        {"visitors of a range with some", &visitors, Breakfast, March1, March15, QString(), false},
        {"totals of a range with some", &totals, QStringLiteral("Church"), March1, March15, QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttendanceReportForm& form = *row.form;
        form.FormShow();
        int previews = 0;
        // The handler is replaced for each row, so previews counts only this row's click.
        form.Column->PreviewHandler = [&previews](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {
            ++previews;
        };
        form.StartDateEdit->setDate(row.start);
        form.EndDateEdit->setDate(row.end);
        form.EventCombo->setEditText(row.event);
        form.AffiliationCombo->setEditText(row.affiliation);
        // Prompts are cleared so that each row's count covers only its own click.
        prompts.clear();
        form.PrintButton->click();
        EXPECT_EQ(previews, row.says ? 0 : 1);
        EXPECT_EQ(prompts.shown().size(), row.says ? 1U : 0U);
        if (row.says) {
            EXPECT_EQ(prompts.lastText(), nothing);
        }
    }
}

TEST_P(AttendanceReportsTest, TheTotalsWindowNamesTheAffiliationAndTakesTheSharedShade)
{
    // Two shades are set: totals reads the global preferences (20) and the visitor report reads
    // the local ones (5).
    Program().GlobalPreferences.setLineShade(20);
    Program().GlobalLocalPreferences.setLineShade(5);
    attend(patMarys, QStringLiteral("2009-03-08"), QStringLiteral("Church"));
    TPrintAttTotalsForm totals(db);
    totals.FormShow();
    totals.StartDateEdit->setDate(March1);
    totals.EndDateEdit->setDate(March15);
    totals.EventCombo->setEditText(QStringLiteral("Church"));
    totals.AffiliationCombo->setEditText(Affiliation);
    const DatedCountReport report = totals.BuildReport();
    // Dates print as M/d/yyyy, and the affiliation gets a subtitle line of its own.
    EXPECT_EQ(report.subtitles, (QStringList{QStringLiteral("Church from 3/1/2009 to 3/15/2009"),
                                             QStringLiteral("St. Mary's affiliation")}));
    // Only Pat of St. Mary's, added just above, counts for March 8; March 1 stays at 0.
    EXPECT_EQ(report.rows, (QList<DatedCount>{{March1, 0}, {March8, 1}}));
    EXPECT_EQ(report.shadePercent, 20);

    TPrintVisitorAttendanceForm visitors(db);
    visitors.FormShow();
    visitors.StartDateEdit->setDate(March1);
    visitors.EndDateEdit->setDate(March15);
    visitors.EventCombo->setEditText(Breakfast);
    EXPECT_EQ(visitors.BuildReport().shadePercent, 5);
    // Three Breakfast rows: 5 and 3 on March 1, and 2 on March 15.
    EXPECT_EQ(visitors.BuildReport().rows.size(), 3);
}

qel::report::ReportDocument drawn(const DatedCountReport& report)
{
    // Draws the report in a run of its own and returns a copy of the finished document.
    qel::report::ReportRun run;
    run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { DrawDatedCountReport(canvas, report); });
    return *run.document();
}

TEST(DatedCountReportTest, EveryFourthLineIsShadedAndTheTotalEndsTheReport)
{
    DatedCountReport report;
    report.title = QStringLiteral("Visitor Attendance Report");
    report.subtitles << EventRangeLine(Breakfast, March1, QDate(2009, 4, 12));
    report.countHeading = QStringLiteral("Visitors");
    report.totalCaption = QStringLiteral("Total Visitors:");
    report.shadePercent = 10;
    // Seven weekly rows counted 1 to 7, whose total is 28.
    for (int week = 0; week < 7; ++week)
        report.rows << DatedCount{March1.addDays(7 * week), week + 1};
    const auto doc = drawn(report);
    const QString dump = qel::report::dumpDocument(doc);
    EXPECT_TRUE(dump.contains(QStringLiteral("Total Visitors:")));
    EXPECT_TRUE(dump.contains(QStringLiteral("28")));
    // The golden file fixes the whole dump, including which lines are shaded.
    qel::test::expectGolden(QStringLiteral("attendance/golden/VisitorAttendanceReport.txt"), dump);
}

// With no rows and no shade set, the headings and caption still print, with a total of 0 on the
// last line.
TEST(DatedCountReportTest, AnEmptyRangePrintsTheHeadingsAndATotalOfNought)
{
    DatedCountReport report;
    report.title = QStringLiteral("Attendance Totals Report");
    report.subtitles << EventRangeLine(QStringLiteral("Church"), March1, March1);
    report.countHeading = QStringLiteral("# Attended");
    report.totalCaption = QStringLiteral("Total Attenders:");
    const QString dump = qel::report::dumpDocument(drawn(report));
    EXPECT_TRUE(dump.contains(QStringLiteral("Attendance Totals Report")));
    EXPECT_TRUE(dump.contains(QStringLiteral("# Attended")));
    EXPECT_TRUE(dump.contains(QStringLiteral("tab1 \"Total Attenders:\"")));
    EXPECT_TRUE(dump.trimmed().endsWith(QStringLiteral("right tab2 \"0\"")));
}

TEST(DatedCountReportTest, AFullPageGoesOnToTheNextWithoutAHeading)
{
    DatedCountReport report;
    report.title = QStringLiteral("Visitor Attendance Report");
    report.countHeading = QStringLiteral("Visitors");
    report.totalCaption = QStringLiteral("Total Visitors:");
    // With 120 daily rows of 1 the report runs to 3 pages. The title appears once, so the later
    // pages carry no heading.
    for (int day = 0; day < 120; ++day)
        report.rows << DatedCount{March1.addDays(day), 1};
    const auto doc = drawn(report);
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(qel::report::dumpDocument(doc).count(QStringLiteral("Visitor Attendance Report")), 1);
}

} // namespace

// Instantiates the parameterized fixture once for each database backend.
QEL_ON_EVERY_BACKEND(AttendanceReportsTest);

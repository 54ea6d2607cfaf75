/*
 * Tests the comments-only, statistics and dates-list outputs. Unit tests first cover the
 * dates-list helpers (two-digit text, entry keys, sort order per format, blank dates) and the
 * tally helpers (grouping equal texts, counting dates per month). A fixture then sets user field
 * captions, writes single fields by id, and prints through the run driver to check page breaks in
 * comments, whole long comments, and comment rights for a restricted group. It also covers family
 * and individual statistics, stopping on abort, and dates lists sorted by date, including the
 * older stored zero date.
 */
#include "printing/outputs/CommentsOnly.h"
#include "printing/outputs/DatesList.h"
#include "printing/outputs/Statistics.h"

#include "core/settings/TPreferences.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"

#include "../PrintRunTest.h"
#include "support/GoldenFile.h"
#include "support/GroupSessions.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

namespace {

using qel::report::ReportDocument;
using Groups = QList<std::pair<QString, int>>;

TEST(DatesListTextsTest, TwoDigitTexts)
{
    // Short input is padded and long input cut: "7" gives "07", "123" gives "12", and "" stays "".
    const std::pair<const char*, const char*> cases[] = {{"7", "07"}, {"12", "12"}, {"123", "12"}, {"", ""}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(TwoDigitText(QLatin1String(number)), QLatin1String(text)) << number;
}

TEST(DatesListTextsTest, KeysAndOrderOfEachFormat)
{
    const QDate march3(1950, 3, 3), jan15(1970, 1, 15), dec3(1999, 12, 3);
    struct Case {
        DatesListFormat format;
        QStringList printed;  // in the order of the sorted list
    };
    // Both 03 entries are in the same order for every format: "ann Carter" before "Bob Adams",
    // though Bob came first in the input, so ties go by name regardless of case.
    const Case cases[] = {
        // Day Only: the 3rd before the 15th whatever the month; empty dates first.
        {DatesListFormat::DayOnly, {"Zed\t--", "ann Carter\t03", "Bob Adams\t03", "Cy Dee\t15"}},
        {DatesListFormat::MonthDay, {"Zed\t--/--", "Cy Dee\t01/15", "ann Carter\t03/03", "Bob Adams\t12/03"}},
        // Day/Month shows the day first but follows the calendar.
        {DatesListFormat::DayMonth, {"Zed\t--/--", "Cy Dee\t15/01", "ann Carter\t03/03", "Bob Adams\t03/12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        // The entries are built out of order so that the sort has work to do.
        const QStringList entries{DatesListEntry(c.format, dec3, QStringLiteral("Bob Adams")),
                                  DatesListEntry(c.format, jan15, QStringLiteral("Cy Dee")),
                                  DatesListEntry(c.format, QDate(), QStringLiteral("Zed")),
                                  DatesListEntry(c.format, march3, QStringLiteral("ann Carter"))};
        EXPECT_EQ(SortedDatesList(c.format, entries), c.printed);
    }
    // An entry carries a sort key before the name, "--/-- " when there is no date, which the
    // sorted list drops, leaving "Zed\t--/--".
    EXPECT_EQ(DatesListEntry(DatesListFormat::MonthDay, QDate(), QStringLiteral("Zed")), QStringLiteral("--/-- Zed\t--/--"));
    EXPECT_EQ(DatesListText(DatesListFormat::FullDate, QDate()), QStringLiteral("--/--/----"));
    // The full date has no leading zeros.
    EXPECT_EQ(DatesListText(DatesListFormat::FullDate, march3), QStringLiteral("3/3/1950"));
}

// Groups come out ordered without regard to case, yet texts that differ only in case stay apart;
// empty texts are dropped unless every value is empty.
TEST(TallyTest, GroupsOfEqualTexts)
{
    const struct {
        const char* what;
        QStringList values;
        Groups groups;
    } cases[] = {
        {"empty values are left out", {"Choir", "", "Usher", "Choir", ""}, {{"Choir", 2}, {"Usher", 1}}},
        {"all empty: one group", {"", "", ""}, {{"", 3}}},
        {"no values", {}, {}},
        {"case apart, each whole", {"choir", "Choir", "choir", "CHOIR", "Choir"}, {{"CHOIR", 1}, {"Choir", 2}, {"choir", 2}}},
        {"order without regard to case", {"usher", "Bell", "alto"}, {{"alto", 1}, {"Bell", 1}, {"usher", 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TallyGroups(c.values), c.groups) << c.what;
}

TEST(TallyTest, MonthTablesCountDatesOnly)
{
    // The table starts at zero and has twelve slots from January; the two March dates add 2 at
    // index 2, December adds 1 at index 11, and the invalid date adds nothing.
    MonthTable months{};
    for (const QDate& date : {QDate(1950, 3, 3), QDate(2001, 3, 31), QDate(), QDate(1999, 12, 1)})
        CountDateMonth(months, date);
    EXPECT_EQ(months, (MonthTable{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

class CommentsStatisticsDatesTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PrintRunTest);
        SetUserFieldCaptions();
    }

    // Every request here carries the headline "Office Report", which page 2 shows as "Office
    // Report - Page 2".
    PrintRequest request(OutputForm form, QList<qint64> ids = {})
    {
        return chosenRequest(form, QStringLiteral("Office Report"), ids);
    }

    // Table, field and key names are quoted into the SQL, while the value and id are bound.
    void set(const char* table, const char* field, const QVariant& value, const char* key, qint32 id)
    {
        data.db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                         .arg(QLatin1String(table), QLatin1String(field), QLatin1String(key)),
                     {value, id});
    }
    void setPerson(qint32 id, const char* field, const QVariant& value) { set("Individuals", field, value, "Indiv ID Num", id); }

    // For example, lines("r", 3) gives "r-1\nr-2\nr-3".
    static QString lines(const QString& prefix, int count)
    {
        QStringList text;
        for (int i = 1; i <= count; ++i)
            text << QStringLiteral("%1-%2").arg(prefix).arg(i);
        return text.join(QLatin1Char('\n'));
    }
};

} // namespace

TEST_P(CommentsStatisticsDatesTest, CommentGoesOnAfterThePageBreak)
{
    // The lines from the first line under the headline to the foot.
    qel::report::ReportCanvas measure;
    // Measured with the same font, margins and first line as the report, so the page length
    // follows the running machine's font metrics.
    measure.setFont(parms.FontName().isEmpty() ? QStringLiteral("Times New Roman") : parms.FontName(), 12);
    measure.setMargins(0.5, 0.5, 0.625, 0.5);
    measure.setLineTop(1.0);
    const int pageLines = measure.linesLeft();
    // Robert's name, comment and two empty lines, then John's name leave John 10 lines.
    setPerson(data.robert, "Comments", lines(QStringLiteral("r"), pageLines - 14));
    setPerson(data.john, "Comments", lines(QStringLiteral("j"), 30));
    // A comment of spaces counts as blank, so Mary neither prints nor adds to the count of 2.
    setPerson(data.mary, "Comments", QStringLiteral("   "));
    const ReportDocument& doc = print(request(OutputForm::CommentsOnly, {data.robert, data.john, data.mary}));
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = PageTexts(doc, 0), second = PageTexts(doc, 1);
    EXPECT_EQ(first.last(), QStringLiteral("j-10"));
    EXPECT_EQ(second.first(), QStringLiteral("Office Report - Page 2"));
    EXPECT_EQ(second.at(1), QStringLiteral("j-11"));
    EXPECT_TRUE(second.contains(QStringLiteral("j-30")));
    EXPECT_FALSE(second.contains(QStringLiteral("Mary Smith")));  // a blank comment prints nothing
    EXPECT_EQ(second.last(), QStringLiteral("Names Printed : 2"));
    // An empty line stands between the break and the rest.
    const auto* headline = doc.texts(1).at(0);
    const auto* rest = doc.texts(1).at(1);
    EXPECT_GT(rest->y - headline->y, 0.35 + 0.1);
    qel::test::expectGolden(QStringLiteral("printing/golden/CommentsOnly.txt"), qel::report::dumpDocument(doc));
}

TEST_P(CommentsStatisticsDatesTest, LongCommentPrintsWhole)
{
    QString comment;
    // Numbered words run past 2600 characters and end in THE-END, so any cut would lose the
    // marker; the texts are joined with spaces because wrapped lines are separate items.
    for (int i = 0; comment.size() < 2600; ++i)
        comment += QStringLiteral("word%1 ").arg(i);
    comment += QStringLiteral("THE-END");
    setPerson(data.john, "Comments", comment);
    const QStringList all = PageTexts(print(request(OutputForm::CommentsOnly, {data.john})));
    EXPECT_TRUE(all.join(QLatin1Char(' ')).contains(QStringLiteral("THE-END")));
}

TEST_P(CommentsStatisticsDatesTest, GroupsWithoutCommentRightsSeeNoComments)
{
    // The person, visit and family notes all contain "Private", so one contains check covers all
    // three.
    setPerson(data.john, "Comments", QStringLiteral("Private note."));
    data.db.exec(QStringLiteral("INSERT INTO \"Visits\" (\"Indiv ID Num\", \"Visit Date\", \"Visitor\", \"Visitor Comments\") "
                                "VALUES (?, ?, ?, ?)"),
                 {data.john, QStringLiteral("2009-01-05"), QStringLiteral("Pastor Dahl"), QStringLiteral("Private visit note.")});
    set("FamilyRecords", "Family Comments", QStringLiteral("Private family note."), "Family ID Num", data.smiths);
    // As a user of the group prints them: on a server through the user's own login.
    qel::test::GroupSessions groups(data.db);
    qel::db::Connection session;
    groups.open(session, QStringLiteral("General Access"));
    PrintRunDriver asGroup{session, display};
    const auto beginAsGroup = [&](const PrintRequest& r) {
        // Copied on every call so the group driver answers prompts the same way as the main
        // driver.
        asGroup.hooks = driver.hooks; // as the request chose them
        return asGroup.BeginPrinting(r);
    };
    const auto printAsGroup = [&](const PrintRequest& r) {
        const PrintOutcome outcome = beginAsGroup(r);
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Delivered) << outcome.message.toStdString();
        return asGroup.lastDocument() ? PageTexts(*asGroup.lastDocument()) : QStringList();
    };
    // Comments-only printed as the group gives no document, only the rights prompt.
    const PrintOutcome outcome = beginAsGroup(request(OutputForm::CommentsOnly, {data.john}));
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Empty);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You do not have rights to access comments."));
    PrintRequest log = request(OutputForm::VisitationReports, {data.john});
    log.choices.officesVisits.visitationReport = VisitationReport::Log;
    // The visitation log still prints the visitor's name but none of the private texts.
    const QStringList all = printAsGroup(log);
    EXPECT_TRUE(all.contains(QStringLiteral("Pastor Dahl")));
    EXPECT_FALSE(all.join(QLatin1Char('|')).contains(QStringLiteral("Private")));
    // Full information prints for the group, without its comment blocks.
    PrintRequest full = request(OutputForm::FullInformation, {data.john});
    full.choices.fullInfo.personComments = true;
    full.choices.fullInfo.familyComments = true;
    const QString fullText = printAsGroup(full).join(QLatin1Char('|'));
    EXPECT_TRUE(fullText.contains(QStringLiteral("John")));
    EXPECT_FALSE(fullText.contains(QStringLiteral("Private")));
    // The same request through the main driver does print the family note, so the group's output
    // left it out.
    EXPECT_TRUE(PageTexts(print(full)).join(QLatin1Char('|')).contains(QStringLiteral("Private family note.")));
}

TEST_P(CommentsStatisticsDatesTest, FamilyStatistics)
{
    set("FamilyRecords", "Pic File", QStringLiteral("smith.jpg"), "Family ID Num", data.smiths);
    set("FamilyRecords", "Pic File", QStringLiteral("../outside.jpg"), "Family ID Num", data.browns);
    set("FamilyRecords", "Family Picture", QByteArray("\xff\xd8\xff", 3), "Family ID Num", data.lees);
    set("FamilyRecords", "Member Household", 1, "Family ID Num", data.smiths);
    set("FamilyRecords", "Home Phone Confidential", 1, "Family ID Num", data.whites);
    set("FamilyRecords", "resCity", QStringLiteral("fairview"), "Family ID Num", data.whites);
    PrintRequest r = request(OutputForm::Statistics);
    r.selection.statisticsFamilyData = true;
    r.choices.officesVisits.statisticsFamilyData = true;
    const ReportDocument& doc = print(r);
    const QStringList all = PageTexts(doc);
    EXPECT_TRUE(all.contains(QStringLiteral("Families with a picture")));
    // Reads the text item that follows the label.
    const auto counter = [&](const char* label) { return all.at(all.indexOf(QLatin1String(label)) + 1); };
    // Every household whose picture field is set: the files named, found or not, and an older picture.
    EXPECT_EQ(counter("Families with a picture"), QStringLiteral("3"));
    EXPECT_EQ(counter("Totals families counted for this report"), QStringLiteral("7"));
    EXPECT_EQ(counter("FAIRVIEW"), QStringLiteral("5"));  // the cities upper-cased
    EXPECT_TRUE(all.contains(QStringLiteral("Area Code Tallies...")));
    qel::test::expectGolden(QStringLiteral("printing/golden/FamilyStatistics.txt"), qel::report::dumpDocument(doc));
}

TEST_P(CommentsStatisticsDatesTest, IndividualStatistics)
{
    // "Adults" and "adults" are tallied apart, giving 2 and 1.
    setPerson(data.john, "SS Dept", QStringLiteral("Adults"));
    setPerson(data.mary, "SS Dept", QStringLiteral("adults"));
    setPerson(data.karen, "SS Dept", QStringLiteral("Adults"));
    setPerson(data.john, "Get Newsletter", 1);
    setPerson(data.mary, "Anniversary", QStringLiteral("1985-06-15"));
    setPerson(data.john, "User Date 2", QStringLiteral("2000-09-09"));
    setPerson(data.pat, "User 4", QStringLiteral("Irish"));
    data.office(data.john, QStringLiteral("Usher"));
    data.office(data.john, QStringLiteral("Elder"));
    data.db.exec(QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)"),
                 {data.mary, QStringLiteral("Piano")});
    PrintRequest r = request(OutputForm::Statistics);
    const ReportDocument& doc = print(r);
    const QStringList all = PageTexts(doc);
    const auto after = [&](const char* label) { return all.at(all.indexOf(QLatin1String(label)) + 1); };
    EXPECT_EQ(after("Adults"), QStringLiteral("2"));
    EXPECT_EQ(after("adults"), QStringLiteral("1"));
    EXPECT_EQ(after("Youth Choir"), QStringLiteral("1"));
    EXPECT_EQ(after("Choir"), QStringLiteral("2"));
    EXPECT_TRUE(all.contains(QStringLiteral("Ethnicity Tallies...")));
    EXPECT_TRUE(all.contains(QStringLiteral("Skills Tallies...")));  // every User 2 value is empty: one group
    EXPECT_TRUE(all.contains(QStringLiteral("December")));
    qel::test::expectGolden(QStringLiteral("printing/golden/IndividualStatistics.txt"), qel::report::dumpDocument(doc));
}

TEST_P(CommentsStatisticsDatesTest, StatisticsStopWhenAborted)
{
    AbortingRun aborting(data.db, 3);
    PrintRunDriver& abortable = aborting.driver;
    // Both the family and the individual statistics must report the abort and deliver no pages.
    for (bool families : {true, false}) {
        PrintRequest r = request(OutputForm::Statistics);
        r.selection.statisticsFamilyData = families;
        r.choices.officesVisits.statisticsFamilyData = families;
        const PrintOutcome outcome = abortable.BeginPrinting(r);
        EXPECT_TRUE(outcome.aborted);
        EXPECT_EQ(outcome.pages, 0) << families;
    }
}

TEST_P(CommentsStatisticsDatesTest, DatesListInEachFormatSortedByDate)
{
    setPerson(data.robert, "Birth", QStringLiteral("1950-03-15"));
    setPerson(data.susan, "Birth", QStringLiteral("1955-03-03"));
    setPerson(data.karen, "Birth", QStringLiteral("1970-11-03"));
    QString dumps;
    // Formats 0 to 3; only format 0 leaves blank dates unmasked, so it prints "--" and counts all
    // 14 names, while the others print and count only the 6 dated ones.
    for (int format = 0; format < 4; ++format) {
        PrintRequest r = request(OutputForm::Dates);
        r.selection.sort = SortChoice::Date;
        r.selection.dateColumn = QStringLiteral("Birth");
        r.choices.officesVisits.sortByDate = true;
        r.choices.officesVisits.dateFormat = DatesListFormat(format);
        r.choices.officesVisits.maskBlankDates = format != 0;
        const ReportDocument& doc = print(r);
        const QStringList all = PageTexts(doc);
        if (format == 0) {
            // From the third item on, the first five are the undated people, each followed by
            // "--".
            EXPECT_EQ(all.mid(2, 5), (QStringList{QStringLiteral("Alex Lee"), QStringLiteral("--"), QStringLiteral("Ana Garcia"),
                                                  QStringLiteral("--"), QStringLiteral("Bill White")}))
                << all.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 14")));
        } else {
            EXPECT_FALSE(all.contains(QStringLiteral("--/--")));  // masked: neither printed nor counted
            EXPECT_TRUE(all.contains(QStringLiteral("Names Printed : 6")));
        }
        dumps += QStringLiteral("format %1\n").arg(format) + qel::report::dumpDocument(doc);
    }
    // The four dumps go into one golden file, each behind a "format n" line.
    qel::test::expectGolden(QStringLiteral("printing/golden/DatesListByDate.txt"), dumps);
}

TEST_P(CommentsStatisticsDatesTest, TheOlderSetsZeroDateIsBlankInTheDatesList)
{
    // Earlier versions stored 12/30/1899 for a date left empty.
    setPerson(data.robert, "Birth", QStringLiteral("1899-12-30"));
    setPerson(data.susan, "Birth", QStringLiteral("1955-03-03"));
    for (const bool mask : {false, true}) {
        SCOPED_TRACE(mask);
        PrintRequest r = request(OutputForm::Dates, {data.robert, data.susan});
        r.selection.dateColumn = QStringLiteral("Birth");
        r.choices.officesVisits.dateFormat = DatesListFormat::FullDate;
        r.choices.officesVisits.maskBlankDates = mask;
        const QStringList all = PageTexts(print(r));
        EXPECT_FALSE(all.join(QLatin1Char('|')).contains(QStringLiteral("1899"))) << all.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("--/--/----")), !mask);
        EXPECT_TRUE(all.contains(QStringLiteral("3/3/1955")));
        EXPECT_TRUE(all.contains(mask ? QStringLiteral("Names Printed : 1") : QStringLiteral("Names Printed : 2")));
    }
}

QEL_ON_EVERY_BACKEND(CommentsStatisticsDatesTest);

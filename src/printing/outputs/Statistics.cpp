/*
 * Prints two statistics reports, one of families and one of individuals. Each report first reads
 * its whole table into a hash keyed by id; the individuals report also reads four child lists this
 * way. It then walks the run's selection, keeps the names that pass the filters, looks each one up
 * and gathers counts and value lists. An aborted run prints nothing. Otherwise a bold title block
 * of totals comes first, followed by two-column tallies that TallyGroups sorts and counts, with
 * tallyPageRule starting a new page when no line is left. The individuals report ends with month
 * tables of its dates.
 */
#include "printing/outputs/Statistics.h"

#include "core/ProgramState.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/settings/TPreferences.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <type_traits>

using namespace qel::core;

namespace qel::printing {
using qel::core::schema::IndivIdField;
using qel::db::columnText;
using qel::db::Select;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// The top margin of each report's first lines and of every page the tallies run onto.
constexpr double FirstPageTop = 0.75;

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Counts every row of the table regardless of the run's selection, for the "in file" totals.
int tableCount(qel::db::Connection& connection, const QString& table)
{
    return int(qel::db::RowSet(connection, *schema::findTable(table)).count());
}

// A label stop one inch in, of the given width, then a half-inch right-aligned count stop after
// it.
void setCountStops(ReportCanvas& canvas, double labelWidth)
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(1.0, labelWidth));
    canvas.addTab(TabStop::following(0.5, Justify::Right));
}

// The page frame and the title with today's date; bold stays on for the totals under it.
void startStatisticsPage(ReportCanvas& canvas, const QString& title, const QDate& today)
{
    // Returns to one column so the totals span the page before the tallies split it.
    canvas.setColumns(1, 0);
    canvas.setMargins(FirstPageTop, 0.65, 1.0, 0.75);
    canvas.home();
    setCountStops(canvas, 3.0);
    canvas.setBold(true);
    canvas.println(QLatin1Char('\t') + title + QStringLiteral(" as of ") + qel::text::shortDateText(today));
    canvas.println();
    canvas.println();
}

// The tallies stand in two columns from `top` down; a full page goes on at the top of the next.
void startTallyColumns(ReportCanvas& canvas, double top)
{
    // The margin keeps the first page's totals above the tallies. setLineTop moves down to top, or
    // stays lower if the totals already ran past it.
    canvas.setTopMargin(top);
    canvas.setLineTop(std::max(canvas.lineTop(), top));
    canvas.setColumns(2, 1.0);
    setCountStops(canvas, 2.0);
}

void tallyPageRule(ReportCanvas& canvas)
{
    // The top margin is reset before the new page, so a continuation page begins at FirstPageTop
    // rather than below the space kept for the totals.
    if (canvas.linesLeft() >= 1)
        return;
    canvas.setTopMargin(FirstPageTop);
    canvas.newPage();
    canvas.home();
}

void tallyLine(ReportCanvas& canvas, const QString& line = QString())
{
    tallyPageRule(canvas);
    canvas.println(line);
}

void boldLine(ReportCanvas& canvas, const QString& line)
{
    // Bold is switched off again after the line, so callers always continue in regular weight.
    canvas.setBold(true);
    tallyLine(canvas, line);
    canvas.setBold(false);
}

void printGroups(ReportCanvas& canvas, const QStringList& values)
{
    // Each group prints its value and its count on the two count stops.
    for (const auto& [value, count] : TallyGroups(values))
        tallyLine(canvas, QLatin1Char('\t') + value + QLatin1Char('\t') + QString::number(count));
}

// A family's values as the statistics read them.
struct FamilyValues {
    QString city, state, zip, homePhone;
    bool picture = false, memberHousehold = false, inDirectory = false, confidentialPhone = false;
    bool noAddress = false;
};

QHash<qint32, FamilyValues> familyValues(qel::db::Connection& connection)
{
    QHash<qint32, FamilyValues> families;
    Select s(connection, QStringLiteral("FamilyRecords"));
    for (const char* field : {"Family ID Num", "resCity", "resState", "resZip", "Home Phone", "Pic File",
                              "Member Household", "Include Family in Directory", "Home Phone Confidential", "resAddress1"})
        s.column(QLatin1String(field));
    // Reads only the length of the old picture field. COALESCE turns a null picture into 0, so the
    // test below compares against zero.
    s.expression(QStringLiteral("COALESCE(LENGTH(%1), 0)").arg(s.sql(QStringLiteral("Family Picture"))),
                 QStringLiteral("Family Picture Bytes"), qel::db::FieldType::Int32);
    QSqlQuery q = s.exec();
    // Result columns are looked up by name once, before the row loop.
    const int familyId = qel::db::resultColumn(q, QStringLiteral("Family ID Num"));
    const int city = qel::db::resultColumn(q, QStringLiteral("resCity"));
    const int state = qel::db::resultColumn(q, QStringLiteral("resState"));
    const int zip = qel::db::resultColumn(q, QStringLiteral("resZip"));
    const int homePhone = qel::db::resultColumn(q, QStringLiteral("Home Phone"));
    const int picFile = qel::db::resultColumn(q, QStringLiteral("Pic File"));
    const int pictureBytes = qel::db::resultColumn(q, QStringLiteral("Family Picture Bytes"));
    const int memberHousehold = qel::db::resultColumn(q, QStringLiteral("Member Household"));
    const int inDirectory = qel::db::resultColumn(q, QStringLiteral("Include Family in Directory"));
    const int confidentialPhone = qel::db::resultColumn(q, QStringLiteral("Home Phone Confidential"));
    const int address = qel::db::resultColumn(q, QStringLiteral("resAddress1"));
    while (q.next()) {
        FamilyValues f;
        f.city = columnText(q, city);
        f.state = columnText(q, state);
        f.zip = columnText(q, zip);
        f.homePhone = columnText(q, homePhone);
        // A household with a picture is one whose "Pic File" names one, or whose older picture
        // field holds one, whether or not the file is there.
        f.picture = !columnText(q, picFile).isEmpty() || q.value(pictureBytes).toLongLong() > 0;
        f.memberHousehold = q.value(memberHousehold).toBool();
        f.inDirectory = q.value(inDirectory).toBool();
        f.confidentialPhone = q.value(confidentialPhone).toBool();
        f.noAddress = columnText(q, address).isEmpty();
        // Keyed by family id; QHash::insert replaces an earlier row with the same id.
        families.insert(q.value(familyId).toInt(), f);
    }
    return families;
}

// The person fields the statistics tally, in the order of their tallies.
const char* const TalliedFields[] = {"Membership Status", "SS Dept",       "Affiliation", "User 3",        "User 4",
                                     "Marital Status",    "Family Status", "Gender",      "Joining Method"};
// Booleans, each counted as how many counted people have it set, in the order of flagLabels below.
const char* const CountedFlags[] = {"Get Newsletter", "Include in Directory", "Regular Attender"};
// Dates counted by month. The first five fill the first month table; the last four fill the
// second, under the user-date captions.
const char* const MonthDates[] = {"Birth",       "Anniversary", "Baptism",     "Joining",    "Last Visit",
                                  "User Date 1", "User Date 2", "User Date 3", "User Date 4"};

// One person's values; each array runs parallel to its field list, so fields[i] belongs to
// TalliedFields[i], and likewise for the others.
struct PersonValues {
    std::array<QString, std::size(TalliedFields)> fields;
    std::array<bool, std::size(CountedFlags)> flags{};
    std::array<QDate, std::size(MonthDates)> dates;
};

QHash<qint32, PersonValues> personValues(qel::db::Connection& connection)
{
    Select s(connection, QStringLiteral("Individuals"));
    s.column(IndivIdField);
    for (const char* field : TalliedFields)
        s.column(QLatin1String(field));
    for (const char* field : CountedFlags)
        s.column(QLatin1String(field));
    for (const char* field : MonthDates)
        s.column(QLatin1String(field));
    QSqlQuery q = s.exec();
    // Where each list's fields sit in the result, in the list's order.
    const auto columnsOf = [&q](const auto& fields) {
        // The array's length comes from the C array type of the list passed in, so it always
        // equals that list's element count.
        std::array<int, std::extent_v<std::remove_reference_t<decltype(fields)>>> columns{};
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] = qel::db::resultColumn(q, QLatin1String(fields[i]));
        return columns;
    };
    const int indivId = qel::db::resultColumn(q, IndivIdField);
    const auto talliedColumns = columnsOf(TalliedFields);
    const auto flagColumns = columnsOf(CountedFlags);
    const auto dateColumns = columnsOf(MonthDates);
    QHash<qint32, PersonValues> people;
    while (q.next()) {
        PersonValues p;
        for (size_t i = 0; i < p.fields.size(); ++i)
            p.fields[i] = columnText(q, talliedColumns[i]);
        for (size_t i = 0; i < p.flags.size(); ++i)
            p.flags[i] = q.value(flagColumns[i]).toBool();
        for (size_t i = 0; i < p.dates.size(); ++i)
            p.dates[i] = StoredDate(q.value(dateColumns[i]));
        // Keyed by person id; a repeated id keeps its last row.
        people.insert(q.value(indivId).toInt(), p);
    }
    return people;
}

// The items of a child list of every person, read at once.
QHash<qint32, QStringList> childItems(qel::db::Connection& connection, const char* table, const char* field)
{
    QHash<qint32, QStringList> items;
    Select s(connection, QLatin1String(table));
    s.column(IndivIdField).column(QLatin1String(field));
    QSqlQuery q = s.exec();
    const int indivId = qel::db::resultColumn(q, IndivIdField);
    const int item = qel::db::resultColumn(q, QLatin1String(field));
    // A person with several rows gets each item appended in result order. A person with none has
    // no entry, which value() later turns into an empty list.
    while (q.next())
        items[q.value(indivId).toInt()] << columnText(q, item);
    return items;
}

void collectionProgress(PrintRunContext& run)
{
    run.RowScanned(30);
    // Shows the run's scanned-record count in the progress display.
    run.display().setCountText(QStringLiteral("  %1").arg(run.RecordsScanned));
}

} // namespace

QList<std::pair<QString, int>> TallyGroups(QStringList values)
{
    // Case-insensitive order, with exact order breaking ties, so "B" and "b" sit together but
    // still form separate groups: "b", "", "B", "" sorts to "", "", "B", "b".
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QList<std::pair<QString, int>> groups;
    // Identical values are neighbours after the sort, so each run of them becomes one group.
    for (const QString& value : values) {
        if (groups.isEmpty() || groups.back().first != value)
            groups.append({value, 0});
        ++groups.back().second;
    }
    // Empty values drop out unless they form the only group. "", "", "B", "b" gives B 1 and b 1,
    // while a list of blanks alone keeps one blank group with its count.
    if (groups.size() > 1 || (!groups.isEmpty() && !groups.front().first.isEmpty()))
        groups.removeIf([](const std::pair<QString, int>& group) { return group.first.isEmpty(); });
    return groups;
}

void PrintTally(PrintRunContext& run, const QString& title, const QStringList& values)
{
    // An empty list prints nothing, not even its title.
    if (values.isEmpty())
        return;
    ReportCanvas& canvas = run.canvas();
    // Two blank lines, the bold title and a blank line all go through tallyLine, so any of them
    // can move the tally onto a new page.
    tallyLine(canvas);
    tallyLine(canvas);
    boldLine(canvas, QLatin1Char('\t') + title);
    tallyLine(canvas);
    printGroups(canvas, values);
}

void CountDateMonth(MonthTable& table, const QDate& date)
{
    // Invalid dates are skipped; months 1 to 12 map to indexes 0 to 11.
    if (date.isValid())
        ++table[size_t(date.month() - 1)];
}

void PrintFamilyStatistics(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const QHash<qint32, FamilyValues> families = familyValues(run.connection());
    QStringList cities, states, zips, areaCodes;
    int counted = 0, members = 0, pictures = 0, inDirectory = 0, confidential = 0, noAddress = 0;
    run.ResetNamesPrinted();
    for (run.First(); run.Continues(); run.Next()) {
        // Progress updates for every scanned row, before the filter.
        collectionProgress(run);
        if (!run.NamePassesFilters())
            continue;
        // A name whose family id has no FamilyRecords row still adds to counted, but it adds to no
        // tally.
        ++counted;
        const auto family = families.constFind(run.RowInt(QStringLiteral("Family ID Num")));
        if (family == families.constEnd())
            continue;
        // Upper-casing merges cities and states typed in different case. Zips keep their first
        // five characters, so ZIP+4 entries join their five-digit group.
        cities << family->city.toUpper();
        states << family->state.toUpper();
        zips << family->zip.left(5);
        // Only a phone of exactly 12 characters, the "555-123-4567" form, gives an area code.
        if (family->homePhone.size() == 12)
            areaCodes << family->homePhone.left(3);
        // Each bool adds 0 or 1.
        pictures += family->picture;
        members += family->memberHousehold;
        inDirectory += family->inDirectory;
        confidential += family->confidentialPhone;
        noAddress += family->noAddress;
    }
    // Counts of part of the selection would mislead: an aborted run prints none.
    if (!run.StillRunning())
        return;
    // The number of passing names becomes the run's printed count.
    run.NamesPrinted = counted;

    startStatisticsPage(canvas, QStringLiteral("Family Data Statistics"), run.choices().today);
    canvas.println(QStringLiteral("\tTotal number of families in file\t%1").arg(tableCount(run.connection(), QStringLiteral("FamilyRecords"))));
    canvas.println();
    canvas.println();
    canvas.println(QStringLiteral("\tTotals families counted for this report\t%1").arg(counted));
    // The bold that startStatisticsPage left on covers both totals; the counters below print in
    // regular weight.
    canvas.setBold(false);
    const std::pair<const char*, int> counters[] = {{"Families that are member households", members},
                                                    {"Families with a picture", pictures},
                                                    {"Families without addresses", noAddress},
                                                    {"Families marked for directory", inDirectory},
                                                    {"Families with confidential home phone", confidential}};
    for (const auto& [label, count] : counters)
        canvas.println(QStringLiteral("\t%1\t%2").arg(QLatin1String(label)).arg(count));

    // Tallies start 3.5 inches down, below the totals, and print in the order of this array.
    startTallyColumns(canvas, 3.5);
    const std::pair<const char*, const QStringList*> tallies[] = {
        {"City", &cities}, {"State", &states}, {"Zip", &zips}, {"Area Code", &areaCodes}};
    bool first = true;
    for (const auto& [title, values] : tallies) {
        // One blank line separates consecutive tallies, with none before the first.
        if (!first)
            tallyLine(canvas);
        first = false;
        boldLine(canvas, QStringLiteral("\t%1 Tallies...").arg(QLatin1String(title)));
        tallyLine(canvas);
        printGroups(canvas, *values);
    }
    canvas.setColumns(1, 0);
    run.ProgressToEnd();
}

void PrintIndividualStatistics(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    qel::db::Connection& connection = run.connection();
    const QHash<qint32, PersonValues> people = personValues(connection);
    // This order matches childLists and the Office, Talents, User 1 and User 2 titles below.
    const QHash<qint32, QStringList> children[] = {
        childItems(connection, "Offices", "Office"), childItems(connection, "Talents", "Talent"),
        childItems(connection, "User1", "User 1 Item"), childItems(connection, "User2", "User 2 Item")};
    std::array<QStringList, std::size(TalliedFields)> fieldLists;
    std::array<QStringList, std::size(children)> childLists;
    std::array<int, std::size(CountedFlags)> flagCounts{};
    std::array<MonthTable, std::size(MonthDates)> months{};
    int counted = 0;
    run.ResetNamesPrinted();
    for (run.First(); run.Continues(); run.Next()) {
        // Unlike the family report, progress updates only for names that pass the filters.
        if (!run.NamePassesFilters())
            continue;
        collectionProgress(run);
        ++counted;
        const qint32 id = run.RowInt(IndivIdField);
        const auto person = people.constFind(id);
        if (person == people.constEnd())
            continue;
        // Every person found adds one value to each field list, an empty field included;
        // TallyGroups later drops empty values unless every value is empty.
        for (size_t i = 0; i < fieldLists.size(); ++i)
            fieldLists[i] << person->fields[i];
        for (size_t i = 0; i < flagCounts.size(); ++i)
            flagCounts[i] += person->flags[i];
        for (size_t i = 0; i < months.size(); ++i)
            CountDateMonth(months[i], person->dates[i]);
        // A person without items adds an empty value, which the tally leaves out.
        for (size_t i = 0; i < childLists.size(); ++i) {
            // value() gives an empty list for a person with no child rows.
            const QStringList items = children[i].value(id);
            childLists[i] << (items.isEmpty() ? QStringList{QString()} : items);
        }
    }
    if (!run.StillRunning())
        return;
    run.NamesPrinted = counted;

    startStatisticsPage(canvas, QStringLiteral("Individuals Statistics"), run.choices().today);
    canvas.println(QStringLiteral("\tTotal number of individuals in file\t%1").arg(tableCount(connection, QStringLiteral("Individuals"))));
    canvas.println(QStringLiteral("\tTotals names counted for this report\t%1").arg(counted));
    canvas.setBold(false);
    canvas.println();
    const char* const flagLabels[] = {"Names getting Newsletter", "Names included in the directory", "Regular attenders"};
    for (size_t i = 0; i < flagCounts.size(); ++i)
        canvas.println(QStringLiteral("\t%1\t%2").arg(QLatin1String(flagLabels[i])).arg(flagCounts[i]));

    startTallyColumns(canvas, 2.72);
    // Membership prints directly rather than through PrintTally, so no blank lines come above its
    // title.
    boldLine(canvas, QStringLiteral("\tMembership Status Tallies..."));
    tallyLine(canvas);
    printGroups(canvas, fieldLists[0]);
    const auto caption = [](int field) { return Program().GlobalPreferences.UserFieldCaptions(field) + QStringLiteral(" Tallies..."); };
    // The fieldLists indexes follow TalliedFields (1 is SS Dept, 8 is Joining Method), and the
    // childLists indexes follow children. User 3 and User 4 come from person fields, while User 1
    // and User 2 come from child lists.
    const std::pair<QString, const QStringList*> tallies[] = {
        {QStringLiteral("SS Class/Division Tallies..."), &fieldLists[1]},
        {QStringLiteral("Affiliation Tallies..."), &fieldLists[2]},
        {QStringLiteral("Office Tallies..."), &childLists[0]},
        {QStringLiteral("Talents Tallies..."), &childLists[1]},
        {caption(TPreferences::ufUser1), &childLists[2]},
        {caption(TPreferences::ufUser2), &childLists[3]},
        {caption(TPreferences::ufUser3), &fieldLists[3]},
        {caption(TPreferences::ufUser4), &fieldLists[4]},
        {QStringLiteral("Marital Status Tallies..."), &fieldLists[5]},
        {QStringLiteral("Family Status Tallies..."), &fieldLists[6]},
        {QStringLiteral("Gender Tallies..."), &fieldLists[7]},
        {QStringLiteral("Joining Method Tallies..."), &fieldLists[8]},
    };
    // PrintTally skips a list only when no counted person was found in people, since each person
    // found adds a value to every list.
    for (const auto& [title, values] : tallies)
        PrintTally(run, title, *values);

    // The month tables take the whole width: below the tallies when they are still in the first
    // column and leave room, else on a new page.
    const bool newPage = canvas.column() > 0 || canvas.linesLeft() < 38;
    canvas.setColumns(1, 0);
    // The margin is reset before any new page, so that page starts at FirstPageTop.
    canvas.setTopMargin(FirstPageTop);
    if (newPage) {
        canvas.newPage();
        canvas.home();
    }
    canvas.clearTabs();
    // A month-name stop at 0.65 inches, then five 1.2-inch right-aligned count stops; the second
    // table uses only four of them.
    canvas.addTab(TabStop::at(0.65, 0.75));
    for (int i = 0; i < 5; ++i)
        canvas.addTab(TabStop::following(1.2, Justify::Right));
    // Prints one row per month, with a count from each table firstTable to
    // firstTable+tableCount-1. A blank line follows each month number listed in gapsAfter, so {3,
    // 6, 9, 12} spaces out the quarters.
    const auto monthRows = [&](size_t firstTable, size_t tableCount, std::initializer_list<int> gapsAfter) {
        for (int month = 0; month < 12; ++month) {
            QString line = QLatin1Char('\t') + QLatin1String(MonthNames[month]);
            for (size_t t = firstTable; t < firstTable + tableCount; ++t)
                line += QLatin1Char('\t') + QString::number(months[t][size_t(month)]);
            canvas.println(line);
            if (std::find(gapsAfter.begin(), gapsAfter.end(), month + 1) != gapsAfter.end())
                canvas.println();
        }
    };
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tDate Tallies..."));
    canvas.println();
    canvas.println(QStringLiteral("\t\tBirth\tAnniv\tBapt\tJoin\tLastVis"));
    canvas.println();
    canvas.setBold(false);
    // Tables 0 to 4 are Birth, Anniversary, Baptism, Joining and Last Visit, matching the header
    // above.
    monthRows(0, 5, {3, 6, 9, 12});
    canvas.println();
    canvas.setBold(true);
    QString captions = QStringLiteral("\t");
    // Walks the caption ids from ufUserDate1 to ufUserDate4; the leading tab skips the month-name
    // column.
    for (int field = TPreferences::ufUserDate1; field <= TPreferences::ufUserDate4; ++field)
        captions += QLatin1Char('\t') + Program().GlobalPreferences.UserFieldCaptions(field);
    canvas.println(captions);
    canvas.println();
    canvas.setBold(false);
    // Tables 5 to 8 hold the user dates, with gaps only after March, June and September.
    monthRows(5, 4, {3, 6, 9});
    run.ProgressToEnd();
}

} // namespace qel::printing

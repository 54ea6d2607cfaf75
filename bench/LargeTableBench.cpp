// The dataset layer on large tables, each task beside the plain statement that does the same on
// the same SQLite file: a 500,000-row attendance-like table and a 50,000-person table. Opening on
// an index, switching index, setting a range, typing searches, scrolling one screen, a jump to a
// row by its number, a post that moves its row in the index; a loop that looks up the spouses of
// 2,000 couples the way the contribution statements do (switch the people table to its id order,
// find, switch back) once the first lookup has read the keys, and that first lookup alone; and
// the resident memory that opening the large table on an index takes. Prints layer/plain ratios.
#include <benchmark/benchmark.h>

#include "BenchSize.h"
#include "RunTimesReporter.h"
#include "SyllableNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace qel::db;

namespace {

const int kAttendance = BenchSize(500000);
const int kPeople = BenchSize(50000);
const int kCouples = BenchSize(2000);
constexpr int kScreen = 40;

const QString kByPerson = QStringLiteral("INDIV ID NUM ORDER");
const QString kByDate = QStringLiteral("ATTENDANCE DATE ORDER");
const QString kByService = QStringLiteral("SERVICE ORDER");
const QString kByName = QStringLiteral("LAST NAME AND GOES BY ORDER");
const QString kById = QStringLiteral("INDIV ID ORDER");

TableDef attendanceDef()
{
    TableDef t;
    t.name = QStringLiteral("Attendance");
    t.fields = {
        {QStringLiteral("Att ID Num"), FieldType::AutoInc},
        {QStringLiteral("Indiv ID Num"), FieldType::Int32},
        {QStringLiteral("Attendance Date"), FieldType::Date},
        {QStringLiteral("Service"), FieldType::Text, 10},
        {QStringLiteral("Present"), FieldType::Logical},
    };
    t.indexes = {
        {kByPerson, {QStringLiteral("Indiv ID Num"), QStringLiteral("Attendance Date")}},
        {kByDate, {QStringLiteral("Attendance Date"), QStringLiteral("Indiv ID Num")}},
        {kByService, {QStringLiteral("Service"), QStringLiteral("Attendance Date")}},
    };
    return t;
}

TableDef peopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Family ID Num"), FieldType::Int32},
        {QStringLiteral("Last Name"), FieldType::Text, 25},
        {QStringLiteral("Goes By"), FieldType::Text, 15},
        {QStringLiteral("Spouse ID Num"), FieldType::Int32},
    };
    t.indexes = {
        {kByName, {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
        {kById, {QStringLiteral("Indiv ID Num")}},
    };
    return t;
}

QString dateOf(int week)
{
    return QDate(2000, 1, 2).addDays(7 * week).toString(Qt::ISODate);
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Fixture {
    QTemporaryDir dir;
    Connection connection;
    std::vector<QString> prefixes;

    Fixture()
    {
        connection.openSqlite(dir.filePath(QStringLiteral("QEL2009.ADD")));
        connection.createTable(attendanceDef());
        connection.createTable(peopleDef());
        Transaction work(connection);
        BulkAppend people(connection, peopleDef(),
                          {QStringLiteral("Family ID Num"), QStringLiteral("Last Name"), QStringLiteral("Goes By"),
                           QStringLiteral("Spouse ID Num")});
        for (int i = 0; i < kPeople; ++i) {
            // People 1 and 2, 3 and 4, ... of the first 2 * kCouples are couples.
            const int id = i + 1;
            const QVariant spouse = id <= 2 * kCouples ? QVariant(id % 2 ? id + 1 : id - 1) : QVariant();
            people.append({i / 3, syllableName(i * 7919 % 8000), syllableName(i % 97), spouse});
        }
        people.finish();
        BulkAppend attendance(connection, attendanceDef(),
                              {QStringLiteral("Indiv ID Num"), QStringLiteral("Attendance Date"), QStringLiteral("Service"),
                               QStringLiteral("Present")});
        for (int i = 0; i < kAttendance; ++i)
            attendance.append({1 + i % kPeople, dateOf(i / kPeople * 5 + i % 5), syllableName(i % 13), i % 3 != 0});
        attendance.finish();
        work.commit();
        connection.exec(QStringLiteral("ANALYZE"));
        for (int i = 0; i < 200; ++i)
            prefixes.push_back(syllableName(i * 37 % 8000).left(1 + i % 6));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The attendance table open on an index.
std::unique_ptr<Table> openAttendance(const QString& index)
{
    auto t = std::make_unique<Table>(fixture().connection, attendanceDef());
    t->setIndexName(index);
    t->open();
    return t;
}

// The first screen of rows in an order, as a grid asks for them, and the row count.
void plainScreen(Connection& c, const QString& where, const QString& order, const QVariantList& values = {})
{
    QSqlQuery count = c.exec(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\" WHERE ") + where, values);
    count.next();
    QSqlQuery rows = c.exec(QStringLiteral("SELECT rowid, * FROM \"Attendance\" WHERE ") + where + QStringLiteral(" ORDER BY ")
                                + order + QStringLiteral(" LIMIT 40"),
                            values);
    while (rows.next())
        benchmark::DoNotOptimize(rows.value(2));
}

const QString kPersonOrder = QStringLiteral("\"Indiv ID Num\", \"Attendance Date\", rowid");
const QString kDateOrder = QStringLiteral("\"Attendance Date\", \"Indiv ID Num\", rowid");
const QString kServiceOrder = QStringLiteral("\"Service\" COLLATE QEL_FOLD, \"Attendance Date\", rowid");

void Table_OpenOnIndex(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(openAttendance(kByPerson)->value(QStringLiteral("Attendance Date")));
}

void Plain_OpenOnIndex(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        plainScreen(f.connection, QStringLiteral("1 = 1"), kPersonOrder);
}

void Table_SwitchIndex(benchmark::State& state)
{
    const auto t = openAttendance(kByPerson);
    const QString orders[] = {kByDate, kByService, kByPerson}; // three: no order is kept from the switch before
    int i = 0;
    for (auto _ : state) {
        t->setIndexName(orders[i++ % 3]);
        benchmark::DoNotOptimize(t->value(QStringLiteral("Attendance Date")));
    }
}

void Plain_SwitchIndex(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString orders[] = {kDateOrder, kServiceOrder, kPersonOrder};
    int i = 0;
    for (auto _ : state)
        plainScreen(f.connection, QStringLiteral("1 = 1"), orders[i++ % 3]);
}

void Table_SetRange(benchmark::State& state)
{
    const auto t = openAttendance(kByPerson);
    int person = 1;
    for (auto _ : state) {
        person = person * 7 % kPeople + 1;
        t->setRange({person}, {person});
        benchmark::DoNotOptimize(t->value(QStringLiteral("Attendance Date")));
    }
}

void Plain_SetRange(benchmark::State& state)
{
    Fixture& f = fixture();
    int person = 1;
    for (auto _ : state) {
        person = person * 7 % kPeople + 1;
        plainScreen(f.connection, QStringLiteral("\"Indiv ID Num\" = ?"), kPersonOrder, {person});
    }
}

void Table_FindNearest(benchmark::State& state)
{
    Fixture& f = fixture();
    Table t(f.connection, peopleDef());
    t.setIndexName(kByName);
    t.open();
    for (auto _ : state)
        for (const QString& prefix : f.prefixes) {
            t.findNearest({prefix});
            benchmark::DoNotOptimize(t.value(QStringLiteral("Last Name")));
        }
}

void Plain_FindNearest(benchmark::State& state)
{
    Fixture& f = fixture();
    QSqlQuery q(f.connection.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT rowid, * FROM \"People\" WHERE \"Last Name\" COLLATE QEL_FOLD >= ? ORDER BY "
                             "\"Last Name\" COLLATE QEL_FOLD, \"Goes By\" COLLATE QEL_FOLD, rowid LIMIT 1"));
    for (auto _ : state)
        for (const QString& prefix : f.prefixes) {
            q.addBindValue(prefix);
            q.exec();
            if (q.next())
                benchmark::DoNotOptimize(q.value(3));
            q.finish();
        }
}

// Scrolling on screen by screen from where the cursor stands, as a grid does; every 50 screens a
// jump elsewhere, outside the timing (jumps are timed on their own below).
constexpr int kScreensPerJump = 50;

int nextJump(int at)
{
    return (at + 7919 * kScreen) % (kAttendance - (kScreensPerJump + 1) * kScreen);
}

void Table_ScrollScreen(benchmark::State& state)
{
    const auto t = openAttendance(kByDate);
    int at = 0;
    int screens = 0;
    for (auto _ : state) {
        if (screens++ % kScreensPerJump == 0) {
            state.PauseTiming();
            at = nextJump(at);
            t->moveTo(at);
            benchmark::DoNotOptimize(t->value(QStringLiteral("Service")));
            state.ResumeTiming();
        }
        for (int i = 0; i < kScreen; ++i) {
            benchmark::DoNotOptimize(t->value(QStringLiteral("Service")));
            t->next();
        }
    }
}

void Plain_ScrollScreen(benchmark::State& state)
{
    Fixture& f = fixture();
    // The cheapest way a plain program scrolls: by keyset from the last row it showed.
    QSqlQuery q(f.connection.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT rowid, * FROM \"Attendance\" WHERE (\"Attendance Date\", \"Indiv ID Num\", rowid) > (?, ?, ?) "
                             "ORDER BY ") + kDateOrder + QStringLiteral(" LIMIT 40"));
    QVariant date, person, rowid;
    int at = 0;
    int screens = 0;
    for (auto _ : state) {
        if (screens++ % kScreensPerJump == 0) {
            state.PauseTiming();
            at = nextJump(at);
            QSqlQuery start = f.connection.exec(QStringLiteral("SELECT \"Attendance Date\", \"Indiv ID Num\", rowid FROM \"Attendance\" "
                                                               "ORDER BY ") + kDateOrder + QStringLiteral(" LIMIT 1 OFFSET %1").arg(at));
            start.next();
            date = start.value(0);
            person = start.value(1);
            rowid = start.value(2);
            state.ResumeTiming();
        }
        q.addBindValue(date);
        q.addBindValue(person);
        q.addBindValue(rowid);
        q.exec();
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(4));
            rowid = q.value(0);
            person = q.value(2);
            date = q.value(3);
        }
        q.finish();
    }
}

// A jump to a row by its number (a grid's scroll bar dragged far): the engine counts its way there.
void Table_JumpToRow(benchmark::State& state)
{
    const auto t = openAttendance(kByDate);
    int at = 0;
    for (auto _ : state) {
        at = nextJump(at);
        t->moveTo(at);
        benchmark::DoNotOptimize(t->value(QStringLiteral("Service")));
    }
}

void Plain_JumpToRow(benchmark::State& state)
{
    Fixture& f = fixture();
    QSqlQuery q(f.connection.database());
    q.setForwardOnly(true);
    // Skipped along the index alone, then the one row read.
    q.prepare(QStringLiteral("SELECT rowid, * FROM \"Attendance\" WHERE rowid = (SELECT rowid FROM \"Attendance\" ORDER BY ")
              + kDateOrder + QStringLiteral(" LIMIT 1 OFFSET ?)"));
    int at = 0;
    for (auto _ : state) {
        at = nextJump(at);
        q.addBindValue(at);
        q.exec();
        if (q.next())
            benchmark::DoNotOptimize(q.value(4));
        q.finish();
    }
}

// Editing a row's date so that it moves in the date order; finding the row is not timed.
void Table_PostMovingRow(benchmark::State& state)
{
    const auto t = openAttendance(kByDate);
    int week = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t->moveTo((week * 7919) % kAttendance);
        benchmark::DoNotOptimize(t->value(QStringLiteral("Attendance Date"))); // shown before it is edited
        state.ResumeTiming();
        t->edit();
        t->fieldByName(QStringLiteral("Attendance Date")).setString(dateOf(week++ % 500));
        t->post();
    }
}

void Plain_PostMovingRow(benchmark::State& state)
{
    Fixture& f = fixture();
    // The same row found the same way as the table does it, untimed: the skip along the index
    // leaves the engine's page cache as the table's jump leaves it for its post.
    QSqlQuery find(f.connection.database());
    find.setForwardOnly(true);
    find.prepare(QStringLiteral("SELECT rowid, * FROM \"Attendance\" ORDER BY ") + kDateOrder + QStringLiteral(" LIMIT 1 OFFSET ?"));
    QSqlQuery update(f.connection.database());
    update.prepare(QStringLiteral("UPDATE \"Attendance\" SET \"Attendance Date\" = ? WHERE rowid = ?"));
    int week = 0;
    for (auto _ : state) {
        state.PauseTiming();
        find.addBindValue((week * 7919) % kAttendance);
        find.exec();
        find.next();
        const QVariant rowid = find.value(0);
        find.finish();
        state.ResumeTiming();
        update.addBindValue(dateOf(week++ % 500));
        update.addBindValue(rowid);
        update.exec();
    }
}

// One spouse looked up as the statements do it: switch the people table to its id order, find,
// switch back.
void lookUpSpouse(Table& people, int id)
{
    people.setIndexName(kById);
    people.findKey({id + 1});
    benchmark::DoNotOptimize(people.value(QStringLiteral("Goes By")));
    people.setIndexName(kByName);
}

std::unique_ptr<Table> openPeople()
{
    auto people = std::make_unique<Table>(fixture().connection, peopleDef());
    people->setIndexName(kByName);
    people->open();
    return people;
}

// The first lookup after the table opens reads the keys of both orders, once, as a window's first
// display does; timed on its own.
void Table_FirstSpouseLookup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto people = openPeople();
        state.ResumeTiming();
        lookUpSpouse(*people, 1);
    }
}

// What the user pays a lookup once the window shows: the keys are read by a first lookup, untimed,
// of someone outside the couples. Each couple once, as a statement run meets them.
void Table_SpouseLookups(benchmark::State& state)
{
    const auto people = openPeople();
    lookUpSpouse(*people, 2 * kCouples + 1);
    for (auto _ : state)
        for (int id = 1; id <= 2 * kCouples; id += 2)
            lookUpSpouse(*people, id);
}

void Plain_SpouseLookups(benchmark::State& state)
{
    Fixture& f = fixture();
    QSqlQuery q(f.connection.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT rowid, * FROM \"People\" WHERE \"Indiv ID Num\" = ?"));
    for (auto _ : state)
        for (int id = 1; id <= 2 * kCouples; id += 2) {
            q.addBindValue(id + 1);
            q.exec();
            if (q.next())
                benchmark::DoNotOptimize(q.value(4));
            q.finish();
        }
}

// Measured before any benchmark runs, so that no freed memory is counted as reused.
double openedMb = 0;

void measureOpening()
{
    fixture();
    const double before = residentMb();
    const auto t = openAttendance(kByPerson);
    openedMb = residentMb() - before;
}

class LargeTableReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nlayer / plain Qt SQL (same SQLite file; %d attendance rows, %d people):\n", kAttendance, kPeople);
        for (const auto& [name, time] : times_) {
            if (name.rfind("Table_", 0) != 0)
                continue;
            const auto plain = times_.find("Plain_" + name.substr(6));
            if (plain != times_.end() && plain->second > 0)
                std::printf("  %-16s %10.2fx  (%.3f ms vs %.3f ms)\n", name.substr(6).c_str(), time / plain->second, time,
                            plain->second);
        }
        const auto lookups = times_.find("Table_SpouseLookups/iterations:1");
        const auto plainLookups = times_.find("Plain_SpouseLookups/iterations:1");
        const auto first = times_.find("Table_FirstSpouseLookup");
        if (lookups != times_.end() && plainLookups != times_.end() && first != times_.end())
            std::printf("  a spouse lookup: %.1f us vs %.1f us; the first after opening, which reads both orders' "
                        "keys: %.1f ms\n",
                        1000 * lookups->second / kCouples, 1000 * plainLookups->second / kCouples, first->second);
        std::printf("  resident memory for the %d-row table open on an index: +%.1f MB\n", kAttendance, openedMb);
    }
};

} // namespace

BENCHMARK(Table_OpenOnIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_OpenOnIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_SwitchIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_SwitchIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_SetRange)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_SetRange)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_FindNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_FindNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_ScrollScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_ScrollScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_JumpToRow)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_JumpToRow)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_PostMovingRow)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_PostMovingRow)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_FirstSpouseLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(Table_SpouseLookups)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Plain_SpouseLookups)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    measureOpening();
    LargeTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

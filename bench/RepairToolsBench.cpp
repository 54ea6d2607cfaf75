// The clean-up and repair tools on the 10,000-family sample set (some 325,000 attendance rows),
// with 5,000 duplicate and 5,000 orphaned attendance rows added: counting and removing them as the
// tools do, beside the plain statements a developer would write by hand on the same SQLite file.
// Each removal runs inside a transaction that is rolled back, so every run finds the same rows.
// Also moving a giver of 500 contributions (1,000 splits, 5 pledges) to another person and back.
// Prints tool/plain per operation and the time of one move.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "attendance/utilities/AttendanceRepairs.h"
#include "contributions/utilities/ContribRepairs.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"

#include <QSqlQuery>

#include <cstdio>

using namespace qel::contributions;
using namespace qel::attendance;

namespace {

// kGifts is the number of contributions given to one person. Each one gets two splits, so 500
// gives 1,000.
const int kFamilies = BenchSize(10000);
const int kGifts = BenchSize(500);

// A row counts as a duplicate when an earlier row, one with a lower Att ID Num, has the same
// person, date and event. For rows 7, 9 and 12 sharing one key, 9 and 12 are counted and 7 is
// kept.
const QString kPlainCountDuplicates = QStringLiteral(
    "SELECT COUNT(*) FROM \"Attendance\" WHERE \"Att ID Num\" NOT IN (SELECT MIN(\"Att ID Num\") FROM \"Attendance\" "
    "GROUP BY \"Indiv ID Num\", \"Event Date\", \"Event\")");
const QString kPlainRemoveDuplicates = QStringLiteral(
    "DELETE FROM \"Attendance\" WHERE \"Att ID Num\" NOT IN (SELECT MIN(\"Att ID Num\") FROM \"Attendance\" "
    "GROUP BY \"Indiv ID Num\", \"Event Date\", \"Event\")");
// An orphan is an attendance row whose person id is not in Individuals.
const QString kPlainCountOrphans = QStringLiteral(
    "SELECT COUNT(*) FROM \"Attendance\" WHERE \"Indiv ID Num\" NOT IN (SELECT \"Indiv ID Num\" FROM \"Individuals\")");
const QString kPlainRemoveOrphans = QStringLiteral(
    "DELETE FROM \"Attendance\" WHERE \"Indiv ID Num\" NOT IN (SELECT \"Indiv ID Num\" FROM \"Individuals\")");

// Built once, on the first call to sample(). Every added row goes in inside one transaction,
// committed at the end.
struct SampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    int people = 0;
    int attendance = 0;
    qint32 giver = 0;
    qint32 giverFamily = 0;
    qint32 other = 0;
    qint32 otherFamily = 0;

    SampleSet()
    {
        people = FillSampleSet(set, kFamilies);
        connection.openSqlite(set.dictionaryPath());
        set.makeCurrent();
        qel::db::Transaction work(connection);
        // These copies take fresh ids, so each one is a later duplicate of a row that already
        // exists.
        connection.exec(QStringLiteral(
            "INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") SELECT \"Indiv ID Num\", "
            "\"Event Date\", \"Event\" FROM \"Attendance\" ORDER BY \"Att ID Num\" LIMIT 5000"));
        // Shifting the person id by 1,000,000 points the new rows at people the set has no record
        // of. Because the person is part of the duplicate key, it also keeps them from duplicating
        // the rows they were copied from.
        connection.exec(QStringLiteral(
            "INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") SELECT \"Indiv ID Num\" + 1000000, "
            "\"Event Date\", \"Event\" FROM \"Attendance\" ORDER BY \"Att ID Num\" DESC LIMIT 5000"));
        // OFFSET is zero-based, so person(100, …) takes the 101st person in id order, and
        // person(200, …) the 201st.
        const auto person = [this](int nth, qint32& id, qint32& family) {
            QSqlQuery row = connection.exec(QStringLiteral("SELECT \"Indiv ID Num\", \"Family ID Num\" FROM "
                                                           "\"Individuals\" ORDER BY \"Indiv ID Num\" LIMIT 1 OFFSET ?"),
                                            {nth});
            row.next();
            id = row.value(0).toInt();
            family = row.value(1).toInt();
        };
        person(100, giver, giverFamily);
        person(200, other, otherFamily);
        // After each gift is inserted, its id is read back as the largest Con ID Num so that its
        // two splits of 100000 can point at it.
        for (int i = 0; i < kGifts; ++i) {
            connection.exec(QStringLiteral("INSERT INTO \"ContribRecords\" (\"Indiv ID Num\", \"Family ID Num\", "
                                           "\"Deposit\", \"Con Date\") VALUES (?, ?, 'BENCH', '2009-06-07')"),
                            {giver, giverFamily});
            const qint64 gift = connection.scalar(QStringLiteral("SELECT MAX(\"Con ID Num\") FROM \"ContribRecords\"")).toLongLong();
            for (const char* account : {"Tithe", "Missions"})
                connection.exec(QStringLiteral("INSERT INTO \"ContribSplits\" (\"Con ID Num\", \"Indiv ID Num\", "
                                               "\"Account\", \"Amount\") VALUES (?, ?, ?, 100000)"),
                                {gift, giver, QString::fromLatin1(account)});
        }
        // The years 2005 to 2009 give the five pledges.
        for (int year = 2005; year < 2010; ++year)
            connection.exec(QStringLiteral("INSERT INTO \"ContribPledges\" (\"Indiv ID Num\", \"Family ID Num\", "
                                           "\"Pledge Year\", \"Pledge Account\") VALUES (?, ?, ?, 'Tithe')"),
                            {giver, giverFamily, year});
        work.commit();
        // The row count is taken after the commit, so it includes the 10,000 added rows.
        attendance = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\"")).toInt();
    }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

// Each iteration opens a transaction and rolls it back, so a removal never stays and the next run
// finds the same rows. The rollback falls inside the timed part, so the tool and the plain
// statement both pay for it. DoNotOptimize keeps the result from being thrown away.
template <class Work>
void rolledBack(benchmark::State& state, Work work)
{
    SampleSet& s = sample();
    for (auto _ : state) {
        qel::db::Transaction undo(s.connection);
        benchmark::DoNotOptimize(work(s.connection));
        undo.rollback();
    }
}

void Tool_CountDuplicates(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return attendancerepairs::CountDuplicates(c); });
}
void Plain_CountDuplicates(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return c.scalar(kPlainCountDuplicates).toLongLong(); });
}
void Tool_RemoveDuplicates(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return attendancerepairs::RemoveDuplicates(c); });
}
void Plain_RemoveDuplicates(benchmark::State& state)
{
    // numRowsAffected reports how many rows the DELETE removed before the rollback.
    rolledBack(state, [](qel::db::Connection& c) { return c.exec(kPlainRemoveDuplicates).numRowsAffected(); });
}
void Tool_CountOrphans(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return attendancerepairs::CountOrphans(c); });
}
void Plain_CountOrphans(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return c.scalar(kPlainCountOrphans).toLongLong(); });
}
void Tool_RemoveOrphans(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return attendancerepairs::RemoveOrphans(c); });
}
void Plain_RemoveOrphans(benchmark::State& state)
{
    rolledBack(state, [](qel::db::Connection& c) { return c.exec(kPlainRemoveOrphans).numRowsAffected(); });
}

// There and back again, so that every run moves the same 500 contributions.
void Tool_MoveGiver(benchmark::State& state)
{
    SampleSet& s = sample();
    // Odd iterations move the gifts from the giver to the other person and their family; even ones
    // move them back. After an odd number of iterations the gifts stay with the other person.
    bool back = false;
    for (auto _ : state) {
        if (back)
            contribrepairs::MoveGiving(s.connection, s.other, s.giver, s.giverFamily, contribrepairs::EnvelopeMove::Keep);
        else
            contribrepairs::MoveGiving(s.connection, s.giver, s.other, s.otherFamily, contribrepairs::EnvelopeMove::Keep);
        back = !back;
    }
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        // The console table comes first. An operation whose plain time is 0, as when it was not
        // run, gets no line.
        ConsoleReporter::Finalize();
        const SampleSet& s = sample();
        std::printf("\n%d people of %d families, %d attendance rows (5,000 duplicates and 5,000 orphans added)\n",
                    s.people, kFamilies, s.attendance);
        for (const char* what : {"CountDuplicates", "RemoveDuplicates", "CountOrphans", "RemoveOrphans"}) {
            const double tool = times_[std::string("Tool_") + what];
            const double plain = times_[std::string("Plain_") + what];
            if (plain > 0)
                std::printf("%-17s tool %8.1f ms, plain %8.1f ms: %.2fx\n", what, tool, plain, tool / plain);
        }
        // Each iteration is one move in a single direction, so this is the time of one move.
        std::printf("Moving a giver of %d contributions: %.1f ms\n", kGifts, times_["Tool_MoveGiver"]);
    }
};

} // namespace

BENCHMARK(Tool_CountDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_CountDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(Tool_RemoveDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_RemoveDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(Tool_CountOrphans)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_CountOrphans)->Unit(benchmark::kMillisecond);
BENCHMARK(Tool_RemoveOrphans)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_RemoveOrphans)->Unit(benchmark::kMillisecond);
BENCHMARK(Tool_MoveGiver)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}

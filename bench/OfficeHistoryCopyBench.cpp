// "Copy all current offices of all names to history" on the 10,000-family sample set, against a
// plain INSERT ... SELECT of the same rows; the goal is within twice the plain statement. With
// QEL_TEST_PG naming a server (scripts/with-postgres.sh) the same set is timed there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "modules/offices/OfficeTerms.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "support/DataSetFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qel::modules;

namespace {

// Ten thousand families unless BenchSize changes it; every copy and plain statement is timed five
// times, and the median of each is compared.
const int kFamilies = BenchSize(10000);
constexpr int kRuns = 5;

// Takes the times by value, so sorting leaves the caller's vector alone; with five runs it returns
// index 2, the third smallest.
double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// OfficesHistory is emptied before the timer starts, so every copy inserts into an empty table and
// the DELETE is not counted. Nanoseconds are turned into milliseconds.
double timed(qel::db::Connection& connection, const std::function<void()>& copy)
{
    connection.exec(QStringLiteral("DELETE FROM \"OfficesHistory\""));
    QElapsedTimer timer;
    timer.start();
    copy();
    return double(timer.nsecsElapsed()) / 1e6;
}

void timeRuns(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    qel::db::Connection connection;
    open(connection);
    connection.declareTables(qel::core::schema::dataSetTables());
    const int offices = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Offices\"")).toInt();
    std::vector<double> copy;
    std::vector<double> plain;
    // Copy and plain alternate in each pass, so both see the same table state and the same number
    // of runs.
    for (int i = 0; i < kRuns; ++i) {
        copy.push_back(timed(connection, [&] { qel::modules::CopyOfficesToHistory(connection, {}); }));
        plain.push_back(timed(connection, [&] {
            // The plain statement gets its own transaction, committed inside the timed lambda, so
            // the commit is counted as the copy's is.
            qel::db::Transaction work(connection);
            connection.exec(QStringLiteral(
                "INSERT INTO \"OfficesHistory\" (\"Indiv ID Num\", \"Office\", \"Position\", \"Term Start\", \"Term End\") "
                "SELECT \"Indiv ID Num\", \"Office\", \"Position\", \"Term Start\", \"Term End\" FROM \"Offices\" "
                "ORDER BY \"Offices ID Num\""));
            work.commit();
        }));
    }
    // The 0.001 ms floor keeps a zero plain median from dividing by zero; for example, copy 12.0
    // ms against plain 5.0 ms gives 2.40, printed as MISSED.
    const double ratio = median(copy) / std::max(0.001, median(plain));
    std::printf("%-10s %d offices: copy %8.1f ms, plain INSERT ... SELECT %8.1f ms, ratio %.2f (goal 2: %s)\n", engine,
                offices, median(copy), median(plain), ratio, ratio <= 2.0 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qel::test::DataSetFixture set;
    FillSampleSet(set, kFamilies);
    std::printf("Office history copy of all names, %d families, median of %d runs\n", kFamilies, kRuns);
    // timeRuns is handed to OnBothEngines as a callback taking an engine label and a function that
    // opens the connection.
    OnBothEngines(set.dictionaryPath(), timeRuns);
    return 0;
}

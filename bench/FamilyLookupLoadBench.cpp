// A family lookup under load: 10 workstations looking families up by number (the family row and a
// count of its people) while 2 others write (a family's home phone, one post each), for a few
// seconds on a 10,000-family sample set. Prints the lookups' p50/p95/p99 in milliseconds, how
// many lookups and writes were done and how many failed. With QEL_TEST_PG naming a server
// (scripts/with-postgres.sh) the same set is put on the server and loaded there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "support/DataSetFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using qel::core::schema::findTable;

namespace {

const int kFamilies = BenchSize(10000);
constexpr int kReaders = 10;
constexpr int kWriters = 2;
const int kSeconds = SmallBenchRun() ? 1 : 5;

struct Figures {
    std::mutex mutex;
    std::vector<double> lookupMs;
    std::atomic<int> writes{0};
    std::atomic<int> failures{0};
};

void workstation(const std::function<void(qel::db::Connection&)>& open, bool writer, int seed, Figures& figures)
{
    std::vector<double> mine;
    try {
        qel::db::Connection connection;
        open(connection);
        qel::db::Table families(connection, *findTable(QStringLiteral("FamilyRecords")));
        families.setIndexName(QStringLiteral("Family ID Num Order"));
        families.open();
        const qel::db::TableDef& people = *findTable(QStringLiteral("Individuals"));
        QRandomGenerator random(seed);
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < kSeconds * 1000) {
            const int id = 1 + int(random.bounded(kFamilies));
            QElapsedTimer one;
            one.start();
            try {
                if (!families.findKey({id}))
                    continue;
                if (writer) {
                    families.edit();
                    families.setValue(QStringLiteral("Home Phone"), QStringLiteral("555-%1").arg(random.bounded(10000), 4, 10, QLatin1Char('0')));
                    families.post();
                    ++figures.writes;
                } else {
                    (void)families.value(QStringLiteral("Family Name"));
                    (void)qel::db::RowSet(connection, people, qel::db::Filter::where(QStringLiteral("Family ID Num"), qel::db::Op::Equal, id))
                        .count();
                    mine.push_back(double(one.nsecsElapsed()) / 1e6);
                }
            } catch (const qel::db::Error&) {
                families.cancel();
                ++figures.failures;
            }
        }
    } catch (const qel::db::Error& e) {
        std::fprintf(stderr, "workstation: %s\n", e.what());
        ++figures.failures;
    }
    const std::lock_guard guard(figures.mutex);
    figures.lookupMs.insert(figures.lookupMs.end(), mine.begin(), mine.end());
}

void load(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    Figures figures;
    std::vector<std::thread> threads;
    for (int i = 0; i < kReaders + kWriters; ++i)
        threads.emplace_back(workstation, open, i >= kReaders, 1000 + i, std::ref(figures));
    for (std::thread& t : threads)
        t.join();
    std::vector<double>& ms = figures.lookupMs;
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(share * ms.size()))]; };
    std::printf("%-10s lookups %7zu  p50 %7.2f ms  p95 %7.2f ms  p99 %7.2f ms  writes %6d  failed %d\n", engine,
                ms.size(), at(0.50), at(0.95), at(0.99), figures.writes.load(), figures.failures.load());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qel::test::DataSetFixture set;
    FillSampleSet(set, kFamilies);
    std::printf("%d readers, %d writers, %d s, %d families\n", kReaders, kWriters, kSeconds, kFamilies);
    OnBothEngines(set.dictionaryPath(), load);
    return 0;
}

// A family lookup under load: 10 workstations looking families up by number (the family row and a
// count of its people) while 2 others write (a family's home phone, one post each), for a few
// seconds on a 10,000-family sample set. Prints the lookups' p50/p95/p99 in milliseconds, how
// many lookups and writes were done, how many failed, and how many saved phones were lost (read
// back afterwards; each writer keeps to families of its own). A lost write fails the program. With
// QEL_TEST_PG naming a server (scripts/with-postgres.sh) the same set is put on the server and
// loaded there too.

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
#include <map>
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
    std::map<int, QString> saved; // the last phone each family was given
};

// `writer`: the writer's number, or -1 for a reader.
void workstation(const std::function<void(qel::db::Connection&)>& open, int writer, int seed, Figures& figures)
{
    std::vector<double> mine;
    std::map<int, QString> saved;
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
            int id = 1 + int(random.bounded(kFamilies));
            if (writer >= 0)
                id = id - id % kWriters + writer; // families of this writer only
            if (id < 1 || id > kFamilies)
                continue;
            QElapsedTimer one;
            one.start();
            try {
                if (!families.findKey({id}))
                    continue;
                if (writer >= 0) {
                    const QString phone = QStringLiteral("555-%1").arg(random.bounded(10000), 4, 10, QLatin1Char('0'));
                    families.edit();
                    families.setValue(QStringLiteral("Home Phone"), phone);
                    families.post();
                    saved[id] = phone;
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
    figures.saved.merge(saved);
}

// The saved phones that do not read back as saved.
int lostWrites(const std::function<void(qel::db::Connection&)>& open, const std::map<int, QString>& saved)
{
    qel::db::Connection connection;
    open(connection);
    qel::db::Table families(connection, *findTable(QStringLiteral("FamilyRecords")));
    families.setIndexName(QStringLiteral("Family ID Num Order"));
    families.open();
    int lost = 0;
    for (const auto& [id, phone] : saved)
        if (!families.findKey({id}) || families.value(QStringLiteral("Home Phone")).toString() != phone)
            ++lost;
    return lost;
}

// The lookups and writes on one engine; returns the writes lost.
int load(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    Figures figures;
    std::vector<std::thread> threads;
    for (int i = 0; i < kReaders + kWriters; ++i)
        threads.emplace_back(workstation, open, i >= kReaders ? i - kReaders : -1, 1000 + i, std::ref(figures));
    for (std::thread& t : threads)
        t.join();
    std::vector<double>& ms = figures.lookupMs;
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(share * ms.size()))]; };
    const int lost = lostWrites(open, figures.saved);
    std::printf("%-10s lookups %7zu  p50 %7.2f ms  p95 %7.2f ms  p99 %7.2f ms  writes %6d  failed %d  lost %d\n",
                engine, ms.size(), at(0.50), at(0.95), at(0.99), figures.writes.load(), figures.failures.load(), lost);
    return lost;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qel::test::DataSetFixture set;
    FillSampleSet(set, kFamilies);
    std::printf("%d readers, %d writers, %d s, %d families\n", kReaders, kWriters, kSeconds, kFamilies);
    int lost = 0;
    OnBothEngines(set.dictionaryPath(), [&lost](const char* engine, const OpenSampleDatabase& open) { lost += load(engine, open); });
    if (lost > 0) {
        std::fprintf(stderr, "%d saved phones did not read back as saved\n", lost);
        return 1;
    }
    return 0;
}

// Typing a ten-letter last name into the individual name lookup over a 10,000-family sample set,
// one keystroke at a time (each keystroke is a nearest-key search and a grid update), beside a
// plain SQLite query for the first row at or after the same prefix. Prints lookup/plain per keystroke.
// With QEL_TEST_PG naming a server (scripts/with-postgres.sh), the same set is put on the server and
// typed into there too; the server/local ratio is printed beside. Without a server that case is
// skipped with a line that says so.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "ServerCases.h"
#include "WidgetBenchMain.h"
#include "SampleSetFill.h"

#include "members/lookup/TIndividualNameLookupForm.h"
#include "core/data/SetTransfer.h"
#include "platform/db/Connection.h"
#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

using namespace qel::core;
using namespace qel::members;

namespace {

const int kFamilies = BenchSize(10000);
constexpr int kTyped = 10;

struct SampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    qel::test::ScratchDatabase server;
    qel::db::Connection serverConnection; // open when a test server is named
    QString name; // the ten letters typed
    int people = 0;

    SampleSet()
    {
        people = FillSampleSet(set, kFamilies);
        connection.openSqlite(set.dictionaryPath());
        if (server.create()) {
            const qel::test::TempFolder copy;
            const QString moved = copy.file(QStringLiteral("QEL2009.ADD"));
            QFile::copy(set.dictionaryPath(), moved);
            MoveSetToServer(moved, server.address());
            serverConnection.openServer(server.address());
        }
        name = connection
                   .scalar(QStringLiteral("SELECT \"Last Name\" FROM \"Individuals\" "
                                          "ORDER BY LENGTH(\"Last Name\") DESC, \"Last Name\" LIMIT 1"))
                   .toString()
                   .left(kTyped);
    }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

void typeName(benchmark::State& state, qel::db::Connection& connection)
{
    SampleSet& s = sample();
    TIndividualNameLookupForm lookup(connection);
    lookup.tbIndivInfo()->open();
    lookup.show();
    auto* edit = lookup.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    for (auto _ : state) {
        for (const QChar letter : std::as_const(s.name))
            QTest::keyClick(edit, letter.toLatin1());
        state.PauseTiming();
        edit->clear();
        state.ResumeTiming();
    }
    state.counters["keystroke_us"] = benchmark::Counter(double(state.iterations()) * s.name.size(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    lookup.tbIndivInfo()->close();
    lookup.hide();
}

void Lookup_TypeName(benchmark::State& state)
{
    typeName(state, sample().connection);
}

void Lookup_TypeName_Server(benchmark::State& state)
{
    typeName(state, sample().serverConnection);
}

void Plain_TypeName(benchmark::State& state)
{
    SampleSet& s = sample();
    QSqlDatabase db = s.connection.database();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT \"Indiv ID Num\", \"Last Name\", \"Goes By\", \"Title\", \"Suffix\" "
                                 "FROM \"Individuals\" WHERE \"Last Name\" >= ? COLLATE QEL_FOLD "
                                 "ORDER BY \"Last Name\" COLLATE QEL_FOLD, \"Goes By\" COLLATE QEL_FOLD LIMIT 1"));
    for (auto _ : state) {
        for (int typed = 1; typed <= s.name.size(); ++typed) {
            query.addBindValue(s.name.left(typed));
            query.exec();
            query.next();
            benchmark::DoNotOptimize(query.value(0));
        }
    }
    state.counters["keystroke_us"] = benchmark::Counter(double(state.iterations()) * s.name.size(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Prints the lookup/plain ratio per keystroke at the end.
class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const SampleSet& s = sample();
        const double lookup = times_["Lookup_TypeName"] / s.name.size();
        const double plain = times_["Plain_TypeName"] / s.name.size();
        if (plain > 0)
            std::printf("\n\"%s\" typed over %d people of %d families: %.1f us per keystroke in the lookup, "
                        "%.1f us plain SQLite: %.1fx\n",
                        qPrintable(s.name), s.people, kFamilies, lookup, plain, lookup / plain);
        // Only where a server was named.
        if (const auto found = times_.find("Lookup_TypeName_Server"); found != times_.end() && lookup > 0) {
            const double server = found->second / s.name.size();
            std::printf("On the database server: %.1f us per keystroke in the lookup, %.1fx the local set's\n",
                        server, server / lookup);
        }
    }
};

} // namespace

BENCHMARK(Lookup_TypeName)->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain_TypeName)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (ServerNamed("The server case (Lookup_TypeName_Server)"))
        benchmark::RegisterBenchmark("Lookup_TypeName_Server", Lookup_TypeName_Server)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}

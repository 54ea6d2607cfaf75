// Speed of the dataset layer on a 50,000-row people table, each task beside the same work done
// with plain Qt SQL statements on the same SQLite file: opening on a named index, 1,000 typing
// searches with growing prefixes, a full scroll, and 1,000 posts. Prints layer/plain ratios. With
// QEL_TEST_PG naming a server (scripts/with-postgres.sh) the layer's tasks also run on a copy of the
// table there, and the server/local ratios are printed beside; without a server those cases are
// skipped with a line that says so. The layer's tasks run once more under a group's rights (the
// engine judging every statement it prepares, the server's statements read before they are sent),
// and those ratios are printed too.
#include <benchmark/benchmark.h>

#include "BenchSize.h"
#include "RunTimesReporter.h"
#include "ServerCases.h"
#include "SyllableNames.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/db/ServerTableLocks.h"
#include "platform/db/TableCopy.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/TestServer.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace qel::db;

namespace {

// One Fixture, built on the first call to fixture() and kept for the whole run, holds the table
// file, a second connection to it under SomeRights and, when a scratch database can be made, the
// server copy. Every benchmark reaches its data through that fixture. Each layer task takes the
// Connection to work on, so the onFile, underRights, onServer and underRightsOnServer wrappers run
// one body against different engines and rights. The plain counterparts use the fixture's
// QSqlDatabase directly. RatioReporter pairs results only by name prefix and suffix, so a renamed
// case drops out of the ratio tables unless its partner is renamed the same way.
const int kRows = BenchSize(50000);
const int kSearches = BenchSize(1000);
const int kPosts = BenchSize(1000);
const QString kIndex = QStringLiteral("LAST NAME AND GOES BY ORDER");
// The plain queries sort by this so they visit rows in the same order as kIndex. The trailing
// rowid makes the order total when both names repeat, so each side sees one fixed sequence.
const QString kOrder = QStringLiteral("\"Last Name\" COLLATE QEL_FOLD, \"Goes By\" COLLATE QEL_FOLD, rowid");

TableDef peopleDef()
{
    TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Family ID Num"), FieldType::Int32},
        {QStringLiteral("Last Name"), FieldType::Text, 25},
        {QStringLiteral("First Name"), FieldType::Text, 20},
        {QStringLiteral("Goes By"), FieldType::Text, 15},
        {QStringLiteral("Birth Date"), FieldType::Date},
        {QStringLiteral("Member"), FieldType::Logical},
        {QStringLiteral("Pledge"), FieldType::Money},
    };
    // The only index, named kIndex, which every layer task selects through setIndexName before
    // opening.
    t.indexes = {{kIndex, {QStringLiteral("Last Name"), QStringLiteral("Goes By")}}};
    return t;
}

// Rights that restrict something, though nothing the tasks do: every statement is judged.
class SomeRights : public AccessPolicy {
public:
    // Refuses posts only to a table named Offices, which no task touches. The tasks therefore
    // succeed while every post still goes through the check.
    std::optional<QString> refusePost(const QString& table, const QStringList&) const override
    {
        if (table == QLatin1String("Offices"))
            return QStringLiteral("no");
        return std::nullopt;
    }
    std::optional<QString> refuseUnreadStatement() const override { return QStringLiteral("no"); }
};

struct Fixture {
    QTemporaryDir dir;
    Connection connection;
    Connection guarded; // the same file under SomeRights
    qel::test::ScratchDatabase scratch;
    Connection server; // open when a test server is named
    Connection guardedServer;
    // Filled once in the constructor with kSearches entries; every FindNearest round on either
    // side walks the same list.
    std::vector<QString> prefixes;

    Fixture()
    {
        connection.openSqlite(dir.filePath(QStringLiteral("QEL2009.ADD")));
        connection.createTable(peopleDef());
        // All kRows inserts sit inside one transaction and are committed together at the commit
        // below.
        Transaction work(connection);
        // Row i = 5 gets Family ID 1 (5 / 3), Last Name syllableName(39595 % 8000 = 7595), First
        // Name and Goes By syllableName(5), Birth Date "1945-06-15", Member 1 and Pledge 12500.
        for (int i = 0; i < kRows; ++i)
            connection.exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"First Name\", "
                                           "\"Goes By\", \"Birth Date\", \"Member\", \"Pledge\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {i / 3, syllableName(i * 7919 % 8000), syllableName(i % 400), syllableName(i % 97),
                             QStringLiteral("19%1-0%2-1%3").arg(40 + i % 60).arg(1 + i % 9).arg(i % 10), i % 2,
                             qlonglong(i) * 2500});
        work.commit();
        // Opened only after the commit, so the guarded connection sees every row on the same file.
        guarded.openSqlite(connection.databaseFile());
        guarded.setAccessPolicy(std::make_shared<SomeRights>());
        // When no scratch database can be made, server and guardedServer stay closed;
        // underRightsOnServer checks for that and skips.
        if (scratch.create()) {
            server.openServer(scratch.address());
            Transaction copy(server);
            copyTable(connection, server, peopleDef());
            installTableLockFunctions(server, {}); // as a set's creation makes them
            copy.commit();
            guardedServer.openServer(scratch.address());
            guardedServer.setAccessPolicy(std::make_shared<SomeRights>());
        }
        // For i = 1, 37 % 8000 gives "Rosberan" and 1 + 1 % 6 = 2 letters, so the prefix is "Ro".
        // For i = 0 it is "A" from "Ananan".
        for (int i = 0; i < kSearches; ++i)
            prefixes.push_back(syllableName(i * 37 % 8000).left(1 + i % 6)); // one to six letters typed
    }
};

Fixture& fixture()
{
    // Function-local static, so it is built on first use. Every benchmark fetches it before
    // entering its timed loop, so the 50,000 inserts are not timed.
    static Fixture f;
    return f;
}

void tableOpenOnIndex(benchmark::State& state, Connection& connection)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A fresh Table is made and opened on every iteration, so each one pays the full cost of
        // opening on the index.
        Table t(connection, peopleDef());
        t.setIndexName(kIndex);
        t.open();
        // Reads the current row's Last Name, the counterpart of the plain side reading the first
        // screen.
        benchmark::DoNotOptimize(t.fieldByName(QStringLiteral("Last Name")).asString());
    }
}

void Plain_OpenOnIndex(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // What a grid needs first: the row count and the first screen in index order.
        QSqlQuery count(f.connection.database());
        count.exec(QStringLiteral("SELECT COUNT(*) FROM \"People\""));
        count.next();
        QSqlQuery q(f.connection.database());
        q.setForwardOnly(true);
        // Column 3 is Last Name, because rowid comes before the table's own fields (Indiv ID Num,
        // Family ID Num, Last Name). LIMIT 40 stands for one screen of a grid.
        q.exec(QStringLiteral("SELECT rowid, * FROM \"People\" ORDER BY ") + kOrder + QStringLiteral(" LIMIT 40"));
        while (q.next())
            benchmark::DoNotOptimize(q.value(3).toString());
    }
}

void tableFindNearest(benchmark::State& state, Connection& connection)
{
    Fixture& f = fixture();
    // Opened once outside the loop, so only the searches are timed.
    Table t(connection, peopleDef());
    t.setIndexName(kIndex);
    t.open();
    for (auto _ : state)
        for (const QString& prefix : f.prefixes) {
            // A single key value, so the search runs on the first field of kIndex, Last Name.
            t.findNearest({prefix});
            benchmark::DoNotOptimize(t.fieldByName(QStringLiteral("Last Name")).asString());
        }
}

void Plain_FindNearest(benchmark::State& state)
{
    Fixture& f = fixture();
    QSqlQuery q(f.connection.database());
    q.setForwardOnly(true);
    // The plain search asks for the first row in index order whose folded Last Name is at or after
    // the prefix.
    q.prepare(QStringLiteral("SELECT rowid, * FROM \"People\" WHERE \"Last Name\" COLLATE QEL_FOLD >= ? ORDER BY ") + kOrder +
              QStringLiteral(" LIMIT 1"));
    for (auto _ : state)
        for (const QString& prefix : f.prefixes) {
            q.addBindValue(prefix);
            q.exec();
            if (q.next())
                benchmark::DoNotOptimize(q.value(3).toString());
            // Releases the result before the next prefix, so each exec starts from the prepared
            // statement with one fresh positional binding.
            q.finish();
        }
}

void tableFullScroll(benchmark::State& state, Connection& connection)
{
    Fixture& f = fixture();
    Table t(connection, peopleDef());
    t.setIndexName(kIndex);
    t.open();
    // The column position is looked up once, so the scroll loop reads by position rather than by
    // name.
    const int lastName = t.requireField(QStringLiteral("Last Name"));
    for (auto _ : state)
        for (t.first(); !t.eof(); t.next())
            benchmark::DoNotOptimize(t.value(lastName));
}

void Plain_FullScroll(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QSqlQuery q(f.connection.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT rowid, * FROM \"People\" ORDER BY ") + kOrder);
        while (q.next())
            benchmark::DoNotOptimize(q.value(3));
    }
}

void tablePosts(benchmark::State& state, Connection& connection)
{
    Fixture& f = fixture();
    Table t(connection, peopleDef());
    t.setIndexName(kIndex);
    t.open();
    // Counts the rounds so each one writes different values. Round 2, post 5 writes "Edited 2" and
    // 205 cents.
    int round = 0;
    for (auto _ : state) {
        ++round;
        t.first();
        for (int i = 0; i < kPosts; ++i) {
            // Steps 37 rows from the previous position. The 1,000 posts land on rows 37, 74 and
            // onward, up to row 37,000 of the 50,000.
            t.moveBy(37);
            t.edit();
            t.fieldByName(QStringLiteral("First Name")).setString(QStringLiteral("Edited %1").arg(round));
            t.fieldByName(QStringLiteral("Pledge")).setCurrency(Currency::fromCents(round * 100 + i));
            t.post();
        }
    }
}

void Plain_Posts(benchmark::State& state)
{
    Fixture& f = fixture();
    // Row ids are taken once, in index order. The updates change only First Name and Pledge, so
    // that order stays valid through every round.
    std::vector<qint64> ids;
    {
        QSqlQuery q(f.connection.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT rowid FROM \"People\" ORDER BY ") + kOrder);
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    QSqlQuery update(f.connection.database());
    update.prepare(QStringLiteral("UPDATE \"People\" SET \"First Name\" = ?, \"Pledge\" = ? WHERE rowid = ?"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kPosts; ++i) {
            update.addBindValue(QStringLiteral("Plain %1").arg(round));
            update.addBindValue(qlonglong(round * 100 + i) * 100);
            // Matches the layer's moveBy(37) from the first row. Post i = 0 updates the row at
            // position 37 in index order, and the modulo keeps the position inside the id list.
            update.addBindValue(ids[size_t((i + 1) * 37 % ids.size())]);
            update.exec();
        }
    }
}

using Task = void (*)(benchmark::State&, Connection&);

// A layer task on the SQLite file, or on the server's copy (registered only with a server).
template <Task task>
void onFile(benchmark::State& state)
{
    task(state, fixture().connection);
}

template <Task task>
void onServer(benchmark::State& state)
{
    task(state, fixture().server);
}

template <Task task>
void underRights(benchmark::State& state)
{
    task(state, fixture().guarded);
}

template <Task task>
void underRightsOnServer(benchmark::State& state)
{
    if (!fixture().guardedServer.isOpen())
        return state.SkipWithError(qel::test::NoTestServer.c_str());
    task(state, fixture().guardedServer);
}

// Collects each run's time and prints the layer/plain ratio of every pair at the end.
class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        // The console reporter finishes its own output first, so the ratio tables print after the
        // ordinary results.
        ConsoleReporter::Finalize();
        std::printf("\nlayer / plain Qt SQL (same SQLite file, %d rows):\n", kRows);
        // times_ is keyed by benchmark name. "Table_Posts" drops its six-letter prefix to "Posts"
        // and is paired with "Plain_Posts"; a pair missing a side or with a zero time is left out.
        for (const auto& [name, time] : times_) {
            if (name.rfind("Table_", 0) != 0)
                continue;
            const auto plain = times_.find("Plain_" + name.substr(6));
            if (plain != times_.end() && plain->second > 0)
                std::printf("  %-14s %8.2fx  (%.3f ms vs %.3f ms)\n", name.substr(6).c_str(), time / plain->second,
                            time, plain->second);
        }
        std::printf("\nunder a group's rights / without (same task, same engine):\n");
        for (const auto& [name, time] : times_) {
            // Each Rights_ case is compared with the Table_ case of the same suffix, and each
            // ServerRights_ case with the Server_ one. For example, "ServerRights_Posts" loses its
            // 13-character prefix and is paired with "Server_Posts".
            for (const auto& [rights, plain] : {std::pair{"Rights_", "Table_"}, std::pair{"ServerRights_", "Server_"}}) {
                if (name.rfind(rights, 0) != 0)
                    continue;
                const auto without = times_.find(plain + name.substr(std::string(rights).size()));
                if (without != times_.end() && without->second > 0)
                    std::printf("  %-20s %8.2fx  (%.3f ms vs %.3f ms)\n", name.c_str(), time / without->second, time,
                                without->second);
            }
        }
        bool headed = false;
        for (const auto& [name, time] : times_) {
            if (name.rfind("Server_", 0) != 0)
                continue;
            // std::exchange returns the old flag, so the heading prints once, and only if at least
            // one Server_ result exists.
            if (!std::exchange(headed, true))
                std::printf("\nlayer on the database server / layer on the SQLite file:\n");
            const auto local = times_.find("Table_" + name.substr(7));
            if (local != times_.end() && local->second > 0)
                std::printf("  %-14s %8.2fx  (%.3f ms vs %.3f ms)\n", name.substr(7).c_str(), time / local->second,
                            time, local->second);
        }
    }
};

} // namespace

// Name gives the prefix that RatioReporter pairs on; the Plain_ functions already carry theirs.
BENCHMARK(onFile<tableOpenOnIndex>)->Name("Table_OpenOnIndex")->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_OpenOnIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(onFile<tableFindNearest>)->Name("Table_FindNearest")->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_FindNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(onFile<tableFullScroll>)->Name("Table_FullScroll")->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_FullScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(onFile<tablePosts>)->Name("Table_Posts")->Unit(benchmark::kMillisecond);
BENCHMARK(Plain_Posts)->Unit(benchmark::kMillisecond);
BENCHMARK(underRights<tableOpenOnIndex>)->Name("Rights_OpenOnIndex")->Unit(benchmark::kMillisecond);
BENCHMARK(underRights<tableFindNearest>)->Name("Rights_FindNearest")->Unit(benchmark::kMillisecond);
BENCHMARK(underRights<tableFullScroll>)->Name("Rights_FullScroll")->Unit(benchmark::kMillisecond);
BENCHMARK(underRights<tablePosts>)->Name("Rights_Posts")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The server cases are registered only when this returns true, and before
    // benchmark::Initialize, so the command-line filter treats them like the static ones.
    if (ServerNamed("The server cases (Server_*, ServerRights_*)")) {
        benchmark::RegisterBenchmark("Server_OpenOnIndex", onServer<tableOpenOnIndex>)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Server_FindNearest", onServer<tableFindNearest>)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Server_FullScroll", onServer<tableFullScroll>)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Server_Posts", onServer<tablePosts>)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ServerRights_OpenOnIndex", underRightsOnServer<tableOpenOnIndex>)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ServerRights_FindNearest", underRightsOnServer<tableFindNearest>)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ServerRights_FullScroll", underRightsOnServer<tableFullScroll>)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ServerRights_Posts", underRightsOnServer<tablePosts>)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Runs every registered case and then the ratio tables in Finalize.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

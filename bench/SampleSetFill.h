#pragma once

// Fills a fresh data-file set with the made-up congregation for a benchmark; a failure ends the
// program with its reason.

#include "BenchSize.h"
#include "ServerCases.h"

#include "core/data/SetTransfer.h"
#include "platform/db/Connection.h"
#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"
#include "support/TempFolder.h"

#include <QFile>

#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Returns the number of people written.
inline int FillSampleSet(const qel::test::DataSetFixture& set, int families, const SampleOptions& options = {})
{
    if (!set.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(set.error()));
        std::exit(1);
    }
    SampleCounts counts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench.sample"));
        db.setDatabaseName(set.dictionaryPath());
        QString error;
        if (!db.open() || !WriteSampleCongregation(db, families, 2009, counts, error, options)) {
            std::fprintf(stderr, "sample set: %s\n", qPrintable(error));
            std::exit(1);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench.sample"));
    return counts.individuals;
}

// A filled set with a plain connection open on it, for benchmarks that time statements.
struct OpenSampleSet {
    qel::test::DataSetFixture set;
    qel::db::Connection connection;
    int people = 0;

    explicit OpenSampleSet(int families) : people(FillSampleSet(set, families))
    {
        connection.openSqlite(set.dictionaryPath());
    }
};

// With QEL_TEST_PG naming a server, moves a copy of the set `dictionary` into a scratch database
// there and runs `use` on it; without a server it says that the server run is skipped.
inline void OnServerCopy(const QString& dictionary, const std::function<void(const qel::db::ServerAddress&)>& use)
{
    if (!ServerNamed("The run on the database server"))
        return;
    qel::test::ScratchDatabase server;
    server.create();
    const qel::test::TempFolder copy;
    const QString moved = copy.file(QStringLiteral("QEL2009.ADD"));
    QFile::copy(dictionary, moved);
    qel::core::MoveSetToServer(moved, server.address());
    use(server.address());
}

// How a benchmark opens the set's database.
using OpenSampleDatabase = std::function<void(qel::db::Connection&)>;

// Runs `run` on the set `dictionary` on SQLite, then on a server copy when QEL_TEST_PG names a server.
inline void OnBothEngines(const QString& dictionary,
                          const std::function<void(const char* engine, const OpenSampleDatabase& open)>& run)
{
    run("SQLite", [&dictionary](qel::db::Connection& c) { c.openSqlite(dictionary); });
    OnServerCopy(dictionary, [&run](const qel::db::ServerAddress& address) {
        run("PostgreSQL", [&address](qel::db::Connection& c) { c.openServer(address); });
    });
}

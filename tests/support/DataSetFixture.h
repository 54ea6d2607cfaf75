#pragma once

// A data-file set for tests: a fresh set unzipped from the data template into a temporary folder,
// optionally seeded with a small congregation, on either engine: a local set keeps "QEL2009.ADD"
// in the folder; a network set keeps its tables in a database of its own on the test server (a
// copy of the template's set there) and the folder holds the server file. The folder and the
// database are removed when the fixture ends.

#include "support/Backends.h"
#include "support/TestServer.h"

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace qel::test {

// The data template made by the build beside the programs (build/bin/QEL2009Data.Zip).
QString dataTemplatePath();

class DataSetFixture {
public:
    // Unzips the template (and puts it on the test server for PostgreSQL); check isValid() (or
    // use ASSERT_TRUE(set.isValid()) << set.error()).
    explicit DataSetFixture(Backend backend = Backend::SQLite);
    ~DataSetFixture();
    Q_DISABLE_COPY_MOVE(DataSetFixture)

    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The data folder, ending in a separator, and its "QEL2009.ADD".
    QString dataPath() const;
    QString dictionaryPath() const;

    Backend backend() const { return backend_; }
    // The set's "ServerConnection": "Local" or "Network".
    QString serverConnection() const;
    // Opens the set's database as the program does.
    void open(db::Connection& connection, db::OpenMode mode = db::OpenMode::ReadWrite) const;
    // What another workstation does: `sql` on a connection of its own to the set.
    void execAtOtherDesk(const QString& sql, const QVariantList& values = {}) const;
    // Makes it the set in use (DataPath, DictionaryPath, CurrentServerConnection) until the fixture ends.
    void makeCurrent();

    // Adds the small congregation described below through a private connection, with bound values.
    // Returns false (and sets error()) when a statement fails.
    //   Families (Family ID Num 1..3): "Anderson" (3 people), "Baker" (2 people), "Carter" (1 person),
    //   all with residence addresses and home phones; Individuals 1..6 ranked within their families.
    //   Offices, talents and attendance rows for a few people; two gifts with splits over "Tithe" and
    //   "Building Fund"; one pledge.
    bool seedSmallCongregation();

    static constexpr int SeededFamilies = 3;
    static constexpr int SeededIndividuals = 6;

private:
    void putOnServer();

    Backend backend_;
    QTemporaryDir dir_;
    QString error_;
    std::unique_ptr<ScratchDatabase> server_;
    std::optional<QString> previousServerConnection_;
};

} // namespace qel::test

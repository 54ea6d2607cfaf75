/*
 * Prepares a throwaway data set for tests from the zipped data template. The constructor unzips
 * the template into a temporary folder. For PostgreSQL it then copies a per-server template
 * database, made once by serverTemplate, writes the server file beside the dictionary and deletes
 * the local dictionary. Any failure is kept in error_ rather than thrown, so callers check
 * isValid() before open, seedSmallCongregation or makeCurrent. makeCurrent points the program's
 * paths at the set, and the destructor puts back the server connection it replaced.
 */
#include "DataSetFixture.h"

#include "TestServer.h"

#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/data/SetTransfer.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/zip/ZipArchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariantList>

using namespace qel::core;

namespace qel::test {

QString dataTemplatePath()
{
    // Test programs live in build/tests, the template in build/bin.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/QEL2009Data.Zip"));
}

namespace {

// The template's set on the test server, named after the data template's contents. The first test
// that needs it makes it and leaves it there for every later test of every test program (the
// throwaway server goes with its folder): copying a database is much faster than creating every
// table and index again, and the test programs run side by side, a suite or a case per process.
QString serverTemplate(const db::ServerAddress& server)
{
    // Worked out once per process: the first 16 hex digits of the SHA-1 of the zip, so a template
    // with other contents gets a database of its own instead of reusing an old one.
    static const QString name = [] {
        QFile zip(dataTemplatePath());
        if (!zip.open(QIODevice::ReadOnly))
            throw db::ValidationError(QStringLiteral("the data template %1 cannot be read").arg(dataTemplatePath()));
        return QStringLiteral("qel_template_")
            + QString::fromLatin1(QCryptographicHash::hash(zip.readAll(), QCryptographicHash::Sha1).toHex().left(16));
    }();
    db::Connection admin;
    admin.openServer(server);
    // Test programs running side by side make it one at a time; the lock goes with the connection.
    constexpr qint64 TemplateLock = 20090101;
    // A fixed key shared by every test program; pg_advisory_lock blocks while another session
    // holds it, and the lock is released when admin closes at the end of the function, after the
    // check and any rename.
    admin.scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {TemplateLock});
    if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt() == 0) {
        // Made under another name and renamed when whole, so that a test stopped halfway leaves no
        // half-made template behind.
        ScratchDatabase made;
        // A SQLite fixture of its own, so building the template does not recurse into putOnServer;
        // its unzipped set is what MoveSetToServer copies onto the scratch database.
        DataSetFixture local;
        if (!local.isValid())
            throw db::ValidationError(local.error());
        made.create();
        MoveSetToServer(local.dictionaryPath(), made.address());
        // Only a complete copy gets the template's name, so the count check above finds it only
        // when whole.
        admin.exec(QStringLiteral("ALTER DATABASE ") + made.address().database + QStringLiteral(" RENAME TO ") + name);
    }
    return name;
}

} // namespace

DataSetFixture::DataSetFixture(Backend backend) : backend_(backend)
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    if (!QFile::exists(dataTemplatePath())) {
        error_ = QStringLiteral("the data template %1 is missing; build the target qel_data_template")
                     .arg(dataTemplatePath());
        return;
    }
    // A single failed item counts as a failed unzip, and the server copy is tried only when the
    // dictionary is in place.
    const auto result = qel::zip::ZipArchive::extract(dataTemplatePath(), dir_.path());
    if (!result.ok() || result.itemsFailed > 0 || !QFile::exists(dictionaryPath()))
        error_ = QStringLiteral("the data template could not be unzipped: %1").arg(result.error);
    else if (backend == Backend::PostgreSQL)
        putOnServer();
}

DataSetFixture::~DataSetFixture()
{
    // Only the server connection is put back, and only when makeCurrent ran; DataPath and
    // DictionaryPath keep this fixture's values.
    if (previousServerConnection_)
        Program().CurrentServerConnection = *previousServerConnection_;
}

void DataSetFixture::putOnServer()
{
    if (!testServer()) {
        error_ = QString::fromStdString(NoTestServer);
        return;
    }
    try {
        const QString from = serverTemplate(*testServer());
        server_ = std::make_unique<ScratchDatabase>();
        // Each fixture gets its own copy of the template database, so tests never share tables.
        server_->create(from);
        SetDatabase::WriteServerFile(SetDatabase::ServerFilePath(dictionaryPath()), server_->address());
        // The folder then holds the server file instead of a local database, as a network set
        // does.
        QFile::remove(dictionaryPath());
    } catch (const db::Error& e) {
        // A db::Error becomes the fixture's error message, which isValid() then reports.
        error_ = QStringLiteral("the set could not be put on the test server: %1").arg(e.userMessage());
    }
}

QString DataSetFixture::serverConnection() const
{
    return backend_ == Backend::PostgreSQL ? SetDatabase::Network : QStringLiteral("Local");
}

void DataSetFixture::open(db::Connection& connection, db::OpenMode mode) const
{
    SetDatabase::Open(connection, dictionaryPath(), serverConnection(), mode);
}

void DataSetFixture::execAtOtherDesk(const QString& sql, const QVariantList& values) const
{
    db::Connection otherDesk;
    // A separate connection opened the same way as open(), apart from any connection the test
    // holds.
    open(otherDesk);
    otherDesk.exec(sql, values);
}

void DataSetFixture::makeCurrent()
{
    // Saved only on the first call, so repeated calls still restore the value from before the
    // fixture touched it.
    if (!previousServerConnection_)
        previousServerConnection_ = QString(Program().CurrentServerConnection);
    Program().DataPath = dataPath();
    Program().DictionaryPath = dictionaryPath();
    Program().CurrentServerConnection = serverConnection();
}

QString DataSetFixture::dataPath() const
{
    // The trailing separator lets dictionaryPath append the file name directly: "/tmp/abc/" gives
    // "/tmp/abc/QEL2009.ADD".
    return dir_.path() + QLatin1Char('/');
}

QString DataSetFixture::dictionaryPath() const
{
    return dataPath() + QStringLiteral("QEL2009.ADD");
}

namespace {

// One insert: the table, its field names, and values in the same order as the fields.
struct Row {
    const char* table;
    QStringList fields;
    QVariantList values;
};

QList<Row> congregation()
{
    const QStringList family = {"Family ID Num", "Family Name", "resAddress1", "resCity", "resState", "resZip",
                                "Home Phone", "Address for Directory", "Address Format", "Member Household",
                                "Include Family in Directory", "Track Address Changes"};
    const QStringList person = {"Indiv ID Num", "Family ID Num", "Family Rank Order", "Last Name", "First Name",
                                "Goes By", "Family Status", "Gender", "Membership Status", "Birth", "Env Num",
                                "Include in Directory", "Contributor"};
    // Each gift's splits add up to its Total: gift 1 is 1000000 + 250000 = 1250000, and gift 2 is
    // one split of 500000. Keys are given explicitly, so the rows refer to one another by fixed
    // numbers.
    QList<Row> rows = {
        {"FamilyRecords", family, {1, "Anderson", "12 Oak St", "Springfield", "IL", "62701", "217-555-0101",
                                   "Residence", "US/Canadian", 1, 1, 1}},
        {"FamilyRecords", family, {2, "Baker", "48 Elm Ave", "Springfield", "IL", "62702", "217-555-0102",
                                   "Residence", "US/Canadian", 1, 1, 0}},
        {"FamilyRecords", family, {3, "Carter", "7 Pine Rd", "Chatham", "IL", "62629", "217-555-0103",
                                   "Residence", "US/Canadian", 0, 1, 0}},
        {"Individuals", person, {1, 1, 1, "Anderson", "Robert", "Bob", "Husband", "Male", "Active Member",
                                 "1961-04-12", 101, 1, 1}},
        {"Individuals", person, {2, 1, 2, "Anderson", "Mary", "Mary", "Wife", "Female", "Active Member",
                                 "1963-09-30", 102, 1, 1}},
        {"Individuals", person, {3, 1, 3, "Anderson", "Thomas", "Tom", "Minor Child", "Male", "Child of Member",
                                 "2005-01-15", 0, 1, 0}},
        {"Individuals", person, {4, 2, 1, "Baker", "Susan", "Sue", "Wife", "Female", "Active Member",
                                 "1970-06-02", 103, 1, 1}},
        {"Individuals", person, {5, 2, 2, "Baker", "James", "Jim", "Husband", "Male", "Inactive Member",
                                 "1968-11-20", 0, 1, 0}},
        {"Individuals", person, {6, 3, 1, "Carter", "Helen", "Helen", "Single Adult", "Female",
                                 "Non-Member Attender", "1950-02-28", 0, 1, 0}},
        {"Offices", {"Indiv ID Num", "Office", "Position"}, {1, "Elder", "Chair"}},
        {"Offices", {"Indiv ID Num", "Office", "Position"}, {4, "Deaconess", ""}},
        {"Talents", {"Indiv ID Num", "Talent"}, {2, "Piano"}},
        {"Talents", {"Indiv ID Num", "Talent"}, {2, "Choir"}},
        {"Attendance", {"Indiv ID Num", "Event Date", "Event"}, {1, "2009-03-01", "Church"}},
        {"Attendance", {"Indiv ID Num", "Event Date", "Event"}, {2, "2009-03-01", "Church"}},
        {"Attendance", {"Indiv ID Num", "Event Date", "Event"}, {6, "2009-03-08", "Church"}},
        {"ContribRecords", {"Con ID Num", "Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Check Number",
                            "Locked", "Total"},
         {1, 1, 1, "2009-03-01", "2009-03-01", "1001", 0, qint64(1250000)}},
        {"ContribRecords", {"Con ID Num", "Indiv ID Num", "Family ID Num", "Deposit", "Con Date", "Check Number",
                            "Locked", "Total"},
         {2, 4, 2, "2009-03-01", "2009-03-01", "2044", 0, qint64(500000)}},
        {"ContribSplits", {"Con ID Num", "Indiv ID Num", "Account", "Amount"}, {1, 1, "Tithe", qint64(1000000)}},
        {"ContribSplits", {"Con ID Num", "Indiv ID Num", "Account", "Amount"},
         {1, 1, "Building Fund", qint64(250000)}},
        {"ContribSplits", {"Con ID Num", "Indiv ID Num", "Account", "Amount"}, {2, 4, "Tithe", qint64(500000)}},
        {"ContribPledges", {"Indiv ID Num", "Family ID Num", "Pledge Year", "Pledge Account", "Pledge Amount",
                            "Pledge Interval"},
         {1, 1, 2009, "Building Fund", qint64(12000000), "Monthly"}},
    };
    return rows;
}

} // namespace

bool DataSetFixture::seedSmallCongregation()
{
    if (!isValid())
        return false;
    try {
        db::Connection db;
        open(db);
        // All rows go in one transaction, committed only after the inserts and counter raises; an
        // error skips the commit.
        db::Transaction work(db);
        for (const auto& row : congregation())
            db.exec(db::Dialect::insertStatement(QString::fromLatin1(row.table), row.fields), row.values);
        // The rows came with their keys: a server's key counters continue after them.
        if (const auto& raise = db.dialect().keySequenceRaise)
            for (const auto& [table, key] : {std::pair{"FamilyRecords", "Family ID Num"},
                                             {"Individuals", "Indiv ID Num"}, {"ContribRecords", "Con ID Num"}}) {
                // Explicit keys do not advance a server's key sequence, so without this raise the
                // next record added there could be given a key a seeded row already holds.
                const db::Statement statement = raise(QString::fromLatin1(table), QString::fromLatin1(key));
                db.exec(statement.sql, statement.values);
            }
        work.commit();
    } catch (const db::Error& e) {
        // Setting error_ here also makes isValid() false for the rest of the fixture's life.
        error_ = e.userMessage() + QLatin1Char(' ') + QString::fromUtf8(e.what());
    }
    return error_.isEmpty();
}

} // namespace qel::test

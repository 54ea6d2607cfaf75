/*
 * Keeps the configuration table in an SQLite file and mirrors it in memory. Open takes an
 * exclusive lock for a writer, and reload reads every row in the chosen index order into rows_,
 * which First, Next, the Locate methods and Current walk. Post, Append and Delete write with SQL
 * and then reload, keeping the cursor on the row written or nearby. Columns missing from an older
 * layout read as empty and are skipped on writing until Restructure adds them. Widths come from
 * Definition and are checked before each post or append.
 */
#include "TConfigurationTable.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/TableLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qel::core {

using qel::db::Dialect;
using qel::db::FieldDef;
using qel::db::FieldType;

namespace {

const QString ConfigIdNum = QStringLiteral("Config ID Num");
const QString FileRank = QStringLiteral("File Rank");
const QString FileDescription = QStringLiteral("FileDescription");
const QString ServerConnection = QStringLiteral("ServerConnection");
const QString DataFilesPath = QStringLiteral("DataFilesPath");
const QString PicPath = QStringLiteral("PicPath");
const QString UseWebVideo = QStringLiteral("UseWebVideo");
const QString VideoPath = QStringLiteral("VideoPath");
const QString ServerHost = QStringLiteral("ServerHost");
const QString ServerPort = QStringLiteral("ServerPort");
const QString ServerSslMode = QStringLiteral("ServerSslMode");
const QString ServerRootCert = QStringLiteral("ServerRootCert");

QVariant optionalBool(const std::optional<bool>& value)
{
    // True and false are stored as 1 and 0, an empty optional as NULL.
    return value ? QVariant(int(*value)) : QVariant();
}

int widthOf(const QString& field)
{
    // Widths come from Definition, so changing a width there changes both the checks and the
    // truncation on write.
    return TConfigurationTable::Definition().field(field)->width;
}

} // namespace

std::optional<QString> TConfigurationTable::WidthRefusal(const ConfigurationRow& row)
{
    // Returns the first refusal found, checked in order: description, the three folders, server
    // host, root certificate.
    if (row.FileDescription.size() > widthOf(FileDescription))
        return QStringLiteral("The file description \"%1\" has more than %2 characters.")
            .arg(row.FileDescription)
            .arg(widthOf(FileDescription));
    // All three folders are measured against DataFilesPath's width; Definition gives each of them
    // 200.
    for (const QString* path : {&row.DataFilesPath, &row.PicPath, &row.VideoPath})
        if (path->size() > widthOf(DataFilesPath))
            return QStringLiteral("The folder\r\r%1\r\rhas more than %2 characters, more than the configuration can "
                                  "keep.\rPlease choose a folder with a shorter path.")
                .arg(*path)
                .arg(widthOf(DataFilesPath));
    // ServerHost and ServerRootCert are written without truncation, so this check alone keeps them
    // within their widths.
    if (row.ServerHost.size() > widthOf(ServerHost))
        return QStringLiteral("The server name \"%1\" has more than %2 characters, more than the configuration can keep.")
            .arg(row.ServerHost)
            .arg(widthOf(ServerHost));
    if (row.ServerRootCert.size() > widthOf(ServerRootCert))
        return QStringLiteral("The root certificate \"%1\" has more than %2 characters, more than the configuration can keep.")
            .arg(row.ServerRootCert)
            .arg(widthOf(ServerRootCert));
    return std::nullopt;
}

void TConfigurationTable::checkWidths(const ConfigurationRow& row)
{
    if (const auto refusal = WidthRefusal(row))
        throw qel::db::ValidationError(*refusal);
}

int TConfigurationTable::DescriptionWidth()
{
    return widthOf(FileDescription);
}

int TConfigurationTable::PathWidth()
{
    return widthOf(DataFilesPath);
}

const qel::db::TableDef& TConfigurationTable::Definition()
{
    // Built once, on the first call, and shared by every table object.
    static const qel::db::TableDef table = [] {
        qel::db::TableDef t;
        t.name = QStringLiteral("QEL Configuration");
        t.fields = {
            {ConfigIdNum, FieldType::AutoInc},
            {FileRank, FieldType::Int32},
            {FileDescription, FieldType::Text, 30},
            {ServerConnection, FieldType::Text, 7},
            {DataFilesPath, FieldType::Text, 200},
            {PicPath, FieldType::Text, 200},
            {UseWebVideo, FieldType::Logical},
            {VideoPath, FieldType::Text, 200},
            {ServerHost, FieldType::Text, 255},
            {ServerPort, FieldType::Int32},
            {ServerSslMode, FieldType::Text, 11},
            {ServerRootCert, FieldType::Text, 255},
        };
        t.indexes = {
            {ConfigIdNumOrder, {ConfigIdNum}},
            {FileRankOrder, {FileRank, FileDescription}}, // text keys sort without regard to case
        };
        // The index a table uses when Open names none it knows.
        t.openIndex = FileRankOrder;
        return t;
    }();
    return table;
}

TConfigurationTable::TConfigurationTable() = default;

TConfigurationTable::~TConfigurationTable()
{
    // Closing releases the lock and the connection with the object.
    Close();
}

void TConfigurationTable::SetFolder(const QString& folder)
{
    // Any open table is closed, so the new folder applies at the next Open.
    Close();
    folder_ = folder;
}

QString TConfigurationTable::FilePath() const
{
    return QDir(folder_).filePath(FileName);
}

bool TConfigurationTable::FileExists() const
{
    return QFileInfo::exists(FilePath());
}

qel::db::Connection& TConfigurationTable::connection() const
{
    if (!connection_)
        throw qel::db::UsageError(QStringLiteral("The configuration table is not open."));
    return *connection_;
}

void TConfigurationTable::Open(const QString& indexName, qel::db::OpenMode mode)
{
    // Reopening drops any earlier connection, lock and rows first.
    Close();
    if (!FileExists())
        throw qel::db::DatabaseError(QStringLiteral("The configuration table \"%1\" does not exist.").arg(FilePath()),
                                     QString());
    try {
        connection_ = std::make_unique<qel::db::Connection>();
        connection_->openSqlite(FilePath(), mode);
        // A reader sees rows written whole (the engine's own locking); only a writer needs sole use.
        if (!connection_->isReadOnly()) {
            try {
                // Exclusive, so a second writer fails here while a reader still opens beside it.
                lock_ = qel::db::TableLock::acquire(*connection_, Definition().name, qel::db::LockMode::Exclusive);
            } catch (const qel::db::LockError&) {
                // The lock's own message is replaced by one naming the file and what to do.
                throw qel::db::LockError(
                    QStringLiteral("The configuration table \"%1\" is in use by another QEL program.\r"
                                   "Close the other program and start QEL again.")
                        .arg(FilePath()));
            }
        }
        if (!connection_->tableExists(Definition().name))
            throw qel::db::DatabaseError(
                QStringLiteral("\"%1\" holds no configuration table.").arg(FilePath()), QString());
        // An index name Definition does not know falls back to rank order.
        index_ = Definition().index(indexName) ? indexName : FileRankOrder;
        // 0 keeps no row, so the cursor starts on the first row.
        reload(0);
    } catch (...) {
        // Any failure closes again before rethrowing, so a failed Open leaves IsOpen false and no
        // lock held.
        Close();
        throw;
    }
}

void TConfigurationTable::Close()
{
    // The lock goes before the connection it was taken on.
    lock_.reset();
    connection_.reset();
    rows_.clear();
    current_ = -1;
    eof_ = true;
    // A closed table reports the current layout, so nothing asks for a restructure.
    currentLayout_ = true;
}

bool TConfigurationTable::IsOpen() const
{
    return connection_ != nullptr;
}

void TConfigurationTable::Create()
{
    Close();
    if (FileExists())
        throw qel::db::UsageError(QStringLiteral("The configuration table \"%1\" exists already.").arg(FilePath()));
    qel::db::Connection created;
    created.openSqlite(FilePath());
    created.createTable(Definition());
    created.close();
}

void TConfigurationTable::Restructure()
{
    // Adds each column Definition has that the file lacks; existing columns and rows stay as they
    // are.
    const QSqlRecord layout = connection().database().record(Definition().name);
    for (const FieldDef& field : Definition().fields)
        if (layout.indexOf(field.name) < 0)
            connection().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                  .arg(Dialect::quote(Definition().name), Dialect::quote(field.name),
                                       connection().dialect().columnType(field)));
    reload(0);
    First();
    // Only the first row in rank order has an empty UseWebVideo set to true here.
    if (RecordCount() > 0 && !Current().UseWebVideo) {
        ConfigurationRow row = Current();
        row.UseWebVideo = true;
        Post(row);
    }
}

void TConfigurationTable::reload(int keepConfigIdNum)
{
    const QSqlRecord layout = connection().database().record(Definition().name);
    currentLayout_ = true;
    // One missing column is enough to mark the layout as older.
    for (const FieldDef& field : Definition().fields)
        currentLayout_ = currentLayout_ && layout.indexOf(field.name) >= 0;

    // Rank order sorts by FileRank, then the case-folded description, then id as a tie-break;
    // ranks 1, 2, 2 with "beta" and "Alpha" give the default set, then "Alpha", then "beta".
    const QString order = index_ == ConfigIdNumOrder
        ? Dialect::quote(ConfigIdNum)
        : QStringLiteral("%1, %2, %3")
              .arg(Dialect::quote(FileRank), connection().dialect().fold(Dialect::quote(FileDescription)),
                   Dialect::quote(ConfigIdNum));
    QSqlQuery query = connection().exec(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Dialect::quote(Definition().name), order));
    rows_.clear();
    while (query.next()) {
        const QSqlRecord r = query.record();
        // A column missing from an older layout reads as empty text; every text value is trimmed.
        const auto text = [&r](const QString& name) {
            return r.indexOf(name) < 0 ? QString() : r.value(name).toString().trimmed();
        };
        ConfigurationRow row;
        row.ConfigIdNum = r.value(ConfigIdNum).toInt();
        row.FileRank = r.value(FileRank).toInt();
        row.FileDescription = text(FileDescription);
        row.ServerConnection = text(ServerConnection);
        row.DataFilesPath = text(DataFilesPath);
        row.PicPath = text(PicPath);
        // A NULL stays an empty optional, kept apart from a stored false.
        if (r.indexOf(UseWebVideo) >= 0 && !r.isNull(UseWebVideo))
            row.UseWebVideo = r.value(UseWebVideo).toInt() != 0;
        row.VideoPath = text(VideoPath);
        row.ServerHost = text(ServerHost);
        if (r.indexOf(ServerPort) >= 0)
            row.ServerPort = r.value(ServerPort).toInt();
        row.ServerSslMode = text(ServerSslMode);
        row.ServerRootCert = text(ServerRootCert);
        rows_.append(row);
    }
    current_ = rows_.isEmpty() ? -1 : 0;
    eof_ = rows_.isEmpty();
    // 0 asks for no row; an id not found leaves the cursor on the first row.
    if (keepConfigIdNum != 0)
        LocateConfigIdNum(keepConfigIdNum);
}

void TConfigurationTable::First()
{
    current_ = rows_.isEmpty() ? -1 : 0;
    eof_ = rows_.isEmpty();
}

void TConfigurationTable::Next()
{
    // At the last row only eof is set; current_ stays, so Current() still returns the last row.
    if (current_ + 1 < rows_.size())
        ++current_;
    else
        eof_ = true;
}

const ConfigurationRow& TConfigurationTable::Current() const
{
    // With no cursor, Current() returns a static default row whose ConfigIdNum is 0 rather than
    // reading outside rows_.
    static const ConfigurationRow empty;
    return current_ >= 0 && current_ < rows_.size() ? rows_.at(current_) : empty;
}

bool TConfigurationTable::LocateFileRank(int fileRank)
{
    // Scans in the current order and stops at the first match; no match leaves cursor and eof as
    // they were.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).FileRank == fileRank) {
            current_ = i;
            eof_ = false;
            return true;
        }
    return false;
}

bool TConfigurationTable::LocateDescriptionPrefix(const QString& prefix)
{
    // The prefix match is case-sensitive, unlike the rank order's sorting.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).FileDescription.startsWith(prefix)) {
            current_ = i;
            eof_ = false;
            return true;
        }
    return false;
}

bool TConfigurationTable::LocateConfigIdNum(int configIdNum)
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).ConfigIdNum == configIdNum) {
            current_ = i;
            eof_ = false;
            return true;
        }
    return false;
}

void TConfigurationTable::Post(const ConfigurationRow& row)
{
    if (current_ < 0)
        throw qel::db::UsageError(QStringLiteral("The configuration table has no current row."));
    // Over-wide values are refused before any SQL runs.
    checkWidths(row);
    // The current row's id, not row.ConfigIdNum, chooses the row that is updated.
    const int id = Current().ConfigIdNum;
    const QSqlRecord layout = connection().database().record(Definition().name);
    QStringList assignments;
    QVariantList values;
    const auto set = [&](const QString& field, const QVariant& value) {
        if (layout.indexOf(field) < 0)
            return; // an older layout has no place for it until restructured
        assignments << Dialect::quote(field) + QStringLiteral(" = ?");
        values << value;
    };
    set(FileRank, row.FileRank);
    set(FileDescription, row.FileDescription.left(widthOf(FileDescription)));
    set(ServerConnection, row.ServerConnection.left(widthOf(ServerConnection)));
    set(DataFilesPath, row.DataFilesPath.left(widthOf(DataFilesPath)));
    set(PicPath, row.PicPath.left(widthOf(PicPath)));
    set(UseWebVideo, optionalBool(row.UseWebVideo));
    set(VideoPath, row.VideoPath.left(widthOf(VideoPath)));
    set(ServerHost, row.ServerHost);
    set(ServerPort, row.ServerPort);
    set(ServerSslMode, row.ServerSslMode.left(widthOf(ServerSslMode)));
    set(ServerRootCert, row.ServerRootCert);
    // The id binds to the WHERE placeholder, after all the SET values.
    values << id;
    connection().exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(Dialect::quote(Definition().name), assignments.join(QLatin1String(", ")),
                               Dialect::quote(ConfigIdNum)),
                      values);
    // Reloading on the id keeps the updated row current, wherever its new rank places it.
    reload(id);
}

void TConfigurationTable::Append(const ConfigurationRow& row)
{
    checkWidths(row);
    // Config ID Num is left out so the engine assigns it. The names run to %12, so two arg calls
    // fill them: the first %1 to %9, the second the rest.
    const QSqlQuery insert = connection().exec(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(Dialect::quote(Definition().name), Dialect::quote(FileRank), Dialect::quote(FileDescription),
                 Dialect::quote(ServerConnection), Dialect::quote(DataFilesPath), Dialect::quote(PicPath),
                 Dialect::quote(UseWebVideo), Dialect::quote(VideoPath), Dialect::quote(ServerHost))
            .arg(Dialect::quote(ServerPort), Dialect::quote(ServerSslMode), Dialect::quote(ServerRootCert)),
        {row.FileRank, row.FileDescription.left(widthOf(FileDescription)),
         row.ServerConnection.left(widthOf(ServerConnection)), row.DataFilesPath.left(widthOf(DataFilesPath)),
         row.PicPath.left(widthOf(PicPath)), optionalBool(row.UseWebVideo), row.VideoPath.left(widthOf(VideoPath)),
         row.ServerHost, row.ServerPort, row.ServerSslMode.left(widthOf(ServerSslMode)), row.ServerRootCert});
    // The new row becomes current.
    reload(insert.lastInsertId().toInt());
}

void TConfigurationTable::Delete()
{
    if (current_ < 0)
        return;
    connection().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(Dialect::quote(Definition().name), Dialect::quote(ConfigIdNum)),
                      {Current().ConfigIdNum});
    // The cursor keeps its position: deleting index 2 of three rows leaves it on the new last row,
    // index 1; deleting index 0 leaves it on the row that followed.
    const int next = current_;
    reload(0);
    // An emptied table keeps no cursor and stays at eof, as reload left it.
    if (!rows_.isEmpty()) {
        current_ = qMin(next, int(rows_.size()) - 1);
        eof_ = false;
    }
}

} // namespace qel::core

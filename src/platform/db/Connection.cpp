#include "platform/db/Connection.h"

#include "platform/db/Dataset.h"
#include "platform/db/Ddl.h"
#include "platform/db/Error.h"
#include "platform/db/ServerMessages.h"
#include "platform/db/ServerPasswordProof.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/SqliteBusyWait.h"
#include "platform/db/SqliteHandle.h"
#include "platform/db/SqliteRows.h"
#include "platform/db/StorageMessages.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnicodeFold.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSysInfo>
#include <QUrl>
#include <QtDebug>

#include <libpq-fe.h>

namespace qel::db {

QString programOnWorkstation(const QString& doing)
{
    const QString name = QStringLiteral("%1 on %2").arg(QCoreApplication::applicationName(), QSysInfo::machineHostName());
    return doing.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, doing);
}

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qel.db.%1").arg(counter.fetchAndAddRelaxed(1));
}

// A value of the client library's connection string, quoted as it reads them. Qt turns every ';'
// of the options into a blank, so none is left to be turned.
QString connectionValue(QString value)
{
    value.replace(QLatin1Char(';'), QLatin1Char(' '));
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

QString savepointName(int depth)
{
    return QStringLiteral("qel_level_%1").arg(depth);
}

// CREATE, DROP or ALTER: what the kept statements were prepared on may change.
bool changesSchema(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String word : {QLatin1String("CREATE"), QLatin1String("DROP"), QLatin1String("ALTER")})
        if (text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || text[word.size()].isSpace()))
            return true;
    return false;
}

// Binds `values` in order and runs the prepared `query`.
bool runPrepared(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

// A statement prepared on a session that is gone cannot be freed on the server: the driver's
// warning for each of them would only fill the log. Armed, it keeps those warnings out until it
// ends; made before a statement, it outlives it.
class QuietFreeing {
public:
    QuietFreeing() = default;
    ~QuietFreeing()
    {
        if (!armed_)
            return;
        qInstallMessageHandler(previous());
        previous() = nullptr;
        active() = false;
    }
    QuietFreeing(const QuietFreeing&) = delete;
    QuietFreeing& operator=(const QuietFreeing&) = delete;

    void arm()
    {
        if (active())
            return; // quiet already
        armed_ = active() = true;
        previous() = qInstallMessageHandler(filter);
    }

private:
    static bool& active()
    {
        static bool quiet = false;
        return quiet;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QLatin1String("Unable to free statement")))
            return;
        if (previous())
            previous()(type, context, message);
        else
            qt_message_output(type, context, message);
    }

    bool armed_ = false;
};

void dropDeadStatements(StatementCache& statements)
{
    QuietFreeing quiet;
    quiet.arm();
    statements.clear();
}

const QString PrepareFailed = QStringLiteral("A database statement could not be prepared.");
const QString StatementFailed = QStringLiteral("A database statement failed.");
} // namespace

Connection::Connection() : dialect_(&Dialect::sqlite()), connectionName_(nextConnectionName()) {}

Connection::~Connection()
{
    close();
}

namespace {

// A program that died while saving leaves its journal beside the file; the engine rolls the
// interrupted save back at the next read, but only through a connection that may write. A
// read-only opening has that done first by a connection of its own, which reads nothing else.
void rollBackInterruptedSave(const QString& databaseFile)
{
    if (QFileInfo(databaseFile + QStringLiteral("-journal")).size() <= 0)
        return;
    const QString name = nextConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(Dialect::sqlite().qtDriver, name);
        db.setDatabaseName(databaseFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
        if (db.open()) {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
                qWarning() << "an interrupted save could not be rolled back:" << query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void Connection::openSqlite(const QString& databaseFile, OpenMode mode)
{
    close();
    dialect_ = &Dialect::sqlite();
    if (mode == OpenMode::ReadOnly)
        rollBackInterruptedSave(databaseFile);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->qtDriver, connectionName_);
        QStringList options;
        if (mode != OpenMode::ReadWrite)
            options << QStringLiteral("QSQLITE_OPEN_READONLY");
        if (mode == OpenMode::Immutable) {
            QUrl uri = QUrl::fromLocalFile(QFileInfo(databaseFile).absoluteFilePath());
            uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            options << QStringLiteral("QSQLITE_OPEN_URI");
        } else {
            db.setDatabaseName(databaseFile);
        }
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open()) {
            const QString driver = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            throw DatabaseError(QStringLiteral("The database \"%1\" could not be opened.").arg(databaseFile), driver);
        }
        // The set's case-folded indexes name this collation: without it no row could be written.
        if (!installUnicodeFold(db)) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            throw DatabaseError(QStringLiteral("The database \"%1\" could not be opened.").arg(databaseFile),
                                QStringLiteral("The case-folding collation could not be registered."));
        }
        // Another program of the set may be writing: wait a little rather than fail at once. The
        // short-step wait takes the place of the driver's own timed one.
        installBusyWait(db);
    }
    databaseFile_ = databaseFile;
    dataFolder_ = QFileInfo(databaseFile).absolutePath();
    clientName_ = programOnWorkstation();
    mode_ = mode;
    openedOn_ = OpenedOn{databaseFile, std::nullopt, mode};
    execOwn(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Views and triggers stored in a file (a restored or copied one) never call the engine's
    // functions with the program's rights.
    execOwn(QStringLiteral("PRAGMA trusted_schema = OFF"));
    // Also refuses what a read-only file handle would let through (temporary tables, pragmas that write).
    if (mode != OpenMode::ReadWrite)
        execOwn(QStringLiteral("PRAGMA query_only = ON"));
    installAuthorizer();
}

void Connection::openServer(const ServerAddress& address, OpenMode mode)
{
    close();
    dialect_ = &Dialect::postgres();
    const QString client = programOnWorkstation();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect_->qtDriver, connectionName_);
        db.setHostName(address.host);
        db.setPort(address.port);
        db.setDatabaseName(address.database);
        db.setUserName(address.user);
        db.setPassword(address.password);
        // A server that does not answer is reported after a while rather than waited for.
        QString options = QStringLiteral("connect_timeout=10");
        // Whoever looks at the server's sessions (another workstation refused a restore) sees who is connected.
        options += QStringLiteral(";application_name=") + connectionValue(client);
        options += QStringLiteral(";options=") + connectionValue(QStringLiteral("-c lock_timeout=%1").arg(LockWaitMs));
        if (!address.sslMode.isEmpty())
            options += QStringLiteral(";sslmode=") + address.sslMode;
        if (!address.sslRootCert.isEmpty())
            options += QStringLiteral(";sslrootcert=") + connectionValue(address.sslRootCert);
        // A password, typed or stored, goes only to a server that proves it knows it.
        options += passwordProofOptions(PQlibVersion(), address.sslMode,
                                        address.password.isEmpty() ? PasswordSource::PasswordFile : PasswordSource::Typed);
        db.setConnectOptions(options);
        if (!db.open()) {
            const QString driver = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName_);
            throw UnreachableError(serverFailureMessage(address.host, address.user, address.database, driver), driver);
        }
    }
    databaseFile_.clear();
    dataFolder_.clear();
    clientName_ = client;
    mode_ = mode;
    openedOn_ = OpenedOn{QString(), address, mode};
    lost_ = false;
    reconnectRefused_ = false;
    readOnlySession_ = false;
    sessionTimeLimit_ = std::chrono::milliseconds(0);
    applySessionMode();
}

bool Connection::sessionReadOnly() const
{
    return mode_ != OpenMode::ReadWrite;
}

void Connection::applySessionMode() const
{
    const bool readOnly = sessionReadOnly();
    if (readOnly != readOnlySession_) {
        execOnce(readOnly ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                          : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"),
                 {});
        readOnlySession_ = readOnly;
    }
    // A statement left running (a window closed, the program ended) stops at the group's limit.
    const std::chrono::milliseconds limit =
        policy_ ? policy_->statementTimeLimit().value_or(std::chrono::milliseconds(0)) : std::chrono::milliseconds(0);
    if (limit != sessionTimeLimit_) {
        execOnce(QStringLiteral("SET statement_timeout = %1").arg(limit.count()), {});
        sessionTimeLimit_ = limit;
    }
}

void Connection::setAccessPolicy(std::shared_ptr<const AccessPolicy> policy)
{
    policy_ = std::move(policy);
    if (!isOpen())
        return;
    if (openedOn_.server) {
        if (!lost_)
            applySessionMode();
    } else {
        installAuthorizer();
    }
}

void Connection::throwLost(const QString& driverText, const QString& sql) const
{
    // Prepared on the session that broke: a new one knows none of them.
    dropDeadStatements(statements_);
    lost_ = true;
    transactionDepth_ = 0;
    lastReconnectTry_ = QDateTime::currentMSecsSinceEpoch();
    const ServerAddress& server = *openedOn_.server;
    throw UnreachableError::lost(serverName(server), connectionLostMessage(server), driverText, sql);
}

void Connection::reconnect() const
{
    const ServerAddress& server = *openedOn_.server;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A login refused on the last try is said as such, not as a server out of reach.
    const auto stillLost = [&] {
        return reconnectRefused_ ? loginRefusedAgainMessage(server) : stillUnreachableMessage(server);
    };
    if (now - lastReconnectTry_ < ReconnectPauseMs)
        throw UnreachableError(stillLost(), QStringLiteral("waiting before connecting again"));
    lastReconnectTry_ = now;
    dropDeadStatements(statements_);
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    db.close();
    if (!db.open()) {
        const QString driverText = db.lastError().text();
        reconnectRefused_ = isLoginRefused(driverText);
        throw UnreachableError(stillLost(), driverText);
    }
    lost_ = false;
    reconnectRefused_ = false;
    transactionDepth_ = 0;
    readOnlySession_ = false;
    sessionTimeLimit_ = std::chrono::milliseconds(0);
    qWarning().noquote() << "connected again to the database server" << server.host;
    try {
        applySessionMode();
        // Its connect options name the program only: what the session is there for goes again too.
        if (clientName_ != programOnWorkstation())
            execOnce(QStringLiteral("SELECT set_config('application_name', ?, false)"), {clientName_});
        for (const SessionLock& lock : sessionLocks_) {
            QSqlQuery taken = execOnce(lock.retake, lock.values);
            if (!taken.next() || !taken.value(0).toBool())
                qWarning() << "a lock of the session could not be taken again:" << lock.values;
        }
    } catch (const Error& e) {
        // Lost again at once: the next statement tries once more.
        qWarning() << "setting up the session again failed:" << e.what();
    }
}

int Connection::addSessionLock(QString retake, QVariantList values) const
{
    sessionLocks_.append({++nextSessionLock_, std::move(retake), std::move(values)});
    return nextSessionLock_;
}

void Connection::removeSessionLock(int id) const
{
    sessionLocks_.removeIf([id](const SessionLock& lock) { return lock.id == id; });
}

void Connection::reopen(const OpenedOn& target)
{
    if (target.server)
        openServer(*target.server, target.mode);
    else if (!target.databaseFile.isEmpty())
        openSqlite(target.databaseFile, target.mode);
    else
        throw UsageError(QStringLiteral("The database was never opened."));
}

void Connection::describeSession(const QString& doing)
{
    clientName_ = programOnWorkstation(doing);
    if (openedOn_.server && isOpen())
        exec(QStringLiteral("SELECT set_config('application_name', ?, false)"), {clientName_});
}

void Connection::close()
{
    dropSessionFiles(this);
    // The session ends and takes its statements with it, also one that died unnoticed.
    dropDeadStatements(statements_);
    authorizer_.install(QSqlDatabase(), nullptr, {}, false);
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            if (transactionDepth_ > 0)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
    transactionDepth_ = 0;
    rowCountsMoved_.clear(); // what the open work did went with it
    lost_ = false;
    reconnectRefused_ = false;
    mode_ = OpenMode::ReadWrite;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    if (!isOpen()) {
        const bool broken = openedOn_.server && QSqlDatabase::contains(connectionName_);
        if (!broken)
            throw UsageError(QStringLiteral("The database is not open."));
        if (!lost_) {
            // Found broken before a statement failed (the client library noticed first).
            lost_ = true;
            transactionDepth_ = 0;
        }
        reconnect();
    }
    return QSqlDatabase::database(connectionName_, false);
}

void Connection::throwFailure(const QSqlQuery& query, const QString& sql, const QString& userMessage) const
{
    const QString driver = query.lastError().text();
    if (const std::optional<QString> refusal = authorizer_.takeRefusal(driver))
        throw RightsError(*refusal);
    if (openedOn_.server && (!isOpen() || isConnectionLost(driver)))
        throwLost(driver, sql);
    if (openedOn_.server && query.lastError().nativeErrorCode() == InsufficientPrivilegeState) {
        qWarning().noquote() << "the server refused a right:" << driver << "in" << sql;
        throw RightsError(missingRightMessage(driver));
    }
    if (openedOn_.server && query.lastError().nativeErrorCode() == LockWaitState) {
        throw DatabaseError(lockWaitMessage(LockWaitMs, sessionsHoldingTables()), driver, sql);
    }
    if (isBusy(driver))
        throw DatabaseError(BusyMessage, driver, sql);
    if (openedOn_.server && isPastTimeLimit(driver))
        throw DatabaseError(TimeLimitMessage, driver, sql);
    if (!openedOn_.server)
        if (const std::optional<QString> refused = storageFailureMessage(sqliteHandle(database()), databaseFile_))
            throw DatabaseError(*refused, driver, sql);
    throw DatabaseError(userMessage, driver, sql);
}

void Connection::checkStatement() const
{
    // A local engine judges the statement as it prepares it; a server keeps the rights of the
    // login the session went in with.
    if (authorizer_.isActive())
        authorizer_.begin();
}

void Connection::execOwn(const QString& sql) const
{
    authorizer_.begin();
    againAfterLoss([&] { return execOnce(sql, {}); });
}

void Connection::moveKeyCounter(const QString& sql, const QVariantList& values) const
{
    authorizer_.beginCounterMove();
    againAfterLoss([&] { return execOnce(sql, values); });
}

template <class Statement>
auto Connection::againAfterLoss(const Statement& statement) const -> decltype(statement())
{
    // Inside a transaction the work before this statement went with the session: only the caller
    // can do it all again.
    const bool outsideTransaction = transactionDepth_ == 0;
    try {
        return statement();
    } catch (const UnreachableError& e) {
        if (!outsideTransaction || !lost_ || !isSessionEndedBeforeStatement(e.driverMessage()))
            throw;
        // Found out just now: the first new try needs no pause.
        lastReconnectTry_ = 0;
        try {
            reconnect();
        } catch (const UnreachableError&) {
            throw e;
        }
    }
    return statement();
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& values) const
{
    checkStatement();
    QSqlQuery query = againAfterLoss([&] { return execOnce(sql, values); });
    noteRowCountOf(sql);
    return query;
}

CachedQuery Connection::run(const QString& sql, const QVariantList& values) const
{
    checkStatement();
    CachedQuery query = againAfterLoss([&] { return runOnce(sql, values); });
    noteRowCountOf(sql);
    return query;
}

QSqlQuery Connection::execOnce(const QString& sql, const QVariantList& values) const
{
    QuietFreeing quiet;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // Dropped first: on SQLite no kept statement may hold the table a DROP takes away.
    if (values.isEmpty() && changesSchema(sql))
        statements_.clear();
    // Servers prepare only data statements; without values there is nothing to bind anyway,
    // unless the engine's check must look at the prepared statement before it runs.
    if (values.isEmpty() && !authorizer_.isActive()) {
        if (!query.exec(sql))
            throwFailure(query, sql, StatementFailed);
        return query;
    }
    if (!query.prepare(sql))
        throwFailure(query, sql, PrepareFailed);
    authorizer_.checkPrepared(query);
    if (!runPrepared(query, values)) {
        if (openedOn_.server)
            quiet.arm(); // the session may be gone with the statement
        throwFailure(query, sql, StatementFailed);
    }
    return query;
}

CachedQuery Connection::runOnce(const QString& sql, const QVariantList& values) const
{
    QuietFreeing quiet;
    const QSqlDatabase db = database(); // connects a lost server connection again first
    CachedQuery query = statements_.lend(sql, [&] {
        QSqlQuery fresh(db);
        fresh.setForwardOnly(!dialect().streamsForwardOnly);
        if (!fresh.prepare(sql))
            throwFailure(fresh, sql, PrepareFailed);
        authorizer_.checkPrepared(fresh);
        return fresh;
    });
    if (!runPrepared(*query, values)) {
        statements_.forget(query);
        if (openedOn_.server)
            quiet.arm(); // the session may be gone with the statement
        throwFailure(*query, sql, StatementFailed);
    }
    return query;
}

std::optional<SqliteRows> Connection::readDirect(const QString& sql, const QVariantList& values) const
{
    if (openedOn_.server)
        return std::nullopt;
    authorizer_.begin();
    try {
        return SqliteRows::open(database(), sql, values, &statements_);
    } catch (const DatabaseError& e) {
        if (const std::optional<QString> refusal = authorizer_.takeRefusal(e.driverMessage()))
            throw RightsError(*refusal);
        throw;
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values) const
{
    CachedQuery query = run(sql, values);
    return query->next() ? query->value(0) : QVariant();
}

bool Connection::tableExists(const QString& table) const
{
    if (!openedOn_.server) // SQLite's authorizer judges it as any statement
        return !scalar(dialect().tableExistsQuery, {table}).isNull();
    // The program's own look into the server's catalogue, which no group's rights name.
    QSqlQuery query = againAfterLoss([&] { return execOnce(dialect().tableExistsQuery, {table}); });
    return query.next();
}

std::optional<QString> Connection::superuserLogin() const
{
    const QString& sql = dialect().superuserLoginQuery;
    if (sql.isEmpty())
        return std::nullopt;
    QSqlQuery query = againAfterLoss([&] { return execOnce(sql, {}); });
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void Connection::createTable(const TableDef& table)
{
    Transaction work(*this);
    for (const QString& statement : Ddl::create(table, dialect()))
        exec(statement);
    work.commit();
}

void Connection::declareTable(const TableDef& table)
{
    for (TableDef& known : catalogue_)
        if (known.name.compare(table.name, Qt::CaseInsensitive) == 0) {
            known = table;
            return;
        }
    catalogue_ << table;
}

void Connection::declareTables(const QList<TableDef>& tables)
{
    for (const TableDef& table : tables)
        declareTable(table);
    // The fields a group may not write are guarded by the tables as declared.
    if (authorizer_.isActive())
        installAuthorizer();
}

const TableDef* Connection::catalogueTable(const QString& name) const
{
    for (const TableDef& table : catalogue_)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QStringList Connection::fieldNames(const QString& table) const
{
    QStringList names;
    if (const TableDef* def = catalogueTable(table))
        for (const FieldDef& field : def->fields)
            names << field.name;
    return names;
}

void Connection::installAuthorizer()
{
    authorizer_.install(database(), accessPolicy(), catalogue_, mode_ == OpenMode::ReadWrite);
}

void Connection::registerDataset(Dataset* dataset)
{
    datasets_.removeAll(nullptr);
    if (!datasets_.contains(dataset))
        datasets_ << dataset;
}

void Connection::unregisterDataset(Dataset* dataset)
{
    datasets_.removeAll(dataset);
}

void Connection::storedRowsChanged(const QString& table)
{
    resyncDatasets(table);
}

void Connection::resyncDatasets(const QString& table)
{
    // A copy: a dataset's handlers may open or close others while it re-reads.
    const QList<QPointer<Dataset>> datasets = datasets_;
    for (const auto& dataset : datasets) {
        if (!dataset || !dataset->isOpen() || (!table.isEmpty() && !dataset->readsTable(table)))
            continue;
        try {
            dataset->resync();
        } catch (const std::exception& e) {
            // Runs during unwinding too (a rollback in a destructor), so nothing may escape: a
            // cursor that cannot re-read keeps its rows until it is refreshed.
            qWarning() << "re-reading" << dataset->name() << "failed:" << e.what();
        }
    }
}

void Connection::beginLevel()
{
    execOwn(transactionDepth_ == 0 ? dialect().beginStatement : QStringLiteral("SAVEPOINT ") + savepointName(transactionDepth_));
    ++transactionDepth_;
}

void Connection::commitLevel()
{
    if (transactionDepth_ == 0)
        throw UsageError(QStringLiteral("No transaction is open."));
    const int level = transactionDepth_ - 1;
    try {
        execOwn(level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level));
    } catch (const Error&) {
        // A failed commit must not leave the work half open.
        try {
            rollbackLevel();
        } catch (const Error&) {
            transactionDepth_ = level;
        }
        throw;
    }
    transactionDepth_ = level;
    if (level == 0)
        tellRowCountWatches();
}

void Connection::rollbackLevel()
{
    if (transactionDepth_ == 0)
        return;
    const int level = transactionDepth_ - 1;
    transactionDepth_ = level;
    if (level == 0) {
        execOwn(QStringLiteral("ROLLBACK"));
    } else {
        execOwn(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(level));
        execOwn(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level));
    }
    // A table made inside the work is gone again.
    statements_.clear();
    // The cursors may show rows the rollback took away (or miss rows it brought back).
    resyncDatasets({});
    if (level == 0)
        tellRowCountWatches();
}

} // namespace qel::db

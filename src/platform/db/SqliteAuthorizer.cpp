#include "platform/db/SqliteAuthorizer.h"

#include "platform/db/AccessPolicy.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteHandle.h"
#include "platform/db/UnicodeFold.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <sqlite3.h>

#include <utility>

namespace qel::db {

namespace {

// The temporary triggers that guard the fields a group may not write begin so.
constexpr char GuardPrefix[] = "qel_guard_";

bool named(const char* name, std::initializer_list<const char*> names)
{
    for (const char* one : names)
        if (qstricmp(name, one) == 0)
            return true;
    return false;
}

// Pragmas that only report: the driver itself reads a table's columns and indexes through them.
bool reportsOnly(const char* pragma)
{
    return named(pragma, {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list",
                          "foreign_key_check", "integrity_check", "quick_check", "table_list"});
}

// The functions the program's own statements call (LIKE and GLOB are calls of the engine's like()
// and glob()). Any other may read or write beyond the rows a group's rights name.
bool isProgramFunction(const char* function)
{
    if (qstricmp(function, UnicodeLowerFunction) == 0 || qstricmp(function, UnicodeLooseFunction) == 0)
        return true;
    return named(function, {"count", "sum", "max", "min", "coalesce", "length", "lower", "upper", "rtrim", "trim",
                            "substr", "instr", "like", "glob", "json_each"});
}

bool is(const QString& table, const char* name)
{
    return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The engine names its schema table as updated while it prepares some reads of a subquery; no
// statement can write that table itself unless a pragma allows it, and setting a pragma is
// refused. The key counters change with the rows the engine numbers, and by the layer's own
// counter statements; the rest of the engine's own tables change only with the layout.
bool enginesOwnWrite(int action, const QString& table, bool counterMove)
{
    if (counterMove && is(table, "sqlite_sequence"))
        return true;
    return action == SQLITE_UPDATE
        && (is(table, "sqlite_master") || is(table, "sqlite_temp_master") || is(table, "sqlite_schema"));
}

QString textLiteral(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

void SqliteAuthorizer::install(const QSqlDatabase& database, const AccessPolicy* policy, const QList<TableDef>& tables,
                               bool writable)
{
    sqlite3* db = sqliteHandle(database);
    policy_ = db && policy && policy->refuseUnreadStatement() ? policy : nullptr;
    if (!db) {
        guards_.clear(); // gone with the connection
        guardMessages_.clear();
        return;
    }
    sqlite3_set_authorizer(db, nullptr, nullptr);
    dropGuards(database);
    if (policy_ && writable)
        guardFields(database, tables);
    if (policy_)
        sqlite3_set_authorizer(db, &SqliteAuthorizer::authorize, this);
}

void SqliteAuthorizer::guardFields(const QSqlDatabase& database, const QList<TableDef>& tables)
{
    for (const TableDef& table : tables) {
        if (policy_->refusePost(table.name, {}))
            continue; // no row of it is added at all
        QStringList messages;
        QList<QStringList> conditions;
        for (const FieldDef& field : table.fields) {
            const std::optional<QString> refusal = policy_->refusePost(table.name, {field.name});
            if (!refusal)
                continue;
            qsizetype at = messages.indexOf(*refusal);
            if (at < 0) {
                messages << *refusal;
                conditions << QStringList();
                at = messages.size() - 1;
            }
            conditions[at] << QStringLiteral("NEW.%1 IS NOT NULL").arg(Dialect::quote(field.name));
        }
        for (qsizetype i = 0; i < messages.size(); ++i) {
            const QString name = QLatin1String(GuardPrefix) + QString::number(guards_.size());
            const QString sql = QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE INSERT ON main.%2 WHEN %3 "
                                               "BEGIN SELECT RAISE(ABORT, %4); END")
                                    .arg(Dialect::quote(name), Dialect::quote(table.name),
                                         conditions[i].join(QStringLiteral(" OR ")), textLiteral(messages[i]));
            QSqlQuery make(database);
            if (!make.exec(sql))
                throw DatabaseError(QStringLiteral("The rights of the user group could not be set up."),
                                    make.lastError().text(), sql);
            guards_ << name;
            if (!guardMessages_.contains(messages[i]))
                guardMessages_ << messages[i];
        }
    }
}

void SqliteAuthorizer::dropGuards(const QSqlDatabase& database)
{
    for (const QString& name : std::as_const(guards_)) {
        QSqlQuery drop(database);
        if (!drop.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(Dialect::quote(name))))
            qWarning() << "a guard of the group's rights could not be dropped:" << drop.lastError().text();
    }
    guards_.clear();
    guardMessages_.clear();
}

void SqliteAuthorizer::begin()
{
    refusal_.reset();
    namedWrite_ = false;
    counterMove_ = false;
    ownRead_ = false;
}

void SqliteAuthorizer::beginCounterMove()
{
    begin();
    counterMove_ = true;
}

void SqliteAuthorizer::setOwnRead(bool reading)
{
    ownRead_ = reading;
}

void SqliteAuthorizer::checkPrepared(const QSqlQuery& query)
{
    if (!policy_ || namedWrite_)
        return;
    if (writesRows(query))
        throw RightsError(*policy_->refuseUnreadStatement());
}

std::optional<QString> SqliteAuthorizer::takeRefusal(const QString& driverText)
{
    if (refusal_)
        return std::exchange(refusal_, std::nullopt);
    for (const QString& message : std::as_const(guardMessages_))
        if (driverText.contains(message))
            return message;
    return std::nullopt;
}

int SqliteAuthorizer::authorize(void* self, int action, const char* first, const char* second, const char*,
                                const char* trigger)
{
    auto* check = static_cast<SqliteAuthorizer*>(self);
    if (!check->policy_)
        return SQLITE_OK;
    switch (check->judge(action, first, second, trigger)) {
    case Verdict::Allow: return SQLITE_OK;
    case Verdict::Empty: return SQLITE_IGNORE;
    case Verdict::Refuse: return SQLITE_DENY;
    }
    return SQLITE_DENY;
}

SqliteAuthorizer::Verdict SqliteAuthorizer::refuse(std::optional<QString> refusal)
{
    if (!refusal)
        return Verdict::Allow;
    if (!refusal_)
        refusal_ = std::move(refusal);
    return Verdict::Refuse;
}

SqliteAuthorizer::Verdict SqliteAuthorizer::judge(int action, const char* first, const char* second,
                                                  const char* trigger)
{
    // A guard reads the row it refuses, whatever the group may read of it.
    if (trigger && qstrncmp(trigger, GuardPrefix, qstrlen(GuardPrefix)) == 0)
        return Verdict::Allow;
    // The layer's own question who writes reads the users' dictionary, which the group may not.
    if (ownRead_ && (action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION))
        return Verdict::Allow;
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // BEGIN IMMEDIATE takes the write lock, so the engine does not call it read-only; it
        // changes no row.
        namedWrite_ = true;
        return Verdict::Allow;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return Verdict::Allow;
    case SQLITE_READ: {
        const QString table = QString::fromUtf8(first);
        if (Dialect::sqlite().isEngineTable(table))
            return Verdict::Allow; // the layout: names of tables and indexes, and the key counters
        if (const Verdict opened = refuse(policy_->refuseOpen(table)); opened != Verdict::Allow)
            return opened;
        // An empty column: a table the statement reads no field of (SELECT COUNT(*) ...).
        return second && *second && policy_->withholdsField(table, QString::fromUtf8(second)) ? Verdict::Empty
                                                                                              : Verdict::Allow;
    }
    case SQLITE_FUNCTION:
        return isProgramFunction(second) ? Verdict::Allow : refuse(policy_->refuseUnreadStatement());
    case SQLITE_PRAGMA:
        // Reading a setting is harmless; setting one (query_only, foreign_keys, ...) is not.
        if (!second || reportsOnly(first))
            return Verdict::Allow;
        return refuse(policy_->refuseUnreadStatement());
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        namedWrite_ = true;
        const QString table = QString::fromUtf8(first);
        if (Dialect::sqlite().isEngineTable(table))
            return enginesOwnWrite(action, table, counterMove_) ? Verdict::Allow
                                                                : refuse(policy_->refuseUnreadStatement());
        if (action == SQLITE_DELETE)
            return refuse(policy_->refuseDelete(table));
        // The fields of a new row are guarded by the triggers.
        return refuse(policy_->refusePost(table, action == SQLITE_UPDATE ? QStringList{QString::fromUtf8(second)}
                                                                         : QStringList()));
    }
    default:
        // The layout (CREATE, ALTER, DROP, REINDEX, ANALYZE), another file (ATTACH, DETACH) and
        // whatever else the engine names.
        return refuse(policy_->refuseUnreadStatement());
    }
}

} // namespace qel::db

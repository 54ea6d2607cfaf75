#pragma once

// The rights hook as a local engine applies it. As the engine compiles a statement (and each trigger
// it fires) it names every table and column the statement reads, every table it inserts into or
// deletes from and every column it updates, whatever the statement's spelling; each is put to the
// hook as an open, a post or a delete is, and a field the hook withholds reads as empty. While the
// hook restricts anything, a statement may call only the functions the program's own statements
// call, may set no pragma, attach no file, change no layout, write nothing while naming no table
// (VACUUM), and write none of the engine's own tables: their key counters move only by the engine and
// by the layer's own counter statements (Connection::moveKeyCounter).
//
// The engine names no column of an INSERT: a field the group may not write where it may add rows is
// guarded by a temporary trigger of the connection that refuses a new row holding a value there.
//
// Nothing here reads a statement's text.

#include "platform/db/Schema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlQuery;

namespace qel::db {

class AccessPolicy;

class SqliteAuthorizer {
public:
    SqliteAuthorizer() = default;
    SqliteAuthorizer(const SqliteAuthorizer&) = delete;
    SqliteAuthorizer& operator=(const SqliteAuthorizer&) = delete;

    // Puts the rights hook `policy` in charge of `database`, an open SQLite connection, or takes
    // the check off when the hook restricts nothing or `database` is none (closed, or a server).
    // The fields of `tables` that the group may not write are guarded on a `writable` connection.
    // Statements prepared earlier are prepared (and checked) again before they next run.
    void install(const QSqlDatabase& database, const AccessPolicy* policy, const QList<TableDef>& tables,
                 bool writable);
    bool isActive() const { return policy_ != nullptr; }

    // Before a statement is prepared or run. A refusal left from an earlier statement is forgotten.
    void begin();
    // As begin(), for the layer's own statement that moves a table's key counter.
    void beginCounterMove();
    // While on, what is prepared is the layer's own reading statement that asks who writes
    // (Connection::WriterCheck): it reads whatever the group may not; it writes nothing.
    void setOwnRead(bool reading);
    // After `query` was prepared: throws RightsError when it writes while the engine named no
    // table it writes.
    void checkPrepared(const QSqlQuery& query);
    // Why the engine refused the statement it was preparing or running, taken; nothing when it was
    // not refused. `driverText` is the engine's message of the failure.
    std::optional<QString> takeRefusal(const QString& driverText);

private:
    enum class Verdict { Allow, Empty, Refuse };
    static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    Verdict judge(int action, const char* first, const char* second, const char* trigger);
    Verdict refuse(std::optional<QString> refusal);
    void guardFields(const QSqlDatabase& database, const QList<TableDef>& tables);
    void dropGuards(const QSqlDatabase& database);

    const AccessPolicy* policy_ = nullptr; // while the check is active
    std::optional<QString> refusal_;
    bool namedWrite_ = false; // or a transaction statement, which the engine names as such
    bool counterMove_ = false;
    bool ownRead_ = false;
    QStringList guards_;         // the temporary triggers made
    QStringList guardMessages_;  // what they say when they refuse
};

} // namespace qel::db

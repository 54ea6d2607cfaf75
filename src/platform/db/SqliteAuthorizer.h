#pragma once

// The rights hook as a local engine applies it. While the engine prepares a statement it names
// every table the statement (and each trigger it fires) inserts into or deletes from and every
// column it updates, whatever the statement's spelling, and each is put to the hook as a post or a
// delete is. A group whose rights restrict anything may not change the tables' layout, attach
// another file, set a pragma, run a statement that writes while naming no table (VACUUM), or write
// the engine's own tables: their key counters move only by the engine and by the layer's own
// counter statements (Connection::moveKeyCounter).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSqlQuery;

namespace qel::db {

class AccessPolicy;

class SqliteWriteCheck {
public:
    // The fields an INSERT into `table` writes: those its text `sql` lists, else every field.
    using InsertedFields = std::function<QStringList(const QString& table, const QString& sql)>;

    explicit SqliteWriteCheck(InsertedFields insertedFields) : insertedFields_(std::move(insertedFields)) {}
    SqliteWriteCheck(const SqliteWriteCheck&) = delete;
    SqliteWriteCheck& operator=(const SqliteWriteCheck&) = delete;

    // Puts the rights hook `policy` in charge of `database`, an open SQLite connection, or takes
    // the check off when the hook restricts nothing or `database` is none (closed, or a server).
    // Statements prepared earlier are prepared (and checked) again before they next run.
    void install(const QSqlDatabase& database, const AccessPolicy* policy);
    bool isActive() const { return policy_ != nullptr; }

    // Before a statement is prepared or run: its text, for the fields an INSERT lists. A refusal
    // left from an earlier statement is forgotten.
    void begin(const QString& sql);
    // As begin(), for the layer's own statement that moves a table's key counter.
    void beginCounterMove(const QString& sql);
    // After `query` was prepared: throws RightsError when it writes while the engine named no
    // table it writes.
    void checkPrepared(const QSqlQuery& query);
    // Why the engine refused the statement it was preparing, taken; nothing when it refused none.
    std::optional<QString> takeRefusal();

private:
    static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    std::optional<QString> judge(int action, const char* first, const char* second);

    InsertedFields insertedFields_;
    const AccessPolicy* policy_ = nullptr; // while the check is active
    QString sql_;
    std::optional<QString> refusal_;
    bool namedWrite_ = false; // or a transaction statement, which the engine names as such
    bool counterMove_ = false;
};

} // namespace qel::db

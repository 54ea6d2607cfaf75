#pragma once

// The prepared statements of one connection, kept by their text so that a statement run again
// (the next page of a cursor, the next row read by key, the next count) is not prepared again.
//
// A statement is lent to one reader at a time: while a CachedQuery holds it, a second request for
// the same text gets a statement of its own (a loop that reads the same lookup inside itself never
// runs the outer reader's statement under it). When the CachedQuery ends, its statement is reset,
// so that no read cursor stays open to hold a table (a lock, a DROP, a VACUUM), and goes back to
// the cache. The cache keeps at most Capacity statements that no one holds, the least recently
// used going first. clear() forgets every statement: the idle ones end at once, the lent ones when
// their readers are done with them; none is handed out again.

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3_stmt;

namespace qel::db {

class StatementCache;

class CachedQuery {
public:
    CachedQuery(CachedQuery&& other) noexcept = default;
    CachedQuery& operator=(CachedQuery&& other) noexcept;
    CachedQuery(const CachedQuery&) = delete;
    CachedQuery& operator=(const CachedQuery&) = delete;
    ~CachedQuery();

    QSqlQuery& operator*() const { return slot_->query; }
    QSqlQuery* operator->() const { return &slot_->query; }

private:
    friend class StatementCache;
    struct Slot {
        QString sql;
        QSqlQuery query;
        bool lent = false;
        bool dropped = false; // no longer in the cache: ends with its reader
        quint64 lastUse = 0;
    };
    explicit CachedQuery(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
    void giveBack();

    std::shared_ptr<Slot> slot_;
};

class StatementCache {
public:
    static constexpr int Capacity = 64;

    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement of `sql` that no one holds; `prepare` makes one when the cache has none. What
    // `prepare` throws leaves the cache as it was.
    CachedQuery lend(const QString& sql, const std::function<QSqlQuery()>& prepare);
    // Takes a lent statement out of the cache (its run failed): it ends with its reader.
    void forget(const CachedQuery& query);
    void clear();
    // The statements kept, lent ones included.
    int size() const { return int(slots_.size()); }

    // The same for statements read straight from a local engine (see SqliteRows.h): an idle one of
    // `sql`, or nullptr. What is lent comes back through keepEngine() with the generation it was
    // lent in; one lent before a clear() is finalized there instead.
    sqlite3_stmt* lendEngine(const QString& sql);
    void keepEngine(const QString& sql, sqlite3_stmt* statement, quint64 generation);
    quint64 generation() const { return generation_; }

private:
    using Slot = CachedQuery::Slot;
    void evictIdle();

    QMultiHash<QString, std::shared_ptr<Slot>> slots_;
    quint64 uses_ = 0;
    QHash<QString, sqlite3_stmt*> engineIdle_; // reset, bindings cleared
    quint64 generation_ = 0;
};

} // namespace qel::db

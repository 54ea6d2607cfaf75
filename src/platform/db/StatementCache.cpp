/*
 * Lends prepared statements to one reader at a time and takes them back when each reader ends.
 * lend() reuses an idle slot with the same text or prepares a new one. A CachedQuery hands its
 * shared slot back on destruction or move-assignment by finishing the query and clearing its lent
 * flag. forget() and clear() mark slots dropped and take them out of the hash, so such a slot
 * lives only as long as its reader's pointer. Raw engine statements take a separate path:
 * keepEngine() resets each one and keeps it only while its generation matches and room is left.
 */
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

namespace qel::db {

CachedQuery& CachedQuery::operator=(CachedQuery&& other) noexcept
{
    if (this != &other) {
        // The held slot is reset and released before it is overwritten; without this it would stay
        // marked lent and never be reused.
        giveBack();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

CachedQuery::~CachedQuery()
{
    giveBack();
}

void CachedQuery::giveBack()
{
    if (!slot_)
        return;
    // Reset: no read cursor or pending result stays open behind the cache.
    slot_->query.finish();
    slot_->lent = false;
    slot_.reset(); // a dropped statement ends here
}

CachedQuery StatementCache::lend(const QString& sql, const std::function<QSqlQuery()>& prepare)
{
    // Entries with equal keys sit together in a QMultiHash, so the walk stops at the first entry
    // with another key.
    for (auto it = slots_.find(sql); it != slots_.end() && it.key() == sql; ++it) {
        const std::shared_ptr<Slot>& slot = it.value();
        if (!slot->lent) {
            slot->lent = true;
            slot->lastUse = ++uses_;
            return CachedQuery(slot);
        }
    }
    // prepare() runs before the insert, so a throw leaves slots_ unchanged.
    auto slot = std::make_shared<Slot>(Slot{sql, prepare(), true, false, ++uses_});
    slots_.insert(sql, slot);
    // The new slot is lent, so it is never the one evicted: with 64 idle slots plus this one, 65 >
    // 64 and the least recently used idle slot goes.
    evictIdle();
    return CachedQuery(std::move(slot));
}

void StatementCache::forget(const CachedQuery& query)
{
    const std::shared_ptr<Slot>& slot = query.slot_;
    if (!slot || slot->dropped)
        return;
    slot->dropped = true;
    for (auto it = slots_.find(slot->sql); it != slots_.end() && it.key() == slot->sql; ++it)
        if (it.value() == slot) {
            slots_.erase(it);
            return;
        }
}

void StatementCache::clear()
{
    for (const std::shared_ptr<Slot>& slot : std::as_const(slots_))
        slot->dropped = true;
    slots_.clear();
    for (sqlite3_stmt* statement : std::as_const(engineIdle_))
        sqlite3_finalize(statement);
    engineIdle_.clear();
    ++generation_;
}

sqlite3_stmt* StatementCache::lendEngine(const QString& sql)
{
    return engineIdle_.take(sql);
}

void StatementCache::keepEngine(const QString& sql, sqlite3_stmt* statement, quint64 generation)
{
    // Reset: no read cursor stays open behind the cache, and no value stays bound.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A statement lent before clear() carries an older generation and is finalized; a second idle
    // one for the same text is too, since engineIdle_ holds one per key.
    if (generation != generation_ || engineIdle_.contains(sql) || engineIdle_.size() >= Capacity) {
        sqlite3_finalize(statement);
        return;
    }
    engineIdle_.insert(sql, statement);
}

void StatementCache::evictIdle()
{
    while (slots_.size() > Capacity) {
        auto oldest = slots_.end();
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (!it.value()->lent && (oldest == slots_.end() || it.value()->lastUse < oldest.value()->lastUse))
                oldest = it;
        if (oldest == slots_.end())
            return; // every statement is being read: the next lend tries again
        slots_.erase(oldest);
    }
}

} // namespace qel::db

#pragma once

// A set on a server takes its table locks through functions of its own (platform/db's
// ServerTableLocks.h); these make them and see that no login of the set locks past them.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// The name of the hold every open contribution entry shares: locked as a table is, it names none.
// A login holds it with its rights on the gifts (schema::GiftsTable).
inline const QString GiftEntryLockName = QStringLiteral("ContribEntry");

// Makes the set's lock functions and, when this login may (a superuser), closes the server's own
// advisory-lock functions to every other login in the set's database. Nothing on a local set.
void SetUpTableLocks(const qel::db::Connection& connection);

// What the set's administrator is told while any login of the set's database may still take
// advisory locks itself: the server's administrator has a step to take. Closed first, and nothing
// said, when this login may close them; nothing on a local set.
std::optional<QString> TableLocksLeftOpen(const qel::db::Connection& connection);

} // namespace qel::core

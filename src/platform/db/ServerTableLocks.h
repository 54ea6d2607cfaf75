#pragma once

// The table locks of a set on a server are the server's advisory locks, taken only through three
// functions of the set's own schema. The two that lock and unlock run with the rights of the set's
// owner and take a name, never a key: the name of a table of the set or of one of the program's
// named holds, from which they make the key. So no login of the set picks a key of its own, once
// the server's advisory-lock functions are closed to every login but the owner in the set's
// database, which only a superuser may do (closeAdvisoryLocks). The locking function checks the
// rights of the login that calls it, not its own: a table is held in sole use only by a login that
// may change it (add to, change or delete from it), and shared only by one that may read it.

#include <QString>
#include <QList>

namespace qel::db {

class Connection;

// A name, of letters and digits, that is locked as a table is but names none; a login holds it
// with its rights on `table`.
struct LockHold {
    QString name;
    QString table;
};

// Makes the lock functions (and the row holding function of RowHolds.h) in the connection's
// schema, or makes them again as this program writes them. Nothing on a local set.
void installTableLockFunctions(const Connection& connection, const QList<LockHold>& holds);

// Whether every login of the set's database may still call the server's advisory-lock functions
// itself. False on a local set.
bool advisoryLocksOpen(const Connection& connection);

// Closes the server's advisory-lock functions in the set's database to every login but the owner
// of the lock functions. Only a superuser may.
void closeAdvisoryLocks(const Connection& connection);

} // namespace qel::db

#pragma once

// What every program does with a set it has just connected to.

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// A plain message when the program may not use the set (made by a newer program, or unversioned;
// or older than this program while `mayWrite` is false, since a read-only program cannot bring it
// up to date and would miss what it lacks, or while the login may not change the set's tables: a
// user's own login of a set on a server); otherwise an older set is brought up to date, with the
// group roles and logins of a set whose users have logins of their own (a table or column the
// upgrade adds is theirs as the group's rights say, each login has its group's limits), and
// nothing is returned.
std::optional<QString> PrepareDataSetForUse(qel::db::Connection& connection, bool mayWrite);

} // namespace qel::core

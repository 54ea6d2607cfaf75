#pragma once

// The group rights as a server keeps them for a set on a server: each group's role gets the table
// and field rights that GroupRightsPolicy gives the group in the program, drawn from the same data.

#include "platform/db/ServerRoles.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::core {

// What `group` may do with each table of the set.
QList<qel::db::TableRights> ServerTableRights(const QString& group);

// How long one statement of a user of `group` may run; nothing for no limit.
std::optional<std::chrono::milliseconds> ServerTimeLimit(const QString& group);

// Gives every group of the set a role with its rights, on a connection of the set's owner login;
// from then on only programs that keep those rights open the set (ColumnRightsVersion).
void SetUpGroupRoles(qel::db::Connection& owner);

} // namespace qel::core

#pragma once

// The user groups of a data-file set, compared by their exact names everywhere.

#include <QString>
#include <QStringList>

namespace qel::core {

inline constexpr const char* SuperUserGroup = "ZzHead";
inline constexpr const char* AdministrativeGroup = "Administrative";

struct UserGroupDef {
    const char* name;
    const char* comment;
};

// The fourteen groups offered by user administration, in their order, followed by the hidden
// super-user group.
const QList<UserGroupDef>& AllUserGroups();

// The fourteen offered groups' names (without "ZzHead").
QStringList OfferedUserGroups();

} // namespace qel::core

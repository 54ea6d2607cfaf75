#pragma once

// What the logged-in group may do on a connection, asked of its rights hook: a connection without
// one lets every group do everything. Windows ask before they offer a change, so that a group that
// may only read sees the change greyed rather than refused; a road that says why asks for the
// refusal's words. Above the data layer the rights are asked here, never of the hook itself.

#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {

// Whether the connection keeps any group's rights: without, every group does everything, and a road
// need not gather what it would name in its questions.
inline bool RightsKept(const Connection& connection)
{
    return connection.accessPolicy() != nullptr;
}

// The refusal the group meets posting a row of `table` that changes `fields`; nothing where it may.
inline std::optional<QString> RefusalToPost(const Connection& connection, const QString& table,
                                            const QStringList& fields)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return policy ? policy->refusePost(table, fields) : std::nullopt;
}

// The refusal the group meets opening `table`; nothing where it may.
inline std::optional<QString> RefusalToOpen(const Connection& connection, const QString& table)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return policy ? policy->refuseOpen(table) : std::nullopt;
}

// The refusal the group meets reading `field` of `table`; nothing where it may.
inline std::optional<QString> RefusalToRead(const Connection& connection, const QString& table, const QString& field)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return policy ? policy->refuseRead(table, field) : std::nullopt;
}

// The refusal the group meets deleting rows of `table`; nothing where it may.
inline std::optional<QString> RefusalToDelete(const Connection& connection, const QString& table)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return policy ? policy->refuseDelete(table) : std::nullopt;
}

// Whether the group may post a row of `table` that changes `fields`.
inline bool MayPost(const Connection& connection, const QString& table, const QStringList& fields)
{
    return !RefusalToPost(connection, table, fields);
}

// Whether rows of `table` may be written at all: the connection writes, and the group may post.
inline bool MayWrite(const Connection& connection, const QString& table)
{
    return !connection.isReadOnly() && MayPost(connection, table, {});
}

// Whether the group may open `table`.
inline bool MayOpen(const Connection& connection, const QString& table)
{
    return !RefusalToOpen(connection, table);
}

// Whether the group may read `field` of `table`.
inline bool MayRead(const Connection& connection, const QString& table, const QString& field)
{
    return !RefusalToRead(connection, table, field);
}

// Whether the group may delete rows of `table`.
inline bool MayDelete(const Connection& connection, const QString& table)
{
    return !RefusalToDelete(connection, table);
}

} // namespace qel::db

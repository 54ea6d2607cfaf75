#pragma once

// What the logged-in group may do on a connection, asked of its rights hook: a connection without
// one lets every group do everything. Windows ask before they offer a change, so that a group that
// may only read sees the change greyed rather than refused.

#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace qel::db {

// Whether the group may post a row of `table` that changes `fields`.
inline bool MayPost(const Connection& connection, const QString& table, const QStringList& fields)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return !policy || !policy->refusePost(table, fields);
}

// Whether rows of `table` may be written at all: the connection writes, and the group may post.
inline bool MayWrite(const Connection& connection, const QString& table)
{
    return !connection.isReadOnly() && MayPost(connection, table, {});
}

// Whether the group may open `table`.
inline bool MayOpen(const Connection& connection, const QString& table)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return !policy || !policy->refuseOpen(table);
}

// Whether the group may read `field` of `table`.
inline bool MayRead(const Connection& connection, const QString& table, const QString& field)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return !policy || !policy->refuseRead(table, field);
}

// Whether the group may delete rows of `table`.
inline bool MayDelete(const Connection& connection, const QString& table)
{
    const AccessPolicy* policy = connection.accessPolicy();
    return !policy || !policy->refuseDelete(table);
}

} // namespace qel::db

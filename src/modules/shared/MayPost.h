#pragma once

// Whether the logged-in group may change `fields` of `table`: windows grey their editing for a
// group that may only read.

#include "platform/db/AccessPolicy.h"
#include "platform/db/Connection.h"

namespace qel::modules {

inline bool MayPost(const qel::db::Connection& connection, const QString& table, const QStringList& fields)
{
    const qel::db::AccessPolicy* policy = connection.accessPolicy();
    return !policy || !policy->refusePost(table, fields);
}

} // namespace qel::modules

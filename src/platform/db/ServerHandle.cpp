#include "platform/db/ServerHandle.h"

#include <QSqlDriver>
#include <QVariant>

namespace qel::db {

PGconn* serverHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The driver hands out the client library's connection by its struct's name.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

} // namespace qel::db

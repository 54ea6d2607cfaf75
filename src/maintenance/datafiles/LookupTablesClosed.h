#pragma once

// The name lookups keep their own views of the household and person tables open for the whole run;
// sole use of those tables needs them closed. For the length of a scope the lookups' views of the
// given tables are closed, and those that were open are opened again at its end.

#include "platform/db/Table.h"

#include <QList>
#include <QPointer>

namespace qel::maintenance {

class LookupTablesClosed {
public:
    explicit LookupTablesClosed(const QList<qel::db::Table*>& tables);
    ~LookupTablesClosed();
    LookupTablesClosed(const LookupTablesClosed&) = delete;
    LookupTablesClosed& operator=(const LookupTablesClosed&) = delete;

private:
    QList<QPointer<qel::db::Table>> closed_;
};

} // namespace qel::maintenance

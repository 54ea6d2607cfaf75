#pragma once

// The catalogue's areas, each declared in its own file; SchemaCatalogue gathers them.

#include "platform/db/Schema.h"

namespace qel::core::schema {

QList<qel::db::TableDef> householdTables();
QList<qel::db::TableDef> sharedTables();
QList<qel::db::TableDef> contributionTables();
QList<qel::db::TableDef> programTables();
QList<qel::db::TableDef> eDirTables();
QList<qel::db::TableDef> dictionaryTables();

} // namespace qel::core::schema

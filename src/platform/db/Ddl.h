#pragma once

// CREATE statements of a table and its indexes, generated from its declaration. No CREATE
// statement of a catalogued table is written by hand anywhere else.

#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

namespace qel::db {

struct Ddl {
    static QString createTable(const TableDef& table, const Dialect& dialect);
    // With `ifMissing`, an index that already exists is left as it is (bringing an older set up to date).
    static QStringList createIndexes(const TableDef& table, const Dialect& dialect, bool ifMissing = false);
    // ALTER TABLE ... ADD COLUMN for a field an older layout lacks. The column is nullable: the rows
    // already stored have no value for it.
    static QString addColumn(const TableDef& table, const FieldDef& field, const Dialect& dialect);
    // The statement that gives a stored column the wider type of its declaration (a longer text, a
    // 16-bit count that became 32-bit); empty where the engine needs none.
    static QString widenColumn(const TableDef& table, const FieldDef& field, const Dialect& dialect);
    // The table, then its indexes.
    static QStringList create(const TableDef& table, const Dialect& dialect);
    // Index names are unique in the whole database: the table name, a dot, the index name.
    static QString indexName(const TableDef& table, const IndexDef& index, const Dialect& dialect);
};

} // namespace qel::db

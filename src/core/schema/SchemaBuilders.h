#pragma once

// Short spellings for the table declarations of the catalogue, so that each table reads like its
// field list: { autoInc("Family ID Num"), text("Family Name", 40), ... }.

#include "platform/db/Schema.h"

#include <QAnyStringView>

namespace qel::core::schema {

using qel::db::FieldDef;
using qel::db::FieldType;
using qel::db::IndexDef;
using qel::db::MasterLink;
using qel::db::TableDef;

inline FieldDef autoInc(QAnyStringView name) { return {name.toString(), FieldType::AutoInc, 0}; }
inline FieldDef int16(QAnyStringView name) { return {name.toString(), FieldType::Int16, 0}; }
inline FieldDef int32(QAnyStringView name) { return {name.toString(), FieldType::Int32, 0}; }
inline FieldDef money(QAnyStringView name) { return {name.toString(), FieldType::Money, 0}; }
inline FieldDef logical(QAnyStringView name) { return {name.toString(), FieldType::Logical, 0}; }
inline FieldDef date(QAnyStringView name) { return {name.toString(), FieldType::Date, 0}; }
inline FieldDef time(QAnyStringView name) { return {name.toString(), FieldType::Time, 0}; }
inline FieldDef memo(QAnyStringView name) { return {name.toString(), FieldType::Memo, 0}; }
inline FieldDef binary(QAnyStringView name) { return {name.toString(), FieldType::Binary, 0}; }
inline FieldDef text(QAnyStringView name, int width) { return {name.toString(), FieldType::Text, width}; }

inline IndexDef index(const char* name, std::initializer_list<QAnyStringView> fields)
{
    IndexDef def;
    def.name = QString::fromLatin1(name);
    for (QAnyStringView f : fields)
        def.fields << f.toString();
    return def;
}

// An index on the stored text of `fields`, no sort order: the engine finds the rows whose text
// starts with what was typed along it.
inline IndexDef storedKeyIndex(const char* name, std::initializer_list<QAnyStringView> fields)
{
    IndexDef def = index(name, fields);
    def.key = qel::db::IndexKey::Stored;
    return def;
}

// An index on `fields` as the columns compare (IndexKey::Column), no sort order: a walk from one
// distinct key to the next goes along it.
inline IndexDef columnKeyIndex(const char* name, std::initializer_list<QAnyStringView> fields)
{
    IndexDef def = index(name, fields);
    def.key = qel::db::IndexKey::Column;
    return def;
}

// A detail of `masterTable` on `field` (the same field name on both sides).
inline MasterLink detailOf(const char* masterTable, QAnyStringView field)
{
    return MasterLink{QString::fromLatin1(masterTable), field.toString(), {}};
}

} // namespace qel::core::schema

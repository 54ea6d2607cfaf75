#pragma once

// Short spellings for the table declarations of the catalogue, so that each table reads like its
// field list: { autoInc("Family ID Num"), text("Family Name", 40), ... }.

#include "platform/db/Schema.h"

namespace qel::core::schema {

using qel::db::FieldDef;
using qel::db::FieldType;
using qel::db::IndexDef;
using qel::db::MasterLink;
using qel::db::TableDef;

inline FieldDef autoInc(const char* name) { return {QString::fromLatin1(name), FieldType::AutoInc, 0}; }
inline FieldDef int16(const char* name) { return {QString::fromLatin1(name), FieldType::Int16, 0}; }
inline FieldDef int32(const char* name) { return {QString::fromLatin1(name), FieldType::Int32, 0}; }
inline FieldDef money(const char* name) { return {QString::fromLatin1(name), FieldType::Money, 0}; }
inline FieldDef logical(const char* name) { return {QString::fromLatin1(name), FieldType::Logical, 0}; }
inline FieldDef date(const char* name) { return {QString::fromLatin1(name), FieldType::Date, 0}; }
inline FieldDef time(const char* name) { return {QString::fromLatin1(name), FieldType::Time, 0}; }
inline FieldDef memo(const char* name) { return {QString::fromLatin1(name), FieldType::Memo, 0}; }
inline FieldDef binary(const char* name) { return {QString::fromLatin1(name), FieldType::Binary, 0}; }
inline FieldDef text(const char* name, int width) { return {QString::fromLatin1(name), FieldType::Text, width}; }

inline IndexDef index(const char* name, std::initializer_list<const char*> fields)
{
    IndexDef def;
    def.name = QString::fromLatin1(name);
    for (const char* f : fields)
        def.fields << QString::fromLatin1(f);
    return def;
}

// A detail of `masterTable` on `field` (the same field name on both sides).
inline MasterLink detailOf(const char* masterTable, const char* field)
{
    return MasterLink{QString::fromLatin1(masterTable), QString::fromLatin1(field), {}};
}

} // namespace qel::core::schema

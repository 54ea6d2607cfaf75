#pragma once

// Catalogue types: every table of a data-file set is declared once as data with these types, and
// everything else (CREATE statements, the data template, sort orders, grid captions) is derived
// from that declaration.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {

enum class FieldType {
    AutoInc,  // 32-bit key assigned on insert
    Int16,
    Int32,
    Double,
    Money,    // Currency: 64-bit count of ten-thousandths
    Logical,
    Date,     // ISO text, NULL when empty
    Time,     // HH:MM:SS
    Text,     // width characters at most
    Memo,
    Binary,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // characters, for Text only
    bool required = false; // NOT NULL: a post without a value is refused with the field's name
};

// How an index keys its text fields: folded, as the sort orders compare them; as stored, which is
// what the engine narrows a case-sensitive match of a text's start by (a ZIP's first digits); or
// as the column compares with < and = (byte order locally, the column's collation on a server),
// which a walk from one distinct key to the next goes along.
enum class IndexKey { Folded, Stored, Column };

struct IndexDef {
    QString name;       // as the windows call it, e.g. "LAST NAME AND GOES BY ORDER"
    QStringList fields; // key fields in order
    IndexKey key = IndexKey::Folded; // only a folded index is a sort order: `TableDef::index` passes it by

    // Names holding "DESCENDING" or "REVERSE" sort their key the other way.
    bool isDescending() const
    {
        return name.contains(QLatin1String("DESCENDING"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("REVERSE"), Qt::CaseInsensitive);
    }
};

// The detail table shows only the rows whose `field` equals the master's current `masterField`.
struct MasterLink {
    QString masterTable;
    QString field;
    QString masterField; // empty: the same name as `field`
};

struct TableDef {
    QString name; // the file name without its extension: "FamilyRecords", "Individuals", ...
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    QString openIndex; // the index selected when the table is opened; empty: stored order
    std::optional<MasterLink> master;

    const FieldDef* field(const QString& fieldName) const
    {
        for (const auto& f : fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }

    // The sort order of that name.
    const IndexDef* index(const QString& indexName) const
    {
        for (const auto& i : indexes)
            if (i.key == IndexKey::Folded && i.name.compare(indexName, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    }
};

} // namespace qel::db

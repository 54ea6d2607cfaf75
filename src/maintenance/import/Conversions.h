#pragma once

// The conversions of old tables into the current ones: each current field takes an old field (of
// its own name or another), a fixed value, or a value worked out from the row. Every row keeps its
// old key, so that the tables copied whole beside them still point at the right households,
// people, gifts, committees, events and templates. The whole-table copies take the fields both
// tables have.

#include "maintenance/import/ImportMembers.h"

#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

class OldDataSource;
class ValueCheck;

// Where the run shows how far it is; any part may be left empty.
struct ImportProgress {
    std::function<void(const QString& caption)> caption;
    std::function<void(qint64 rows)> start; // a conversion begins over this many rows
    std::function<void(qint64 row)> move;
    std::function<void()> hide;
};

// What a current field is given.
enum class From {
    Same,           // the old field of the same name
    Old,            // the old field named in `old`
    Empty,          // empty text
    False,
    Today,          // the date of the import
    PrimeAddressee, // true for a "Family Status" of exactly "Husband", "Single Adult" or "Single Parent"
};

struct FieldCopy {
    QString current;
    From from = From::Same;
    QString old; // for From::Old
};

struct Conversion {
    QString oldTable;
    QString currentTable;
    QString key;             // the key field, the same name in both tables
    QList<FieldCopy> copies; // the key first
    int progressStep = 30;

    // The old fields the conversion reads.
    QStringList oldFields() const;
};

// The declaration of a table of the set on `db`; throws UsageError for a name the set lacks.
const qel::db::TableDef& CurrentTable(const qel::db::Connection& db, const QString& name);

// The conversion of a converted step (families to worship templates) for `member`.
Conversion ConversionOf(const ImportStep& step, const ImportMember& member);

// The steps below write nothing when given a check: they only put each value into its current
// field's form, and the check notes what cannot go in and what is cut.

// Appends every old row of the conversion's table to its current table; returns the rows added.
int Convert(const OldDataSource& source, qel::db::Connection& db, const Conversion& conversion,
            const ImportProgress& progress, ValueCheck* check = nullptr);

// Copies every row of `oldTable` into `currentTable`: the fields both have (any case), keys kept
// where the old table has the key. Returns the rows added.
int CopyWholeTable(const OldDataSource& source, qel::db::Connection& db, const QString& oldTable,
                   const QString& currentTable, ValueCheck* check = nullptr);

// The fields the statement-address table is read by: the person's key and "Address To".
const QStringList& StatementAddressFields();
// Each row's "Address To" becomes "Address Statement To" of the person with its "Indiv ID Num";
// returns the people changed.
int ImportStatementAddresses(const OldDataSource& source, qel::db::Connection& db, const QString& oldTable,
                             ValueCheck* check = nullptr);

// The lists of the old PickLists row, written into the current one.
void ImportOldPickLists(const OldDataSource& source, qel::db::Connection& db);
// The lists the old PickLists row gives, in the order they are written.
const QStringList& ImportedPickLists();

} // namespace qel::maintenance

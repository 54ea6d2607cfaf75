#pragma once

// The catalogue of a data-file set: every table declared once as data (fields in stored order,
// indexes, master/detail links, the index selected at open). CREATE statements, the data template,
// the data module's tables and the sample-data tool are all derived from it.

#include "platform/db/Schema.h"

namespace qel::core::schema {

// Version of the table layout written by this program, and the oldest program layout version that
// can still work with a set of this version. A program refuses a set whose oldest version is newer
// than its own SchemaVersion. Version 2 added "Indiv ID Num" and its index to Archive. Version 3
// folds every letter, not only A to Z, in the indexes on text fields: their collation exists only
// in programs of version 3 on, which cannot write rows to those indexes without it. Version 4 added
// the headline and the dates criterion to PrintNamesMacros; earlier programs leave them empty.
// Version 5 widened "Office" of OfficesHistory and NomComOffices from 20 to 30 characters, the
// width of Offices, so that history copies keep the whole name and committee offices match their
// holders; earlier programs cut what they write there to 20. It also counts "Total Givers" of
// GivingBreakdown in 32 bits. Version 6 widened every phone of 12 characters to 20, the width of the
// people's phones, so that a number written in any usual form or abroad is kept whole; earlier
// programs cut what they write there to 12. Version 7 gave a set on a server its own table lock
// functions (TableLockSetup.h); earlier programs still lock through the server's own functions, on
// the same keys, as the set's owner. Version 8 has the locking function check the rights of the
// login that calls it (sole use to a login that may change the table, a share to one that may read
// it); earlier programs lock as the set's owner, which has every right. Version 9 holds a row for a
// write only for a login that may write a row naming it (the groups that only read hold none), and
// gives a group's role on a set with user logins no column the group may not read; the tables are
// as before. An earlier program would read those columns and be refused under a group's login, and
// would give its groups whole tables again: a set with user logins is opened from then on only by
// programs of version 9 on (ColumnRightsVersion), other sets still by those of version 3 on.
// Version 10 ends a restricted login's session left idle outside a transaction too (IdleSessionLimit
// of ServerRoles.h), with whatever table it held; the programs of version 10 on keep their own
// sessions from idling so long. The tables are as before; an earlier program's session idle that
// long is ended and connects again at its next statement. Version 11 indexes the households'
// ZIPs as stored (IndexKey::Stored), which a selection by a ZIP's first digits reads along; the
// tables are as before and earlier programs keep the indexes up as they write. Version 12 indexes
// the gifts' dates with their deposits as the columns compare (IndexKey::Column), along which the
// deposit list walks from one deposit to the next; likewise kept up by earlier programs.
inline constexpr int SchemaVersion = 12;
inline constexpr int OldestProgramVersion = 3;
inline constexpr int ColumnRightsVersion = 9;
inline constexpr int UnicodeFoldVersion = 3;
inline constexpr int WideColumnsVersion = 5;
inline constexpr int WidePhonesVersion = 6;
inline constexpr int LockFunctionsVersion = 9; // the lock functions' bodies as this program writes them

// The dictionary's own tables.
inline constexpr const char* SchemaInfoTable = "DictSchemaInfo";
inline constexpr const char* GroupsTable = "DictGroups";
inline constexpr const char* UsersTable = "DictUsers";
inline constexpr const char* PropertiesTable = "DictProperties";

// Every table of a set in catalogue order: households and people, shared tables, contributions,
// church programs, electronic-directory work tables.
const QList<qel::db::TableDef>& dataSetTables();

// The dictionary's users, groups, properties and schema version.
const QList<qel::db::TableDef>& dictionaryTableDefs();

// A table of either list by name, without regard to case; a file extension (".ADT", ".adt") is
// ignored, so "Organizations.ADT" finds "ORGANIZATIONS". nullptr when there is no such table.
const qel::db::TableDef* findTable(const QString& name);

// False for the electronic-directory work tables, which the export creates itself.
bool isTemplateTable(const qel::db::TableDef& table);

// Fields that are computed on every row read and never stored (e.g. "Cats" of HotList).
QList<qel::db::FieldDef> calculatedFields(const QString& tableName);

// The tables of `dataSetTables()` whose names start with "eDir".
bool isEDirTable(const QString& tableName);

} // namespace qel::core::schema

#pragma once

// The fixed list of the data-file utilities: what each row of the list names, which tables of the
// data module every action on it touches (in order), and the steps around re-index and pack. The
// actions need sole use of each table; an error (another user holding a table) reaches the caller
// with the table's name and stops the row there, tables already done staying done.

#include "core/data/TDM.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qel::maintenance {

struct DataFileTable {
    qel::db::Table* qel::core::TDM::*table;
    const char* reindexIndex; // index set before its re-index, or nullptr
    const char* packIndex;    // index set before the row's packs, or nullptr
};

struct DataFileRow {
    const char* text;
    DataFileTable first;
    DataFileTable second; // table nullptr: a row of one table
    bool reopenAfterReindex;
};

inline constexpr int DataFileRowCount = 30;
extern const std::array<DataFileRow, DataFileRowCount> DataFileRows;

// The texts of the list, in row order.
QStringList DataFileRowTexts();

// Re-indexes the row's tables and reopens the main tables that the program keeps open.
void ReindexDataFileRow(qel::core::TDM& dm, int row);
// Throws when the row may not be cleared now: the group may not delete from one of its tables, or
// one of the tables of rows 0 to 16 is open in this program (the family, individuals and
// attendance tables always are, until they are closed on the Open/Close page).
void CheckClearDataFileRow(qel::core::TDM& dm, int row);
// The question before clearing the row, saying what it deletes: the rows of its tables, and for
// "Family data" the people it leaves without a family.
QString ClearDataFileQuestion(qel::core::TDM& dm, int row);
// Checks as above, then empties the row's tables in one transaction (all or nothing) and leaves
// them closed; each table's key starts again at 1.
void ClearDataFileRow(qel::core::TDM& dm, int row);
// Packs the row's tables; the names of the tables that had no index selected (the window says
// "No Index." for each).
QStringList PackDataFileRow(qel::core::TDM& dm, int row);

// The tables whose indexes "Erase all index files" rebuilds.
extern const std::array<const char*, 34> IndexedTables;
// Drops and creates again from the schema every index of IndexedTables, in one transaction, with
// sole use of each of those tables; the tables are left closed.
void RebuildIndexes(qel::core::TDM& dm);

} // namespace qel::maintenance

#pragma once

// The work of the office-terms pages that needs no window: copies of office rows into the office
// history, the term dates filled from the initial dates, and the holders of one office.

#include "platform/db/Filter.h"
#include "platform/db/Select.h"

#include <QDate>
#include <QString>

namespace qel::db {
class Connection;
class Query;
class Table;
} // namespace qel::db

namespace qel::modules {

// The key of an office row, and of its history rows.
inline const QString OfficesId = QStringLiteral("Offices ID Num");

// Appends one OfficesHistory row per Offices row that passes `which` (person, office and term
// copied; an empty date stays empty), in the order of the office keys, in one statement. The
// office rows stay. Returns how many rows were copied.
int CopyOfficesToHistory(qel::db::Connection& connection, const qel::db::Filter& which);
// The filters of the three copies: the current office row, every office of one person, all.
qel::db::Filter OfficeRowFilter(qint32 officesId);
qel::db::Filter PersonOfficesFilter(qint32 indivId);

// When the current row of `offices` has an empty `field` ("Term Start" or "Term End") and
// `initial` is a date: the row takes it (posted at once unless it is being edited), unless another
// desk stored a date there meanwhile, which the row then shows. True when the row shown changed;
// an empty initial date writes nothing.
bool FillEmptyTermDate(qel::db::Table& offices, const QString& field, const QDate& initial);

// Sets `holders` (closed) to the people holding `office`, by last name and Goes By: "Goes By",
// "Last Name", "Indiv ID Num" and the "Offices ID Num" of the holding row, one line per row.
void SetOfficeHoldersQuery(qel::db::Connection& connection, qel::db::Query& holders, const QString& office);
// The rows of `office` ("o") with their holders ("i") and the holders' households ("f"), for the
// printed lists; the caller names the columns and the order. An office of no name holds only its
// own rows, never those of a null one.
qel::db::Select OfficeHoldersSelect(const qel::db::Connection& connection, const QString& office);
// The committee members ("m") with their people ("i", joined as `people` says) and the people's
// households ("f"), each with "Goes By", "Last Name", "Home Phone" and "Work Phone"; the caller
// adds the rest.
qel::db::Select CommitteeMembersSelect(const qel::db::Connection& connection, qel::db::Select::Join people);

} // namespace qel::modules

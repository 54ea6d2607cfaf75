#pragma once

// The work of the office-terms pages that needs no window: copies of office rows into the office
// history, the term dates filled from the initial dates, and the holders of one office.

#include "platform/db/Filter.h"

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

} // namespace qel::modules

#pragma once

// The printouts of the places window: the finished reservation form of one reservation (to be
// signed by the renter), the blank request form, the list of reservations chosen by place, group
// and dates, and the list of places with their terms and blackout times. Each reads its own rows,
// so printing moves no cursor of the window; notes print whole, across pages.

#include "platform/db/Filter.h"

#include <QDate>

namespace qel::db {
class Connection;
}
namespace qel::core {
class tChurchInfo;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::modules {

void PrintFinishedForm(report::ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church,
                       qint32 reservationId);
void PrintRequestForm(report::ReportCanvas& canvas, const core::tChurchInfo& church);
// False (nothing drawn) when no reservation matches.
bool PrintListOfReservations(report::ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church,
                             const QString& place, const QString& group, const QDate& from, const QDate& to);
void PrintListOfPlaces(report::ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church);

} // namespace qel::modules

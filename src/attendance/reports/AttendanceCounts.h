#pragma once

// What the visitor attendance and attendance totals reports count, read with bound values: an
// event or affiliation with an apostrophe is matched like any other text.

#include "attendance/reports/DatedCountReport.h"

#include <optional>

namespace qel::db {
class Connection;
class Filter;
}

namespace qel::attendance {

// What the visitor window's affiliation box shows while none is chosen.
inline const QString NoSelection = QStringLiteral("No Selection");

// The filter of the visitor window's "Set filters": the event when one is given (by its key, as
// everywhere attendance is counted: "church " is "Church"), and the
// affiliation when one is chosen ("No Selection" and an empty box choose none); no condition at all
// when neither is.
qel::db::Filter VisitorFilter(const QString& event, const QString& affiliation);

// The visitor counts of `event` (by its key) from `start` to `end`, one line per stored row in
// date order, only those of `affiliation` when one is given.
QList<DatedCount> VisitorCounts(qel::db::Connection& connection, const QString& event, const QDate& start,
                                const QDate& end, const std::optional<QString>& affiliation);

// For each date from `start` to `end` on which `event` was held (anyone marked present), how many
// people were marked present, counting only people of `affiliation` when one is given: a date on
// which nobody of it came counts 0, and a person marked twice counts once.
QList<DatedCount> AttendanceTotals(qel::db::Connection& connection, const QString& event, const QDate& start,
                                   const QDate& end, const std::optional<QString>& affiliation);

} // namespace qel::attendance

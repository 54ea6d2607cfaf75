#pragma once

// Pledges whose pledger is no longer on file: their "Indiv ID Num" names no person. They stay on
// file and are on no pledge list, pledge statement or multi-year report, each of which says so.

#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

// The line a report prints under its total (or says before its statements) for the pledges it
// leaves out, those of people no longer on file (of `year` and `account` when given): "Not
// counted: 2 pledges, $520.00, of pledgers no longer on file" (NotCountedLine); empty when there
// are none.
QString PledgesNotCountedLine(qel::db::Connection& connection, std::optional<int> year,
                              const std::optional<QString>& account = std::nullopt);
// The same over the pledge years from `firstYear` to `lastYear` (either end open when not given).
QString PledgesNotCountedLine(qel::db::Connection& connection, std::optional<int> firstYear, std::optional<int> lastYear,
                              const std::optional<QString>& account);

} // namespace qel::contributions

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace qel::printing {

class PrintRunContext;

// "Statistics": counts over the selected families ("Family data") or people ("Individuals data"),
// with tallies of their values and, for people, the dates of each month.
void PrintFamilyStatistics(PrintRunContext& run);
void PrintIndividualStatistics(PrintRunContext& run);

// The groups a tally prints, in order: each value with its count. Equal texts form one group,
// whatever their place in the list; a group of empty values is left out unless every value is
// empty. Values sort without regard to case, equal ones by their exact text.
QList<std::pair<QString, int>> TallyGroups(QStringList values);

// Prints `title` and the groups of `values`; nothing for an empty list.
void PrintTally(PrintRunContext& run, const QString& title, const QStringList& values);

// Dates of each month of the year; an empty date is not counted.
using MonthTable = std::array<int, 12>;
void CountDateMonth(MonthTable& table, const QDate& date);

} // namespace qel::printing

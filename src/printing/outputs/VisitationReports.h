#pragma once

#include "printing/outputs/PrintRunChoices.h"

#include <QDate>
#include <QString>

#include <functional>

namespace qel::printing {

class PrintRunContext;

// "Visitation Reports": cards to take along (two a page), the roster (landscape, one shaded line
// in two), the log of each name's last visit and the history of every visit.
void PrintVisitationReportCards(PrintRunContext& run);
void PrintVisitationRoster(PrintRunContext& run);
void PrintVisitationLog(PrintRunContext& run);
void PrintVisitationHistory(PrintRunContext& run);

// The sheets of two 4 by 6 inch cards: the first headline, then for each name that passes (its
// name line and address built) a card at 1.65 or 5.65 inches below the top, from 1.5 inches left,
// with the contact stops 4.5 (0.7 wide) and the next (1.75 wide); `card` prints its body.
void PrintVisitCardSheets(PrintRunContext& run, const std::function<void()>& card);

// The history's page break: a new page with the page headline and the column heading.
void VisitHistoryPageBreak(PrintRunContext& run);

// One line of a card's grid: three labels with their values, each text cut at 20 characters.
QString BuildCardGridRow(const QString& label1, const QString& value1, const QString& label2, const QString& value2,
                         const QString& label3, const QString& value3);

// A family status as a card prints it ("Minor Child" as "Child", "Other Dependant" as "Other
// Dep"); statuses without a short form print nothing.
QString CardFamilyStatus(const QString& familyStatus);

// The short date of a date; an empty date gives an empty text.
QString DateTextOrEmpty(const QDate& date);

// "All names" (0), "Names in Visitation File" (1), "Names not in Visitation File" (2).
bool PassesVisitationFileTest(VisitationNames visitationNames, bool visited);

} // namespace qel::printing

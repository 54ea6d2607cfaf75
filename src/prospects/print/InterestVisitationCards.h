#pragma once

// The interest file's visitation cards: two 4 by 6 inch cards a sheet with the prospect's contact
// block, interest data, background, decisions and materials, and blanks for the visit.

#include <QString>

namespace qel::printing {
class PrintRunContext;
}

namespace qel::prospects {

void PrintInterestVisitationCards(printing::PrintRunContext& run);

// A line of a card's interest block: the label, ":  " and the value in the next stop, then the
// second label and value in the two stops after it.
QString TwoColumnLine(const QString& label, const QString& value, const QString& label2, const QString& value2);

} // namespace qel::prospects

#pragma once

#include <QString>

namespace qel::printing {

// A caption and its value at the next tab stop, "Cell\t217-555-0104", as the visitation cards
// print a phone or a date beside a name; without a value neither is printed and the tab alone
// stays, so that what follows keeps its stop.
QString CaptionedValue(const QString& caption, const QString& value);

} // namespace qel::printing

#pragma once

#include <QString>

#include <utility>

class QWidget;

namespace qel::ui {
class DateEdit;
}

namespace qel::printing {

// The two boxes of a range of dates gone by (births, visits, attendance taken), named as given:
// a typed two-digit year is one of the last hundred years, "45" is 1945.
using DateRangeBoxes = std::pair<qel::ui::DateEdit*, qel::ui::DateEdit*>;  // from, to
DateRangeBoxes PastDateRange(QWidget* parent, const QString& fromName, const QString& toName);

} // namespace qel::printing

#pragma once

#include <QDate>
#include <QString>

namespace qel::text {

// The workstation's short date format with a four-digit year (M/d/yyyy where no locale is set).
QString shortDateFormat();
// `date` in that format; an invalid (empty) date gives an empty text.
QString shortDateText(const QDate& date);

} // namespace qel::text

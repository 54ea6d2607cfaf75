#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace qel::text {

// The workstation's short date format with a four-digit year (M/d/yyyy where no locale is set).
QString shortDateFormat();
// `date` in that format; an invalid (empty) date gives an empty text.
QString shortDateText(const QDate& date);
// A date typed in that format, with a four- or a two-digit year; a two-digit year falls in the
// hundred years from `centuryStart`. Nothing for a text that is no date (an empty text included).
std::optional<QDate> shortDateFromText(const QString& text, int centuryStart = 1950);

} // namespace qel::text

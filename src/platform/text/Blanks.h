#pragma once

#include <QString>

namespace qel::text {

// The text without the blanks at its end, as stored text fields are read; blanks at its start
// are part of the value.
inline QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace qel::text

#pragma once

#include <QString>

namespace qel::text {

// A value as a field of a comma-separated file: in double quotes, a double quote in it doubled.
inline QString CsvField(const QString& value)
{
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace qel::text

#include "printing/params/PrintSeparators.h"

namespace qel::printing {

QString joinCouple(int coupleCode, const QString& first, const QString& second)
{
    switch (coupleCode) {
    case 1: return first + QLatin1Char('/') + second;
    case 2: return first + QStringLiteral(", ") + second;
    case 3: return first + QStringLiteral(" and ") + second;
    case 4: return first + QStringLiteral(" (") + second + QLatin1Char(')');
    default: return first + QStringLiteral(" & ") + second;
    }
}

QString joinTitles(int titleCode, const QString& first, const QString& second)
{
    switch (titleCode) {
    case 1: return first + QLatin1Char('/') + second;
    case 3: return first + QStringLiteral(" and ") + second;
    default: return first + QStringLiteral(" & ") + second;
    }
}

} // namespace qel::printing

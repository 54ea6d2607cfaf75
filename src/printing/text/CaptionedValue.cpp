/*
 * Joins caption and value with a tab; ("Cell", "") gives just "\t".
 */
#include "printing/text/CaptionedValue.h"

namespace qel::printing {

QString CaptionedValue(const QString& caption, const QString& value)
{
    return value.isEmpty() ? QStringLiteral("\t") : caption + QLatin1Char('\t') + value;
}

} // namespace qel::printing

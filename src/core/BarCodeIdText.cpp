/*
 * Turns a person's number into decimal text, left-padded with zeros to digits.
 */
#include "core/BarCodeIdText.h"

namespace qel::core {

QString BarCodeIdText(qint64 personId, int digits)
{
    return QString::number(personId).rightJustified(digits, QLatin1Char('0'));
}

} // namespace qel::core

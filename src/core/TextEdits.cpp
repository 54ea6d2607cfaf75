/*
 * Three small string edits, each made on a copy of the input.
 */
#include "core/TextEdits.h"

namespace qel::core {

QString DoubleFirstAmpersand(const QString& text)
{
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1Char('&'));
    // Inserting at the found index doubles that ampersand: "R&D" becomes "R&&D", and any later
    // ampersands stay single.
    if (at >= 0)
        result.insert(at, QLatin1Char('&'));
    return result;
}

QString DropLeadingBlank(const QString& text)
{
    return text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
}

QString RemoveApostrophes(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('\''));
    return result;
}

} // namespace qel::core

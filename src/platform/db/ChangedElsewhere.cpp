/*
 * Builds the refusal text shown when a field was saved elsewhere since a window showed it, and
 * puts stored values into the words that text uses. changedElsewhereMessage joins caption, place
 * and both values, then adds whatYouTyped; valueWords picks the wording from the field's type.
 */
#include "platform/db/ChangedElsewhere.h"

#include "platform/db/Currency.h"
#include "platform/text/ShortDate.h"
#include "platform/text/ShortTime.h"

#include <QDate>
#include <QTime>

namespace qel::db {

QString changedElsewhereMessage(const QString& caption, const QString& place, const QString& stored,
                                const QString& shown, const std::optional<QString>& typed)
{
    // Lines are split with '\r'; for example, typed "5" with caption "Amount" ends the message
    // with "What you typed:\rAmount: 5".
    return QStringLiteral("\"%1\" was changed and saved elsewhere (another workstation or window) since this window "
                          "showed it, so your change was not taken. The %2 now shows what is stored; make your "
                          "change again on it if it is still needed.\r\rStored now: %3\rShown here before: %4")
               .arg(caption, place, stored, shown)
         + whatYouTyped(typed ? QStringList{QStringLiteral("%1: %2").arg(caption, *typed)} : QStringList());
}

QString whatYouTyped(const QStringList& lines)
{
    // No lines gives an empty text, so the message ends at the shown value.
    return lines.isEmpty() ? QString() : QStringLiteral("\r\rWhat you typed:\r") + lines.join(QLatin1Char('\r'));
}

QString tickWords(bool ticked)
{
    return ticked ? QStringLiteral("ticked") : QStringLiteral("not ticked");
}

QString emptyWords()
{
    return QStringLiteral("(empty)");
}

QString valueWords(const FieldDef& field, const QVariant& value)
{
    // Checked before the null test, so a null tick box reads "not ticked" rather than "(empty)".
    if (field.type == FieldType::Logical)
        return tickWords(value.toBool());
    if (value.isNull())
        return emptyWords();
    switch (field.type) {
    // Money is stored as a raw integer and shown through Currency.
    case FieldType::Money: return Currency::fromRaw(value.toLongLong()).toString(true);
    // Dates and times are stored as ISO text; text that fails to parse reaches the formatter as an
    // invalid value.
    case FieldType::Date: return text::shortDateText(QDate::fromString(value.toString(), Qt::ISODate));
    case FieldType::Time: return text::shortTimeText(QTime::fromString(value.toString(), Qt::ISODate));
    case FieldType::Binary: return QStringLiteral("(a picture or file)");
    default: return value.toString();
    }
}

} // namespace qel::db

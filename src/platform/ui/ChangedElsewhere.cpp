/*
 * Builds the words for the message that refuses a change to a value saved elsewhere, and the words
 * that message uses for tick and empty values.
 */
#include "platform/ui/ChangedElsewhere.h"

namespace qel::ui {

QString changedElsewhereMessage(const QString& caption, const QString& place, const QString& stored,
                                const QString& shown)
{
    // The caption and place go into the sentence; the stored and shown values follow it, after
    // carriage returns.
    return QStringLiteral("\"%1\" was changed and saved elsewhere (another workstation or window) since this window "
                          "showed it, so your change was not taken. The %2 now shows what is stored; make your "
                          "change again on it if it is still needed.\r\rStored now: %3\rShown here before: %4")
        .arg(caption, place, stored, shown);
}

QString tickWords(bool ticked)
{
    return ticked ? QStringLiteral("ticked") : QStringLiteral("not ticked");
}

QString emptyWords()
{
    return QStringLiteral("(empty)");
}

} // namespace qel::ui

#pragma once

// The refusal of a change whose field another workstation or window changed and saved since this
// window showed it. Bound boxes, editable grids, list editors and a save the table refuses all
// phrase it alike, so that no one's value is written over unseen and the user knows what to type
// again.

#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qel::db {

// The message: the field as the window captions it, where the stored value shows now ("box",
// "grid", "window"), and both values in the words the window shows them in; then, when given,
// the words of the value the user typed, which was not taken (whatYouTyped).
QString changedElsewhereMessage(const QString& caption, const QString& place, const QString& stored,
                                const QString& shown, const std::optional<QString>& typed = std::nullopt);

// The end of a refusal that did not take what was typed, so that it can be typed again:
// "What you typed:" and the lines given ("<caption>: <value>"); nothing for no line.
QString whatYouTyped(const QStringList& lines);

// The words of that message for a tick box's value and for an empty value.
QString tickWords(bool ticked);
QString emptyWords();

// A value of `field` in those words, as a box shows it by its type (a date as a short date, an
// amount with two decimals, a time as the office reads it).
QString valueWords(const FieldDef& field, const QVariant& value);

} // namespace qel::db

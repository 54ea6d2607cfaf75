#pragma once

// The refusal of a change whose field another workstation or window changed and saved since this
// window showed it. Bound boxes, editable grids, list editors and a save the table refuses all
// phrase it alike, so that no one's value is written over unseen and the user knows what to type
// again.

#include "platform/db/Schema.h"

#include <QString>
#include <QVariant>

namespace qel::db {

// The message: the field as the window captions it, where the stored value shows now ("box",
// "grid", "window"), and both values in the words the window shows them in.
QString changedElsewhereMessage(const QString& caption, const QString& place, const QString& stored,
                                const QString& shown);

// The words of that message for a tick box's value and for an empty value.
QString tickWords(bool ticked);
QString emptyWords();

// A value of `field` in those words, as a box shows it by its type (a date as a short date, an
// amount with two decimals, a time as the office reads it).
QString valueWords(const FieldDef& field, const QVariant& value);

} // namespace qel::db

#pragma once

// The refusal of a first change whose field another workstation or window changed and saved since
// this window showed it. Bound boxes and editable grids refuse with the same message, so that no
// one's value is written over unseen and the user knows what to type again.

#include <QString>

namespace qel::ui {

// The message: the field as the window captions it, where the stored value shows now ("box",
// "grid"), and both values in the words the window shows them in.
QString changedElsewhereMessage(const QString& caption, const QString& place, const QString& stored,
                                const QString& shown);

// The words of that message for a tick box's value and for an empty value.
QString tickWords(bool ticked);
QString emptyWords();

} // namespace qel::ui

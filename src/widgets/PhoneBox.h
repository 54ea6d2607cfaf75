#pragma once

// A box a phone number is typed into keeps the number whole and in the stored form.

#include <QString>

#include <functional>

class QLineEdit;
class QPoint;

namespace qel::ui {
class EditableGrid;
}

namespace qel::widgets {

// Room in a box for a domestic number written any usual way ("1 (217) 555-1234"), for a field that
// holds only its stored form ("217-555-1234").
inline constexpr int WrittenPhoneWidth = 20;

// What `box` holds once `text` is typed or pasted at its caret (over its selection).
QString PhoneTextAfter(const QLineEdit& box, const QString& text);

// A number too long for `box` is refused aloud under `caption`, for the box would stop it unseen
// and the number be kept cut. True when `typed` was refused.
bool RefusePhoneTooLong(const QLineEdit& box, const QString& typed, const QString& caption);

// Shows `box`'s own menu at `globalPos`, whose Paste hands the clipboard's first line to `paste`
// first: the box takes it only when `paste` did not deal with it (false).
void ShowPhoneMenu(QLineEdit* box, const QPoint& globalPos, std::function<bool(const QString&)> paste);

// From now on a key or a paste (the keyboard's or the box's menu's) that would make the number
// longer than `box` holds is refused aloud (RefusePhoneTooLong, under the window's title), and a
// number changed in the box takes the stored form (StoredPhoneForm) as the box is left, as if
// typed, so that whatever the box is bound to stores that form.
void KeepPhoneWhole(QLineEdit* box);

// The same rule for a field of `storedWidth` characters narrower than `box`, which takes a number
// written as usual though only its stored form fits the field ("(217) 555-1234" for "217-555-1234"
// in 12): a key is refused aloud once what is typed can no longer be stored in the field.
void KeepPhoneWhole(QLineEdit* box, int storedWidth);

// True, after saying so under `caption`, when `box`'s number in the stored form is longer than
// `storedWidth` (a domestic number left unfinished in a box wider than its field).
bool RefuseStoredPhoneTooLong(const QLineEdit& box, int storedWidth, const QString& caption);

// `box`'s number as it is to be stored: one changed and not yet left (OK or Save clicked from the
// box) takes the stored form too; one merely passed through stays as it is.
QString PhoneToStore(const QLineEdit& box);

// The column of `field` in `grid` keeps the same rule: its cell's line refuses aloud what does not
// fit, and a number typed into it is stored in the stored form whatever key commits it.
void KeepPhoneWhole(qel::ui::EditableGrid& grid, const QString& field);

} // namespace qel::widgets

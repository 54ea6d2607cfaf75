#pragma once

// A box a phone number is typed into keeps the number whole and in the stored form.

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QPoint;

namespace qel::ui {
class EditableGrid;
}

namespace qel::widgets {

// The characters a phone box shows room for: a domestic number written any usual way
// ("1 (217) 555-1234").
inline constexpr int WrittenPhoneWidth = 20;

// What `box` holds once `text` is typed or pasted at its caret (over its selection).
QString PhoneTextAfter(const QLineEdit& box, const QString& text);

// A number whose stored form (StoredPhoneForm for the field's width) is too long for `box`'s field
// is refused aloud under `caption`, for the field would keep it cut; what is typed may be longer
// ("(217) 555-1234 ext. 12" stored as "217-555-1234 ext. 12", "(217) 555-1234 ext. 123" as
// "217-555-1234 x123", every digit kept). The refusal says what the box keeps (its text as it
// stands, in the stored form, or `kept` where the window stores something else of it), which is
// stored unless the user mends it. True when `typed` was refused.
bool RefusePhoneTooLong(const QLineEdit& box, const QString& typed, const QString& caption,
                        const std::optional<QString>& kept = std::nullopt);

// Shows `box`'s own menu at `globalPos`, whose Paste hands the clipboard's first line to `paste`
// first: the box takes it only when `paste` did not deal with it (false).
void ShowPhoneMenu(QLineEdit* box, const QPoint& globalPos, std::function<bool(const QString&)> paste);

// From now on `box` takes a number written any usual way, however long, as long as its stored form
// fits the field the box is bound to (of the box's present maximum length until it is bound); a
// key or a paste (the keyboard's or the box's menu's) that would make it too long is refused aloud
// (RefusePhoneTooLong, under the window's title). A binder stores the stored form as it is typed,
// and a number changed in the box shows that form once the box is left.
void KeepPhoneWhole(QLineEdit* box);

// Only the stored form, for a box whose window refuses and converts the number itself: the box
// takes what is typed in any length and its binder stores the stored form.
void TakeStoredPhoneForm(QLineEdit* box);

// True, after saying so under `caption`, when `box`'s number in the stored form is longer than
// its field holds (a domestic number left unfinished in the box).
bool RefuseStoredPhoneTooLong(const QLineEdit& box, const QString& caption);

// `box`'s number as it is to be stored: one changed and not yet left (OK or Save clicked from the
// box) takes the stored form too; one merely passed through stays as it is.
QString PhoneToStore(const QLineEdit& box);

// The column of `field` in `grid` keeps the same rule: its cell's line refuses aloud what does not
// fit, and a number typed into it is stored in the stored form whatever key commits it.
void KeepPhoneWhole(qel::ui::EditableGrid& grid, const QString& field);

} // namespace qel::widgets

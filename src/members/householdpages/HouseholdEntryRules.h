#pragma once

// The field rules and steps that the two household entry windows (the records window and the
// interest file) share, on the data module's family and individuals tables: the phone prefix,
// the title's gender, the names a first name gives, a pending row posted, the household of a
// person found in the individual lookup. Failures are shown under `caption`.

#include "members/householdpages/RecordsWindowLinks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QObject;

namespace qel::db {
class Table;
}

namespace qel::members {

// A focus event that moves between a window's own controls, not to or from another window or a popup.
bool IsControlFocusChange(const QEvent* event);

// Posts the table's pending edit (and a pending insert when `insertsToo`); false when the post
// was refused (the user was told).
bool PostIfEditing(qel::db::Table& table, bool insertsToo, const QString& caption);

// Entering a phone box: an empty field of the current row gets the default area code and "-"
// (the row goes into edit). True when the prefix was put in.
bool EnterPhoneField(qel::db::Table& table, const QString& field, const QString& caption);
// Leaving a phone box: a field holding only that prefix is emptied; in a row being changed, a
// domestic number typed in any usual form takes the program's form (StoredPhoneForm).
void LeavePhoneField(qel::db::Table& table, const QString& field, const QString& caption);

// The field of the row the table shows; null when it shows none.
QVariant ShownValue(const qel::db::Table& table, const QString& field);

// Whether the person row (as it stands) has neither a first nor a last name.
bool HasNoName(const qel::db::Table& person);
// Leaving a member just added, not yet written, that has no name: Yes discards it, No goes back.
inline const QString UnsavedNamelessMemberQuestion =
    QStringLiteral("The new family member has neither a first nor a last name, and is saved only with one.\r\r"
                   "Discard the new family member? No goes back to it.");
// Leaving a member just added that still has no name: Yes keeps it, No discards it, Cancel goes back.
inline const QString NamelessMemberQuestion =
    QStringLiteral("The new family member has neither a first nor a last name.\r\r"
                   "Save the person without a name? No discards the new family member; Cancel goes back to it.");

// Gives up the person's pending change. When the person then shown is one of `added` (the members
// a window added that nobody has saved since) and has no name, `removeRows` removes it (true) or
// keeps it (false); removed, it leaves `added`, and the tab position (1-based) of the member
// before it is returned.
std::optional<int> GiveUpPersonChange(qel::db::Table& person, QSet<qint32>& added, const QList<qint32>& memberIDs,
                                      const std::function<bool()>& removeRows);
// From now on, while `owner` lives, a person row saved (with a name, or without one after the
// question) leaves `added`: it is the user's to keep.
void KeepSavedMembers(QObject* owner, qel::db::Table& person, QSet<qint32>& added);

// The items of a title box: first no title at all (a child has none), then the titles pick list.
QStringList TitleItems(const QStringList& titles);
// Entering an empty title box: its list drops down with the no-title item chosen, so that Enter
// leaves a child without a title.
void DropTitleListDown(QComboBox* title);
// Leaving the title box: the person row goes into edit and takes the gender the title says.
void LeaveTitle(qel::db::Table& person, const QString& title, const QString& caption);
// Leaving the first-name box of a person being edited: an empty last name takes the family
// name's part before its comma, an empty "Goes By" the first name. True when "Goes By" was filled.
bool LeaveFirstName(qel::db::Table& person, const qel::db::Table& family, const QString& firstName,
                    const QString& caption);

// Find individual: moves `family` to the chosen person's household (the people in rank order).
// False, after the "Locate failed." message, when the household is not among its rows.
bool LocateChosenHousehold(qel::db::Table& family, qel::db::Table& person, const IndividualLookupResult& chosen,
                           const QString& caption);

} // namespace qel::members

/*
 * Implements the shared household entry rules on the tables passed in. Every step that writes a
 * row runs inside runShowingErrors under the caller's caption, so a failed edit or post is shown
 * to the user instead of escaping. Both phone handlers use one helper: it tries the change on the
 * current text first, and only when that gives something does it put the row into edit and apply
 * the change again. GiveUpPersonChange and KeepSavedMembers share the caller's `added` set. The
 * first takes an unnamed new member out of it once that member's rows go; the second takes out any
 * member whose row is posted.
 */
#include "members/householdpages/HouseholdEntryRules.h"

#include "core/PhoneNumbers.h"
#include "core/ProgramState.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/family/RecordFieldRules.h"
#include "platform/db/Table.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <optional>

namespace qel::members {

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;

bool IsControlFocusChange(const QEvent* event)
{
    // The cast is unchecked, so callers pass only focus-in or focus-out events. Focus moving to or
    // from another window, or to a popup such as a drop-down list, does not count.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool PostIfEditing(Table& table, bool insertsToo, const QString& caption)
{
    const bool pending = table.state() == DatasetState::Edit || (insertsToo && table.state() == DatasetState::Insert);
    // With nothing pending, the result is true and no post is made; otherwise it is what
    // runShowingErrors reports for the post.
    return !pending || qel::ui::runShowingErrors(caption, [&] { table.post(); });
}

namespace {

// Sets `field` to what `change` makes of its text, in an edit of the row. The edit starts from the
// row as stored: `change` looks at the stored text, never at an older one another workstation has
// since replaced. True when the field was set.
bool ChangePhoneField(Table& table, const QString& field, const QString& caption,
                      const std::function<std::optional<QString>(const QString& text)>& change)
{
    // A first call on the current text decides whether there is anything to do, so a field that
    // needs no change never puts the row into edit.
    if (!table.hasRecord() || !change(table.value(field).toString()))
        return false;
    bool changed = false;
    qel::ui::runShowingErrors(caption, [&] {
        if (!table.isEditing())
            table.editStored();
        if (const auto text = change(table.value(field).toString())) {
            table.setValue(field, *text);
            changed = true;
        }
    });
    return changed;
}

} // namespace

bool EnterPhoneField(Table& table, const QString& field, const QString& caption)
{
    return ChangePhoneField(table, field, caption, [](const QString& text) {
        return AreaCodePrefill(text, Program().GlobalPreferences.DefaultAreaCode());
    });
}

void LeavePhoneField(Table& table, const QString& field, const QString& caption)
{
    ChangePhoneField(table, field, caption, [&table, &field](const QString& text) -> std::optional<QString> {
        // An empty string, not nullopt, so the field is set, and set to nothing.
        if (AreaCodeLeftAlone(text, Program().GlobalPreferences.DefaultAreaCode()))
            return QString();
        // Only a row being changed: one the box was merely passed through on stays as stored.
        const auto column = table.fieldIndex(field);
        // When the field is found, its column width is passed to StoredPhoneForm; otherwise the
        // one-argument form is used.
        const QString stored = column ? StoredPhoneForm(text, table.fields().at(*column).width) : StoredPhoneForm(text);
        // The first, trial call runs before any edit starts, so a row not already in edit gets
        // nullopt here and is left alone.
        if (table.isEditing() && stored != text)
            return stored;
        return std::nullopt;
    });
}

QVariant ShownValue(const Table& table, const QString& field)
{
    return table.hasRecord() ? table.value(field) : QVariant();
}

bool HasNoName(const Table& person)
{
    return person.value(QStringLiteral("First Name")).toString().trimmed().isEmpty()
        && person.value(QStringLiteral("Last Name")).toString().trimmed().isEmpty();
}

std::optional<int> GiveUpPersonChange(Table& person, QSet<qint32>& added, const QList<qint32>& memberIDs,
                                      const std::function<bool()>& removeRows)
{
    // The edit is cancelled first, so the checks below read the row without the abandoned change.
    if (person.isEditing())
        person.cancel();
    if (!person.hasRecord())
        return std::nullopt;
    const qint32 id = qint32(person.value(schema::IndivIdField).toLongLong());
    if (!added.contains(id) || !HasNoName(person))
        return std::nullopt;
    const qsizetype tab = memberIDs.indexOf(id);
    if (!removeRows())
        return std::nullopt;
    added.remove(id);
    // indexOf is 0-based, so it equals the 1-based position of the member before. A removed member
    // at index 3 gives 3; index 0, or an ID not in the list (-1), gives 1.
    return std::max<int>(1, int(tab));
}

void KeepSavedMembers(QObject* owner, Table& person, QSet<qint32>& added)
{
    // The connection ends with `owner`. Until then `person` and `added` must stay alive, because
    // the lambda holds references to both.
    QObject::connect(&person, &Table::afterPost, owner,
                     [&person, &added] { added.remove(qint32(person.value(schema::IndivIdField).toLongLong())); });
}

QStringList TitleItems(const QStringList& titles)
{
    return QStringList{QString()} + titles;
}

void DropTitleListDown(QComboBox* title)
{
    {
        // While the blocker lives, choosing the empty item sends no signals from the box, so
        // connected slots do not react. The block ends before the list drops down.
        const QSignalBlocker quiet(title);
        title->setCurrentIndex(title->findText(QString()));
    }
    qel::ui::DropDownOnceFocused(title);
}

void LeaveTitle(Table& person, const QString& title, const QString& caption)
{
    if (!person.hasRecord())
        return;
    const auto gender = GenderForTitle(title);
    qel::ui::runShowingErrors(caption, [&] {
        if (!person.isEditing())
            person.edit();
        // The row goes into edit even when the title names no gender; Gender is then left as it
        // was.
        if (gender)
            person.setValue(QStringLiteral("Gender"), *gender);
    });
}

bool LeaveFirstName(Table& person, const Table& family, const QString& firstName, const QString& caption)
{
    if (!person.isEditing())
        return false;
    bool goesByFilled = false;
    qel::ui::runShowingErrors(caption, [&] {
        if (person.value(QStringLiteral("Last Name")).toString().isEmpty() && family.hasRecord()) {
            if (const auto last = LastNameFromFamilyName(family.value(QStringLiteral("Family Name")).toString()))
                person.setValue(QStringLiteral("Last Name"), *last);
        }
        if (person.value(QStringLiteral("Goes By")).toString().isEmpty()) {
            person.setValue(QStringLiteral("Goes By"), firstName);
            goesByFilled = true;
        }
    });
    return goesByFilled;
}

bool LocateChosenHousehold(Table& family, Table& person, const IndividualLookupResult& chosen, const QString& caption)
{
    bool found = false;
    qel::ui::runShowingErrors(caption, [&] {
        person.setIndexName(QStringLiteral("Family ID Rank Order"));
        found = family.locate({schema::FamilyIdField}, {chosen.FamilyID});
    });
    // Reached both when no household matched and when the guarded steps failed, after their error
    // was shown.
    if (!found)
        qel::ui::prompts().information(caption, QStringLiteral("Locate failed.\rFamID  = %1\rNameID = %2\rRank   = %3")
                                                    .arg(chosen.FamilyID)
                                                    .arg(chosen.IndivID)
                                                    .arg(chosen.RankOrder));
    return found;
}

} // namespace qel::members

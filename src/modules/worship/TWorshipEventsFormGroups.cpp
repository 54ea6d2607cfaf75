// The worship planner's groups and praise team: leaders and members taken from the lookup.

#include "modules/worship/TWorshipEventsForm.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/Prompts.h"

namespace qel::modules {

using qel::core::schema::HomePhoneField;
using qel::core::schema::WorkPhoneField;
using qel::db::Table;

// Writes the person's name and phones into the table. On the groups table the phones go to the
// leader phone columns; on any other table they go to the standard home and work phone fields. The
// table is recognised by its address.
void TWorshipEventsForm::takePerson(Table& table, const QString& nameField, const WorshipParticipant& person)
{
    ensureEditing(table);
    table.setValue(nameField, person.name);
    const bool group = &table == &groups();
    table.setValue(group ? QStringLiteral("Group Leader Home Phone") : HomePhoneField, person.homePhone);
    table.setValue(group ? QStringLiteral("Group Leader Work Phone") : WorkPhoneField, person.workPhone);
}

// Replaces the current group's leader with a looked-up person and posts it. Nothing happens
// without a group row or when the lookup returns no one.
void TWorshipEventsForm::GroupsComboDropDown()
{
    if (!groups().hasRecord())
        return;
    const auto person = LookupPerson();
    if (!person)
        return;
    guarded([&] {
        takePerson(groups(), QStringLiteral("Group Leader"), *person);
        groups().post();
    });
}

// Starts a team member row tagged with the event's ID and date, then offers a lookup for the name.
// If the lookup returns no one, the row keeps no name. The cursor then moves to the Role column in
// the current row.
void TWorshipEventsForm::PraiseNavInsert()
{
    const auto eventId = currentEvent();
    if (!eventId) {
        qel::ui::prompts().information(TWorshipEventsForm::Caption, QStringLiteral("Choose a worship event first."));
        return;
    }
    guarded([&] {
        praise().insert();
        praise().setValue(EventId, *eventId);
        praise().setValue(QStringLiteral("Worship Date"), events().value(QStringLiteral("Event Date")));
    });
    PraiseGrid->setFocus();
    if (const auto person = LookupPerson())
        guarded([&] { takePerson(praise(), QStringLiteral("Name"), *person); });
    // A negative result, from no data model or no Role column, leaves the cursor where it is.
    const int role = PraiseGrid->dataModel() ? PraiseGrid->dataModel()->columnOf(QStringLiteral("Role")) : -1;
    if (role >= 0)
        PraiseGrid->setCurrentIndex(PraiseGrid->model()->index(PraiseGrid->currentIndex().row(), role));
}

void TWorshipEventsForm::PraiseNameComboDropDown()
{
    if (!praise().hasRecord())
        return;
    const auto person = LookupPerson();
    if (!person)
        return;
    guarded([&] {
        takePerson(praise(), QStringLiteral("Name"), *person);
        praise().post();
    });
}

// Does nothing unless mayAddPeople_ is set.
void TWorshipEventsForm::AddName(bool newFamily)
{
    if (!mayAddPeople_)
        return;
    QuickNameEntry(newFamily);
}

} // namespace qel::modules

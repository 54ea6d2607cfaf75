/*
 * Writes the attribute that places a person in an attendance group, after first locating the
 * person in the data module's individuals table. Fields on the person's own row are edited in
 * place. Detail tables get a new row carrying the person's number and are opened only for that
 * write, through withOpen. Each write posts or, if something throws, cancels before rethrowing, so
 * no table is left in edit or insert mode.
 */
#include "attendance/entry/GroupAttribute.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "members/quicklist/QuickListRows.h"
#include "platform/db/Table.h"

using namespace qel::core;
using namespace qel::members;
using qel::db::Table;

namespace qel::attendance {

using qel::core::schema::IndivIdField;

namespace {

// Edits the current row of `people`, which must already be positioned on the person.
void editPerson(Table& people, const QString& field, const QString& item)
{
    people.edit();
    try {
        people.setValue(field, item);
        people.post();
    } catch (...) {
        people.cancel();
        throw;
    }
}

// Runs `write` on `table` opened for it, and leaves the table open or closed as it was.
template <class Write>
void withOpen(Table& table, Write&& write)
{
    const bool wasOpen = table.isOpen();
    if (!wasOpen)
        table.open();
    struct Reclose {
        Table& table;
        bool wasOpen;
        // Runs on every exit, including a throw from `write`. It closes only a table that this
        // call opened.
        ~Reclose()
        {
            if (!wasOpen)
                table.close();
        }
    } reclose{table, wasOpen};
    write();
}

void appendItem(Table& table, qint32 indivId, const QString& field, const QString& item)
{
    withOpen(table, [&] {
        // The new row takes the person's number explicitly, so it does not depend on any master
        // link or current row of the detail table.
        table.append();
        try {
            table.setValue(IndivIdField, indivId);
            table.setValue(field, item);
            table.post();
        } catch (...) {
            table.cancel();
            throw;
        }
    });
}

} // namespace

bool GiveGroupAttribute(TDM& dm, AttendanceGroup group, qint32 indivId, const QString& item)
{
    Table& people = *dm.tbIndivInfo;
    // The locate also positions `people` on the person. The field edits and quicklist::AddPerson
    // then act on that current row.
    if (!people.locate({IndivIdField}, {indivId}))
        return false;
    switch (group) {
    case AttendanceGroup::SSClass: editPerson(people, QStringLiteral("SS Dept"), item); break;
    case AttendanceGroup::MembershipStatus: editPerson(people, QStringLiteral("Membership Status"), item); break;
    case AttendanceGroup::Offices: appendItem(*dm.tbOffices, indivId, QStringLiteral("Office"), item); break;
    case AttendanceGroup::Talents: appendItem(*dm.tbTalents, indivId, QStringLiteral("Talent"), item); break;
    case AttendanceGroup::Activities: appendItem(*dm.tbActivities, indivId, QStringLiteral("Activity"), item); break;
    case AttendanceGroup::User1: appendItem(*dm.tbUser1, indivId, QStringLiteral("User 1 Item"), item); break;
    case AttendanceGroup::User2: appendItem(*dm.tbUser2, indivId, QStringLiteral("User 2 Item"), item); break;
    case AttendanceGroup::QuickListCategory:
        // The QuickList table is opened the same way, so a table that was closed before the call
        // is closed again afterwards.
        withOpen(*dm.tbQL, [&] { quicklist::AddPerson(*dm.tbQL, people, item); });
        break;
    // AllNames, RegularAttenders, EverySSClass and the user-date groups write nothing, yet the
    // function still returns true because the person was found.
    default: break;
    }
    return true;
}

} // namespace qel::attendance

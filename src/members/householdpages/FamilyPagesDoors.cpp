// The doors both household windows open on the family or the person shown: comments, pictures,
// attendance, the member order and the map. Pending changes are saved first; the window's module
// code comes back after each.

#include "members/householdpages/FamilyPages.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/users/GroupRights.h"
#include "members/hotlist/MapAddress.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::members {

using namespace qel::core;
using qel::db::Table;
using qel::ui::prompts;
using schema::FamilyIdField;
using schema::IndivIdField;

// True only when the individuals table stands on a row and any pending edit or insert of it was
// posted; a refused post returns false after the user was told.
bool FamilyPages::personSaved() const
{
    Table& person = *Program().DM->tbIndivInfo;
    return person.hasRecord() && postIfEditing(person, true);
}

bool FamilyPages::openOnPerson(const std::function<void(qint32 indivId)>& door) const
{
    // A door the holder never linked, or a person that could not be saved, opens nothing.
    if (!door || !personSaved())
        return false;
    // The number is read after the post, from the row the table stands on.
    door(qint32(Program().DM->tbIndivInfo->value(IndivIdField).toLongLong()));
    return true;
}

bool FamilyPages::familyShown() const
{
    const Table& family = *Program().DM->tbFamilyInfo;
    // With familyDoorsNeedNumber set, a household still being inserted has a row but no number, so
    // it counts as not shown.
    return parts_.familyDoorsNeedNumber ? HasFamilyId(family) : family.hasRecord();
}

bool FamilyPages::openComments(Table& row, const QString& idField, bool present,
                               const std::function<void(qint32)>& door)
{
    // Rights are checked before anything is posted, so a user without them leaves pending changes
    // as they were.
    if (!UserGroupMayAccessComments()) {
        prompts().warning(parts_.caption, QStringLiteral("You do not have rights to access comments!"));
        return false;
    }
    // A refused post stops here, before the comments window opens on a row that is not stored.
    if (!door || !present || !postIfEditing(row, true))
        return false;
    // By the row's number: two households may share a name.
    const auto id = qint32(row.value(idField).toLongLong());
    door(id);
    // The satellite window may have changed the active module; the holder's own code is put back.
    Program().ActiveModule = parts_.module;
    // Read again as stored; a member deleted meanwhile is not followed by a housemate.
    if (&row == Program().DM->tbIndivInfo)
        memberStillShown(id);
    else
        qel::ui::runShowingErrors(parts_.caption, [&] { row.refresh(); });
    return true;
}

bool FamilyPages::openFamilyComments()
{
    return openComments(*Program().DM->tbFamilyInfo, FamilyIdField, familyShown(), parts_.links->FamilyComments);
}

bool FamilyPages::openPersonComments()
{
    Table& person = *Program().DM->tbIndivInfo;
    return openComments(person, IndivIdField, person.hasRecord(), parts_.links->IndividualComments);
}

void FamilyPages::openFamilyPicture() const
{
    if (!parts_.links->FamilyPicture || !familyShown())
        return;
    // No post first: only a household with a number, or any row, as familyShown decides.
    parts_.links->FamilyPicture(qint32(Program().DM->tbFamilyInfo->value(FamilyIdField).toLongLong()));
    Program().ActiveModule = parts_.module;
}

void FamilyPages::openAttendance()
{
    if (!parts_.links->Attendance || !personSaved())
        return;
    const auto shown = qint32(Program().DM->tbIndivInfo->value(IndivIdField).toLongLong());
    // The attendance table is opened on first use; if opening fails the error is shown and the
    // window is not opened, though the module code is still restored.
    if (qel::ui::runShowingErrors(parts_.caption, [] {
            if (!Program().DM->tbAttendance->isOpen())
                Program().DM->tbAttendance->open();
        })) {
        parts_.links->Attendance();
        // A member deleted from the attendance window is caught here and the household shown as
        // stored.
        memberStillShown(shown);
    }
    Program().ActiveModule = parts_.module;
}

void FamilyPages::reorderMembers()
{
    Table& person = *Program().DM->tbIndivInfo;
    if (!parts_.links->ReorderMembers || !postIfEditing(person, true))
        return;
    parts_.links->ReorderMembers();
    Program().ActiveModule = parts_.module;
    // The people table goes to its first row, so the tabs are rebuilt from the first member in the
    // new order.
    qel::ui::runShowingErrors(parts_.caption, [&] {
        if (person.isOpen())
            person.first();
    });
    rebuildMembers(1, std::nullopt);
}

void FamilyPages::showResidenceMap() const
{
    const Table& family = *Program().DM->tbFamilyInfo;
    if (!parts_.links->ShowMap || !family.hasRecord())
        return;
    const auto text = [&family](const char* field) { return family.value(QLatin1String(field)).toString(); };
    // The five residence fields, empty ones included, are handed to MapSearchUrl in this order.
    parts_.links->ShowMap(MapSearchUrl({text("resAddress1"), text("resAddress2"), text("resCity"), text("resState"),
                                        text("resZip")}));
}

} // namespace qel::members

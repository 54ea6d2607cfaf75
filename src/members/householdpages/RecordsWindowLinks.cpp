/*
 * Builds the default links. Each member is set to a lambda that builds its window on the stack,
 * parented to whichever window is active when the link is called, runs it and turns what the
 * window holds into the link's result. The window is destroyed when the lambda returns, so each
 * result is read from it before then. Several windows take the database connection from the data
 * module; the lookups and the hot list go through their own functions.
 */
#include "members/householdpages/RecordsWindowLinks.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/picklists/TQELListsForm.h"
#include "core/schema/CommonNames.h"
#include "members/childregistry/TChildRegistryForm.h"
#include "members/comments/TFamilyCommentsForm.h"
#include "members/comments/TIndividualCommentsForm.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "members/hotlist/MapAddress.h"
#include "members/hotlist/THotListForm.h"
#include "members/household/TDeleteFamilyForm.h"
#include "members/household/TIndivInfoForm.h"
#include "members/household/TReassignNameForm.h"
#include "members/household/TUserFieldNamesEntryForm.h"
#include "members/lookup/NameLookups.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "members/popups/TFamMemUtilityForm.h"
#include "members/popups/TIndAttendanceForm.h"
#include "members/popups/TPickFromMenuForm.h"
#include "members/popups/TVisitationForm.h"
#include "members/popups/TWorkInfoForm.h"
#include "members/profile/TPrintProfileForm.h"
#include "platform/db/Table.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"

#include <QApplication>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;

RecordsWindowLinks RecordsWindowLinks::Defaults()
{
    RecordsWindowLinks links;
    links.FindFamily = [] { return ChooseFamilyInLookup(); };
    links.FindIndividual = [] { return ChooseIndividualInLookup(); };
    links.EditPickList = [](int listNumber) {
        // Parenting to the active window keeps the editor over whichever window asked for it.
        TEditMenusForm editor(QApplication::activeWindow());
        editor.Execute(listNumber);
    };
    links.EditHistory = [](const QString& caption, const QStringList& entries) -> std::optional<QStringList> {
        TQELListsForm editor(QApplication::activeWindow());
        editor.setWindowTitle(caption);
        editor.SetEntries(entries);
        editor.exec();
        // Nothing comes back when the editor reports no change, however it was closed.
        if (!editor.ListChanged())
            return std::nullopt;
        return editor.Entries();
    };
    links.FamilyComments = [](qint32 familyId) {
        TFamilyCommentsForm::Execute(Program().DM->QELDatabase(), familyId, QApplication::activeWindow());
    };
    links.IndividualComments = [](qint32 indivId) {
        TIndividualCommentsForm::Execute(Program().DM->QELDatabase(), indivId, QApplication::activeWindow());
    };
    links.FamilyPicture = [](qint32 familyId) {
        // The hourglass shows from before the window is built until the lambda returns.
        const qel::ui::HourglassCursor busy; // pictures may take a moment to load
        TShowPictureForm window(Program().DM->QELDatabase(), QApplication::activeWindow());
        window.Execute(familyId);
    };
    links.IndividualPicture = [](qint32 indivId) {
        const qel::ui::HourglassCursor busy;
        TShowIndividualPictureForm window(Program().DM->QELDatabase(), QApplication::activeWindow());
        window.Execute(indivId);
    };
    links.PrintEnvelope = [](qint32 indivId) {
        TPrintSingleEnvForm window(Program().DM->QELDatabase(), QApplication::activeWindow());
        // No window shows when GetNames returns false for this person.
        if (window.GetNames(indivId))
            qel::ui::showModal(window);
    };
    links.DeleteFamilyWithMembers = [](qint32 familyId, const QString& familyName) {
        TDeleteFamilyForm window(Program().DM->QELDatabase(), familyId, familyName, QApplication::activeWindow());
        qel::ui::showModal(window);
    };
    links.ReassignName = [](qint32 familyId, const QString& familyName, qint32 rank) {
        TReassignNameForm window(Program().DM->QELDatabase(), familyId, familyName, QApplication::activeWindow());
        window.ReassignRank = rank;
        // True only for an accepted window that recorded a moved person; an accepted window with
        // no MovedIndivID still gives false.
        return qel::ui::showModal(window) == QDialog::Accepted && window.MovedIndivID.has_value();
    };
    links.NewFamilyFromMember = [](qint32 indivId) -> std::optional<qint32> {
        TIndivInfoForm window(Program().DM->QELDatabase(), indivId, QApplication::activeWindow());
        qel::ui::showModal(window);
        // NewFamilyID is read only when FamilyCreated is set; otherwise the result is nothing.
        return window.FamilyCreated ? std::optional(window.NewFamilyID) : std::nullopt;
    };
    links.UserFieldNames = [] {
        TUserFieldNamesEntryForm window(QApplication::activeWindow());
        qel::ui::showModal(window);
    };
    links.PickFromList = [](PickListId list, qint32 indivId) {
        TPickFromMenuForm window(QApplication::activeWindow());
        window.Execute(list, indivId);
    };
    links.ReorderMembers = [] {
        TFamMemUtilityForm window(QApplication::activeWindow());
        // Execute's result is passed back unchanged as the modal result.
        return window.Execute();
    };
    links.WorkInfo = [] {
        TWorkInfoForm window(QApplication::activeWindow());
        qel::ui::showModal(window);
    };
    links.Visitation = [] {
        TVisitationForm window(QApplication::activeWindow());
        qel::ui::showModal(window);
        // Read after the modal window has closed but before it is destroyed.
        return window.VisitPosted;
    };
    links.Attendance = [] {
        TIndAttendanceForm window(QApplication::activeWindow());
        qel::ui::showModal(window);
    };
    links.PrintProfile = [](qint32 indivId, qint32 familyId) {
        TPrintProfileForm window(Program().DM->QELDatabase(), indivId, familyId, QApplication::activeWindow());
        qel::ui::showModal(window);
    };
    links.ChildRegistry = [](const QString& caption) {
        // The person is the data module's current individuals row when the link is called, not an
        // argument.
        const auto indivId = qint32(Program().DM->tbIndivInfo->value(IndivIdField).toLongLong());
        TChildRegistryForm window(Program().DM->QELDatabase(), indivId, QApplication::activeWindow());
        window.setWindowTitle(caption);
        qel::ui::showModal(window);
    };
    links.HotList = [] { OpenHotList(QApplication::activeWindow()); };
    links.ShowMap = [](const QUrl& url) {
        // Qualified because, inside this static member, the bare name ShowMap would find the data
        // member of that name rather than the free function.
        if (!members::ShowMap(url))
            qel::ui::prompts().warning(QStringLiteral("Internet Maps"),
                                       QStringLiteral("The map could not be opened in the web browser."));
    };
    // Returned by value, so a caller can replace any member of its copy.
    return links;
}

} // namespace qel::members

/*
 * Registers with the main form a name-lookup maker and one launcher per members menu window, keyed
 * by the window's name. Each launcher builds its form with the main form as parent and hands it to
 * LaunchModal, except the hot list.
 */
#include "members/MembersWindows.h"

#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/find/TFindDataForm.h"
#include "members/hotlist/THotListForm.h"
#include "members/lookup/NameLookups.h"
#include "members/organizations/TOrgForm.h"
#include "members/quicklist/TAddNamesToQLForm.h"
#include "members/quicklist/TListQLCatsForm.h"
#include "members/quicklist/TQLAddToSeveralCatsForm.h"
#include "members/quicklist/TQLIndivNameUtilsForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "members/state/MembersState.h"

namespace qel::members {

using namespace qel::core;

// Every lambda captures mainForm by reference, so the installed entries are only usable while that
// form exists.
void InstallMembersWindows(TQELMainForm& mainForm)
{
    // The maker builds the name lookups on the main form's database, for whichever owner widget is
    // passed in.
    mainForm.SetNameLookupsMaker([&mainForm](QWidget* owner) { CreateNameLookups(mainForm.QELDatabase(), owner); });
    mainForm.InstallWindow(QStringLiteral("nEnterModify"), [&mainForm] {
        // Only this window passes steps: the Members() variable for it, and a step that calls
        // ActivateTables on the new form.
        LaunchSteps<TEnterModifyNamesForm> steps;
        steps.variable = &Members().EnterModifyNamesForm;
        steps.before = [](TEnterModifyNamesForm& form) { form.ActivateTables(); };
        LaunchModal(std::make_unique<TEnterModifyNamesForm>(&mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("findData"), [&mainForm] {
        LaunchModal(std::make_unique<TFindDataForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("pEnvelopePrefs"), [&mainForm] {
        LaunchModal(std::make_unique<TEnvelopeDefinitionForm>(&mainForm));
    });
    // The hot list goes through OpenHotList instead of LaunchModal.
    mainForm.InstallWindow(QStringLiteral("tHotList"), [&mainForm] { OpenHotList(&mainForm); });
    mainForm.InstallWindow(QStringLiteral("tOrganizations"), [&mainForm] {
        // Organizations gets the main form's database and the DM's tbOrg table, which is reached
        // through Program().
        LaunchModal(std::make_unique<TOrgForm>(mainForm.QELDatabase(), *Program().DM->tbOrg, &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("qAddNames"),
                           [&mainForm] { LaunchModal(std::make_unique<TAddNamesToQLForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("qAddToSeveralCats"),
                           [&mainForm] { LaunchModal(std::make_unique<TQLAddToSeveralCatsForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("qListCats"),
                           [&mainForm] { LaunchModal(std::make_unique<TListQLCatsForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("qIndivNameUtils"),
                           [&mainForm] { LaunchModal(std::make_unique<TQLIndivNameUtilsForm>(&mainForm)); });
}

} // namespace qel::members

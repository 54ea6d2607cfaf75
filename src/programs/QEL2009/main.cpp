// The main program: one running copy, the configuration of this workstation, then the main window.
#include "attendance/AttendanceWindows.h"
#include "contributions/GivingReportWindows.h"
#include "contributions/accounts/TDefineConAccForm.h"
#include "contributions/deposit/TreasurerReports.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/library/ContributionsState.h"
#include "contributions/multiyear/TMultiYearPledgesForm.h"
#include "contributions/reports/TGenSysRepsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "contributions/utilities/ContribUtilities.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/ServerPasswordPrompt.h"
#include "core/login/TQELLoginForm.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/rules/RecordRules.h"
#include "core/startup/TMissingConfigurationWarningForm.h"
#include "core/startup/TMultipleInstance.h"
#include "maintenance/MaintenanceWindows.h"
#include "modules/clerk/ClerkWindows.h"
#include "modules/learning/LearningWindows.h"
#include "modules/dateminder/DateMinderWindows.h"
#include "modules/events/EventsWindows.h"
#include "modules/offices/OfficesWindows.h"
#include "modules/places/PlacesWindows.h"
#include "modules/school/SchoolWindows.h"
#include "modules/worship/WorshipWindows.h"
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
#include "members/MembersState.h"
#include "platform/ui/ListEscape.h"
#include "platform/ui/Prompts.h"
#include "printing/pictorial/TPicDirDefForm.h"
#include "printing/stationery/TPrintRetEnvForm.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/stationery/TResponseCardsForm.h"
#include "printing/window/TPrintNamesForm.h"
#include "prospects/ProspectWindows.h"

#include <QApplication>
#include <QDir>
#include <QProxyStyle>

using namespace qel::core;
using namespace qel::contributions;
using namespace qel::attendance;
using namespace qel::printing;
using namespace qel::prospects;
using namespace qel::modules;
using namespace qel::members;

namespace {

// Tool tips come up after 200 ms.
class HintPauseStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The windows of the membership records that the main window opens.
void installMembersWindows(TQELMainForm& mainForm)
{
    mainForm.SetNameLookupsMaker([&mainForm](QWidget* owner) { CreateNameLookups(mainForm.QELDatabase(), owner); });
    mainForm.InstallWindow(QStringLiteral("nEnterModify"), [&mainForm] {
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
    mainForm.InstallWindow(QStringLiteral("tHotList"), [&mainForm] { OpenHotList(&mainForm); });
    mainForm.InstallWindow(QStringLiteral("tOrganizations"), [&mainForm] {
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

// The windows of name printing that the main window opens.
void installPrintingWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("nPrintNames"),
                           [&mainForm] { OpenPrintNames(mainForm.QELDatabase(), &mainForm); });
    mainForm.InstallWindow(QStringLiteral("uPrintReturnLabels"), [&mainForm] {
        LaunchModal(std::make_unique<TPrintReturnLabelsForm>(mainForm.QELDatabase(), &mainForm));
    });
    mainForm.InstallWindow(QStringLiteral("uPrintRetEnv"),
                           [&mainForm] { LaunchModal(std::make_unique<TPrintRetEnvForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("uResponseCards"),
                           [&mainForm] { LaunchModal(std::make_unique<TResponseCardsForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("uPicDirDef"),
                           [&mainForm] { LaunchModal(std::make_unique<TPicDirDefForm>(*Program().DM, &mainForm)); });
}

// The windows of contributions that the main window opens.
void installContributionsWindows(TQELMainForm& mainForm)
{
    mainForm.InstallWindow(QStringLiteral("conEnterModify"), [&mainForm] {
        LaunchSteps<TEnterContribsForm> steps;
        steps.variable = &Contributions().EnterContribsForm;
        // The people-to-family rule of contribution entry ends with the window.
        steps.moduleAfter = amMainWindow;
        LaunchModal(std::make_unique<TEnterContribsForm>(&mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("conStatements"), [&mainForm] {
        LaunchSteps<TStatementsForm> steps;
        steps.variable = &Contributions().StatementsForm;
        LaunchModal(std::make_unique<TStatementsForm>(mainForm.QELDatabase(), &mainForm), steps);
    });
    mainForm.InstallWindow(QStringLiteral("conDefineAccounts"),
                           [&mainForm] { LaunchModal(std::make_unique<TDefineConAccForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("conRegularContributors"),
                           [&mainForm] { LaunchModal(std::make_unique<TRegularContributorSetupForm>(&mainForm)); });
    mainForm.InstallWindow(QStringLiteral("conGenSysReports"), [&mainForm] {
        LaunchModal(std::make_unique<TGenSysRepsForm>(mainForm.QELDatabase(), &mainForm));
    });
    InstallContributionUtilities(mainForm);
    InstallMultiYearPledges(mainForm);
    InstallTreasurerReports(mainForm);
    InstallGivingReportWindows(mainForm);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // A running copy is asked to come to the front, and this one ends before any window exists.
    if (TMultipleInstance::ActivatePreviousInstance(TMultipleInstance::InstanceName))
        return 0;
    TMultipleInstance instance;
    if (!instance.StoreInstanceHandle(TMultipleInstance::InstanceName)
        && TMultipleInstance::ActivatePreviousInstance(TMultipleInstance::InstanceName))
        return 0;

    QApplication::setApplicationName(QStringLiteral("QEL2009"));
    QApplication::setApplicationDisplayName(QStringLiteral("QEL for Windows 2009.1"));
    QApplication::setStyle(new HintPauseStyle);
    HTMLHelp().SetHelpFile(QStringLiteral("QEL2009.hlp"));
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });
    // In every window, Escape that closes a drop-down list does nothing more.
    qel::ui::GuardListEscape();
    InstallServerPasswordPrompt();

    Program().SystemDir = QDir::currentPath();
    Program().DataPath.clear();

    TQELMainForm mainForm(nullptr);
    mainForm.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
    TDM dataModule(mainForm.QELDatabase());
    InstallPickListLoading(dataModule);
    InstallRecordRules(dataModule);
    installMembersWindows(mainForm);
    installPrintingWindows(mainForm);
    InstallAttendanceWindows(mainForm);
    InstallClerkWindows(mainForm);
    InstallDateMinderWindows(mainForm);
    InstallEventsWindows(mainForm);
    InstallOfficesWindows(mainForm);
    InstallPlacesWindows(mainForm);
    InstallSchoolWindows(mainForm);
    InstallWorshipWindows(mainForm);
    InstallLearningWindows(mainForm);
    installContributionsWindows(mainForm);
    qel::maintenance::InstallMaintenanceWindows(mainForm);
    InstallProspectWindows(mainForm);
    TQELLoginForm loginForm(&mainForm);
    mainForm.SetLoginForm(&loginForm);
    QObject::connect(&instance, &TMultipleInstance::activationRequested, &mainForm,
                     &TQELMainForm::RaiseFromAnotherCopy);

    TConfigurationTable& configuration = ConfigurationTable();
    configuration.SetFolder(Program().SystemDir);
    if (configuration.FileExists()) {
        OpenConfiguration();
    } else {
        TMissingConfigurationWarningForm firstStart;
        firstStart.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
        firstStart.exec();
    }

    if (!Program().ConfigOK) {
        configuration.Close();
        return 0;
    }
    mainForm.show();
    const int result = QApplication::exec();
    configuration.Close();
    return result;
}

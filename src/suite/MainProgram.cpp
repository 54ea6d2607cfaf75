#include "suite/MainProgram.h"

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
#include "core/help/TUseHTMLHelp.h"
#include "core/login/ServerPasswordPrompt.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/rules/RecordRules.h"
#include "core/startup/TMissingConfigurationWarningForm.h"
#include "maintenance/MaintenanceWindows.h"
#include "members/state/MembersState.h"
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

namespace qel::suite {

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

void PrepareMainProgram()
{
    QApplication::setStyle(new HintPauseStyle);
    HTMLHelp().SetHelpFile(QStringLiteral("QEL2009.hlp"));
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });
    // In every window, Escape that closes a drop-down list does nothing more.
    qel::ui::GuardListEscape();
    InstallServerPasswordPrompt();

    Program().SystemDir = QDir::currentPath();
    Program().DataPath.clear();
}

MainProgram::MainProgram() : mainForm_(nullptr), dataModule_(mainForm_.QELDatabase()), loginForm_(&mainForm_)
{
    mainForm_.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
    InstallPickListLoading(dataModule_);
    InstallRecordRules(dataModule_);
    installMembersWindows(mainForm_);
    installPrintingWindows(mainForm_);
    InstallAttendanceWindows(mainForm_);
    InstallClerkWindows(mainForm_);
    InstallDateMinderWindows(mainForm_);
    InstallEventsWindows(mainForm_);
    InstallOfficesWindows(mainForm_);
    InstallPlacesWindows(mainForm_);
    InstallSchoolWindows(mainForm_);
    InstallWorshipWindows(mainForm_);
    InstallLearningWindows(mainForm_);
    installContributionsWindows(mainForm_);
    qel::maintenance::InstallMaintenanceWindows(mainForm_);
    InstallProspectWindows(mainForm_);
    mainForm_.SetLoginForm(&loginForm_);
}

bool OpenWorkstationConfiguration()
{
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
        return false;
    }
    return true;
}

} // namespace qel::suite

/*
 * Puts the program together in steps that run in order: PrepareMainProgram sets application-wide
 * style, help and input behaviour before any window; MainProgram builds the main window, its data
 * module and the login window and installs each part's windows and the data module's rules;
 * OpenWorkstationConfiguration then opens the configuration in SystemDir or runs the first-start
 * window. SystemDir has to be set by PrepareMainProgram before the configuration is looked for.
 */
#include "suite/MainProgram.h"

#include "attendance/AttendanceWindows.h"
#include "contributions/ContributionsWindows.h"
#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/ServerPasswordPrompt.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/rules/RecordRules.h"
#include "core/startup/TMissingConfigurationWarningForm.h"
#include "maintenance/MaintenanceWindows.h"
#include "members/MembersWindows.h"
#include "modules/ModulesWindows.h"
#include "platform/text/ProcessState.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/ListClick.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TabRound.h"
#include "printing/PrintingWindows.h"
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
        // Only the tool-tip wake-up delay is changed; every other hint comes from the base style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Its action undoes the style set in PrepareMainProgram: when the application's style is a
// HintPauseStyle, a new style is made from the base style's name and set in its place.
const qel::text::ProcessState hintPauseState("suite::PrepareMainProgram (the application's style)", [] {
    if (const auto* style = dynamic_cast<const HintPauseStyle*>(QApplication::style()))
        QApplication::setStyle(style->baseStyle()->name());
});

} // namespace

void PrepareMainProgram()
{
    // QApplication takes ownership of the style object passed in.
    QApplication::setStyle(new HintPauseStyle);
    HTMLHelp().SetHelpFile(QStringLiteral("QEL2009.hlp"));
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });
    // In every window, Escape that closes a drop-down list does nothing more.
    qel::ui::GuardDropDownLists();
    // A click beside a drop-down list that is down lands in the box clicked.
    qel::ui::LandClicksBesideLists();
    // In every window Tab goes from box to box as they stand.
    qel::ui::keepTabRoundsInScreenOrder();
    InstallServerPasswordPrompt();
    KeepPasswordsOnKnownServers();

    // The folder current at start becomes SystemDir, where OpenWorkstationConfiguration looks for
    // the configuration file.
    Program().SystemDir = QDir::currentPath();
    Program().DataPath.clear();
}

// Members are built in declaration order, so mainForm_ exists when its QELDatabase is given to
// dataModule_ and when its address is given to loginForm_.
MainProgram::MainProgram() : mainForm_(nullptr), dataModule_(mainForm_.QELDatabase()), loginForm_(&mainForm_)
{
    mainForm_.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
    // Pick-list loading and record rules are installed on the data module before any part's
    // windows are installed on the main window.
    InstallPickListLoading(dataModule_);
    InstallRecordRules(dataModule_);
    InstallMembersWindows(mainForm_);
    InstallPrintingWindows(mainForm_);
    InstallAttendanceWindows(mainForm_);
    InstallModulesWindows(mainForm_);
    InstallContributionsWindows(mainForm_);
    qel::maintenance::InstallMaintenanceWindows(mainForm_);
    InstallProspectWindows(mainForm_);
    mainForm_.SetLoginForm(&loginForm_);
}

bool OpenWorkstationConfiguration()
{
    TConfigurationTable& configuration = ConfigurationTable();
    configuration.SetFolder(Program().SystemDir);
    // With no configuration file the first-start window runs modally instead; ConfigOK decides
    // afterwards either way.
    if (configuration.FileExists()) {
        OpenConfiguration();
    } else {
        TMissingConfigurationWarningForm firstStart;
        firstStart.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
        firstStart.exec();
    }
    // ConfigOK is read after either branch; when it is false the table is closed again and the
    // caller must not go on.
    if (!Program().ConfigOK) {
        configuration.Close();
        return false;
    }
    return true;
}

} // namespace qel::suite

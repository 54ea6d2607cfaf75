/*
 * Sets up the program-wide hooks and values, then runs the event loop behind the workstation's
 * configuration. PrepareCompanionStart must run first, because RunCompanionProgram looks for the
 * configuration in the SystemDir it sets.
 */
#include "companions/CompanionStart.h"

#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/KnownSetServers.h"
#include "core/config/TConfigurationTable.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/ServerPasswordPrompt.h"
#include "platform/ui/DropDownLists.h"
#include "platform/ui/ListClick.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TabRound.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

using namespace qel::core;

namespace qel::companions {

void PrepareCompanionStart(const QString& helpFile)
{
    HTMLHelp().SetHelpFile(helpFile);
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });
    qel::ui::GuardDropDownLists();
    qel::ui::LandClicksBesideLists();
    // In every window Tab goes from box to box as they stand.
    qel::ui::keepTabRoundsInScreenOrder();
    InstallServerPasswordPrompt();
    KeepPasswordsOnKnownServers();
    Program().SystemDir = QDir::currentPath();
    Program().DataPath.clear();
    // Only the companion programs' finders and clipboard command set the lookup results.
    Program().LookupFamilyID = 0;
    Program().LookupIndivID = 0;
    Program().LookupRankOrder = 0;
}

int RunCompanionProgram(QWidget& mainWindow)
{
    TConfigurationTable& configuration = ConfigurationTable();
    configuration.SetFolder(Program().SystemDir);
    // Without a configuration file nothing is opened, and ConfigOK alone decides whether the
    // window shows.
    if (configuration.FileExists())
        OpenConfiguration(qel::db::OpenMode::ReadOnly);
    if (!Program().ConfigOK) {
        // Closed on both paths; returning 0 here ends the program before the window or the event
        // loop starts.
        configuration.Close();
        return 0;
    }
    mainWindow.show();
    // Blocks until the application quits; its exit code becomes the program's result.
    const int result = QApplication::exec();
    configuration.Close();
    return result;
}

} // namespace qel::companions

// The front-desk program: the workstation's configuration, then the window that keeps names,
// addresses, e-mail addresses and phones of the set's families and people.
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "core/Core.h"
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/login/TQELLoginForm.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QELFrontDesk2009"));
    QApplication::setApplicationDisplayName(QStringLiteral("QEL Zeded Ozor 2009.1"));
    HTMLHelp().SetHelpFile(QStringLiteral("QELFrontDesk2009.chm"));
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });

    SystemDir = QDir::currentPath();
    DataPath.clear();
    LookupFamilyID = 0;
    LookupIndivID = 0;
    LookupRankOrder = 0;

    TQELLoginForm loginForm;
    loginForm.ShowCompanionLines();
    TFrontDeskMainForm mainForm(&loginForm);

    // Without a configuration of this workstation the program ends without a word.
    TConfigurationTable& configuration = ConfigurationTable();
    configuration.SetFolder(SystemDir);
    if (configuration.FileExists())
        OpenConfiguration();
    if (!ConfigOK) {
        configuration.Close();
        return 0;
    }
    mainForm.show();
    const int result = QApplication::exec();
    configuration.Close();
    return result;
}

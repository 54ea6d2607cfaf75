// The lookup program: the workstation's configuration, then the read-only browser of the set.
#include "companions/CompanionEnvelope.h"
#include "companions/lookup/TLookupMainForm.h"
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
    QApplication::setApplicationName(QStringLiteral("QELLookup2009"));
    QApplication::setApplicationDisplayName(QStringLiteral("QEL Zideru 2009.1"));
    HTMLHelp().SetHelpFile(QStringLiteral("QELLookup2009.chm"));
    qel::ui::setHelpHandler([](int context) { ShowHelpContext(context); });

    SystemDir = QDir::currentPath();
    DataPath.clear();
    // Only the companion programs' finders and clipboard command set the lookup results.
    LookupFamilyID = 0;
    LookupIndivID = 0;
    LookupRankOrder = 0;

    // The login window is centred on the screen, owned by no window.
    TQELLoginForm loginForm;
    loginForm.ShowCompanionLines();
    TLookupMainForm mainForm(&loginForm);
    mainForm.SetLinks({[](qel::db::Connection& connection, qint32 indivId, QWidget* owner) {
        PrintCompanionEnvelope(connection, indivId, owner, LookupEnvelopeHelp);
    }});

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

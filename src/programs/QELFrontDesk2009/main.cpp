// The front-desk program: the workstation's configuration, then the window that keeps names,
// addresses, e-mail addresses and phones of the set's families and people.
#include "companions/CompanionStart.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "core/login/TQELLoginForm.h"

#include <QApplication>

using namespace qel::core;
using namespace qel::companions;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QELFrontDesk2009"));
    QApplication::setApplicationDisplayName(QStringLiteral("QEL Zeded Ozor 2009.1"));
    PrepareCompanionStart(QStringLiteral("QELFrontDesk2009.chm"));

    // The login window is centred on the screen, owned by no window.
    TQELLoginForm loginForm;
    loginForm.ShowLoginRequired();
    TFrontDeskMainForm mainForm(&loginForm);
    mainForm.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
    return RunCompanionProgram(mainForm);
}

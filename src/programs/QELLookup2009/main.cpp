// The lookup program: the workstation's configuration, then the read-only browser of the set.
#include "companions/CompanionEnvelope.h"
#include "companions/CompanionStart.h"
#include "companions/lookup/TLookupMainForm.h"
#include "core/login/TQELLoginForm.h"

#include <QApplication>

using namespace qel::core;
using namespace qel::companions;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QELLookup2009"));
    QApplication::setApplicationDisplayName(QStringLiteral("QEL Zideru 2009.1"));
    PrepareCompanionStart(QStringLiteral("QELLookup2009.chm"));

    // The login window is centred on the screen, owned by no window.
    TQELLoginForm loginForm;
    loginForm.ShowLoginRequired();
    TLookupMainForm mainForm(&loginForm);
    mainForm.SetDefaultAdminPassword(QStringLiteral(QEL_DEFAULT_ADMIN_PASSWORD));
    mainForm.SetLinks({[](qel::db::Connection& connection, qint32 indivId, QWidget* owner) {
        PrintCompanionEnvelope(connection, indivId, owner, LookupEnvelopeHelp);
    }});
    return RunCompanionProgram(mainForm);
}

// The main program: one running copy, the configuration of this workstation, then the main window.
#include "core/config/Configuration.h"
#include "core/config/TConfigurationTable.h"
#include "core/startup/TMultipleInstance.h"
#include "suite/MainProgram.h"

#include <QApplication>

using namespace qel::core;
using namespace qel::suite;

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
    PrepareMainProgram();

    MainProgram program;
    QObject::connect(&instance, &TMultipleInstance::activationRequested, &program.MainForm(),
                     &TQELMainForm::RaiseFromAnotherCopy);

    if (!OpenWorkstationConfiguration())
        return 0;
    program.MainForm().show();
    const int result = QApplication::exec();
    ConfigurationTable().Close();
    return result;
}

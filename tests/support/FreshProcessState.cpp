/*
 * Puts each case back where the program started. The constructor records the current folder and
 * environment; the locale member takes the default locale then in force. OnTestStart runs
 * startCase, OnTestEnd fails a case for what it left behind, and the program's end runs the resets
 * one last time.
 */
#include "support/FreshProcessState.h"

#include "support/QuickPasswordHashes.h"

#include "platform/report/PrinterChoice.h"
#include "platform/text/ProcessState.h"

#include <QDir>

namespace qel::test {

void SetUpAsTestProgram()
{
    core::SetPasswordHashCost(QuickPasswordHashCost);
    report::assumePrinterInstalled(true);
}

FreshProcessState::FreshProcessState()
    : startFolder_(QDir::currentPath()), startEnvironment_(QProcessEnvironment::systemEnvironment())
{
}

void FreshProcessState::startCase() const
{
    text::resetProcessStates();
    QLocale::setDefault(startLocale_);
    QDir::setCurrent(startFolder_);
    restoreEnvironment();
    SetUpAsTestProgram();
}

void FreshProcessState::OnTestEnd(const ::testing::TestInfo&)
{
    for (const QString& left : text::processStatesLeftBehind())
        ADD_FAILURE() << "The case left behind " << left.toStdString();
}

void FreshProcessState::OnTestProgramEnd(const ::testing::UnitTest&)
{
    text::resetProcessStates();
}

void FreshProcessState::restoreEnvironment() const
{
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    // With nothing changed there is nothing to set.
    if (now == startEnvironment_)
        return;
    // Names added since the start are unset, then each start name that is missing or has a
    // different value is set again, so after both loops the environment matches the one at the
    // start.
    for (const QString& name : now.keys())
        if (!startEnvironment_.contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    for (const QString& name : startEnvironment_.keys())
        if (now.value(name) != startEnvironment_.value(name) || !now.contains(name))
            qputenv(name.toLocal8Bit().constData(), startEnvironment_.value(name).toLocal8Bit());
}

} // namespace qel::test

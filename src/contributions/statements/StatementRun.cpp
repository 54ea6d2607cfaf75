#include "contributions/statements/StatementRun.h"

#include "contributions/statements/StatementOptions.h"
#include "contributions/statements/TStatementsForm.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>

void RunStatements(TStatementsForm& window, qel::db::Connection&, qel::report::Destination)
{
    // The picks are the run's to take, whether it prints them or not.
    SelectedIndividualIDs.clear();
    qel::ui::prompts().information(window.windowTitle(), QStringLiteral("The output \"%1\" is not built yet.")
                                                             .arg(window.StatementsCombo->currentText()));
}

/*
 * Collects the statements window's controls, its stored fields and the process-wide statement
 * options into one StatementRunChoices value. The run then reads only that value and never the
 * window.
 */
#include "contributions/statements/StatementRun.h"

#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementOptions.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/Core.h"
#include "core/picklists/PickListNames.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

StatementRunChoices ChoicesOfWindow(const TStatementsForm& window)
{
    StatementRunChoices c;
    c.statementType = window.StatementsCombo->currentIndex();
    c.reportDate = window.ReportDateEdit->date();
    c.periodStart = window.FromEdit->date();
    c.periodEnd = window.ToEdit->date();
    c.priorStart = window.PriorEdit->date();
    c.envelopeType = window.EnvTypeCombo->currentIndex();
    c.topMargin = window.TopMargin;
    c.bottomMargin = window.BottomMargin;
    c.nameAddressTop = window.NameAddressTop;
    c.fontName = window.StatementFont().family();
    c.fontSize = window.StatementFont().pointSize();
    // The loop is bounded by the four-entry returnAddress array, so exactly four
    // ReturnAddressLines entries are read.
    for (size_t line = 0; line < c.returnAddress.size(); ++line)
        c.returnAddress[line] = qel::core::ReturnAddressLines[line].str();
    c.autoNumber = window.cbAutoNum->isChecked();
    // The starting number is taken whether or not automatic numbering is checked.
    c.startingNumber = window.StatementStartEdit->value();
    c.idText = window.IDTextEdit->text();
    c.useTitles = window.cbUseTitles->isChecked();
    c.printEnvelopeNumber = window.cbPrintEnvNum->isChecked();
    c.includeNonGivers = window.cbIncludeNonGivers->isChecked();
    // Before wins when both flags are set, and neither flag gives None.
    c.messagePlace = window.MessageBefore  ? StatementMessagePlace::Before
                     : window.MessageAfter ? StatementMessagePlace::After
                                           : StatementMessagePlace::None;
    c.message = window.MessageMemo;
    // With the partial-run box unchecked, pickedGivers stays empty, which means every giver, even
    // if givers were picked earlier.
    if (window.cbIndividualStatement->isChecked())
        c.pickedGivers = SelectedIndividualIDs;
    // The accounts list fixes the order of account lines on every statement of the run.
    c.accounts = qel::core::ContribAccountsList;
    c.pledgerMode = PledgerMode;
    c.nonPledgerAlternative = NonPledgerAlternative;
    c.showNonPledgeGiving = ShowNonPledgeGiving;
    c.unpaidBalanceWording = UnpaidBalanceWording;
    c.pledgeMessage = window.PledgeMessageMemo;
    return c;
}

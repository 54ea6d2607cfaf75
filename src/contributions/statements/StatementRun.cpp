#include "contributions/statements/StatementRun.h"

#include "contributions/statements/ContributionRun.h"
#include "contributions/statements/StatementChoices.h"
#include "contributions/statements/StatementOptions.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/Core.h"
#include "core/picklists/PickListNames.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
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
    for (size_t line = 0; line < c.returnAddress.size(); ++line)
        c.returnAddress[line] = qel::core::ReturnAddressLines[line].str();
    c.autoNumber = window.cbAutoNum->isChecked();
    c.startingNumber = window.StatementStartEdit->value();
    c.idText = window.IDTextEdit->text();
    c.useTitles = window.cbUseTitles->isChecked();
    c.printEnvelopeNumber = window.cbPrintEnvNum->isChecked();
    c.includeNonGivers = window.cbIncludeNonGivers->isChecked();
    c.messagePlace = window.MessageBefore  ? StatementMessagePlace::Before
                     : window.MessageAfter ? StatementMessagePlace::After
                                           : StatementMessagePlace::None;
    c.message = window.MessageMemo;
    if (window.cbIndividualStatement->isChecked())
        c.pickedGivers = SelectedIndividualIDs;
    c.accounts = qel::core::ContribAccountsList;
    c.pledgerMode = PledgerMode;
    c.nonPledgerAlternative = NonPledgerAlternative;
    c.showNonPledgeGiving = ShowNonPledgeGiving;
    c.unpaidBalanceWording = UnpaidBalanceWording;
    c.pledgeMessage = window.PledgeMessageMemo;
    return c;
}

qel::report::RunResult RunStatements(TStatementsForm& window, qel::db::Connection& connection,
                                     qel::report::Destination destination)
{
    const StatementRunChoices choices = ChoicesOfWindow(window);
    // The picks are the run's to take, whether it prints them or not.
    SelectedIndividualIDs.clear();

    qel::report::RunOptions options;
    options.destination = destination;
    options.title = QStringLiteral("Contributions Statements Preview");
    options.askPrinter = destination == qel::report::Destination::Printer;
    qel::report::ReportRun report(options);
    if (window.previewHandler)
        report.setPreviewHandler(window.previewHandler);
    if (window.printDialogHandler)
        report.setPrintDialogHandler(window.printDialogHandler);

    window.ProgBar->setRange(1, 1);
    window.ProgBar->setValue(1);
    window.PrintStatusPanel->setText(QStringLiteral("  Names Printed"));
    window.PrintCountPanel->setText(QStringLiteral("  0"));
    StatementRunHooks hooks;
    hooks.counted = [&](qint32 count) { window.PrintCountPanel->setText(QStringLiteral("  %1").arg(count)); };
    hooks.progress = [&](int done, int total) {
        window.ProgBar->setRange(0, total);
        window.ProgBar->setValue(done);
    };
    // "&Abort printing" ends the run after the statement in hand; the finished ones are delivered.
    hooks.keepGoing = [&] { return window.ContinuePrinting; };
    hooks.information = [&](const QString& text) { qel::ui::prompts().information(window.windowTitle(), text); };
    const StatementRunDelivery delivery = RunContributionStatements(connection, choices, report, hooks);
    if (delivery.report.outcome == qel::report::RunOutcome::Failed)
        qel::ui::prompts().error(window.windowTitle(), delivery.report.message);
    return delivery.report;
}

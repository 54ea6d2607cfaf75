/*
 * Each showing resets the date range and rescans, filling accounts_ and the list from AccountsUsed
 * so that a row number is also an index into accounts_. Print list of accounts numbers every
 * stored spelling; Print sends the givers to the selected account within the chosen dates; Change
 * account names renames the selected spelling after re-counting its splits and asking. A
 * successful rename rescans, so the list then shows the spellings left. Both printouts go through
 * PrintPlainList with ListOutput, which the constructor sets to the printer.
 */
#include "contributions/utilities/TScanAccountsForm.h"

#include "contributions/giving/ContribDates.h"
#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/PlainListPrintout.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkingSigns.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::countOf;
using qel::ui::DateEdit;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TScanAccountsForm::TScanAccountsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ScanAccountsForm"));
    setWindowTitle(Caption);
    ListOutput.destination = qel::report::Destination::Printer;

    lbAccounts = named(new QListWidget(this), "lbAccounts");
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // A 0 to 1 range at 0 shows an empty bar until the first scan.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    btnPrintAccounts = namedButton(this, QStringLiteral("btnPrintAccounts"), QStringLiteral("Print list of accounts"));
    dtFrom = named(new DateEdit(this), "dtFrom");
    dtTo = named(new DateEdit(this), "dtTo");
    btnPrintNames = namedButton(this, QStringLiteral("btnPrintNames"), QStringLiteral("Print"));
    edNewAccount = named(new QLineEdit(this), "edNewAccount");
    // New account names are capped at 30 characters while typing.
    edNewAccount->setMaxLength(30);
    btnChangeAccounts = namedButton(this, QStringLiteral("btnChangeAccounts"), QStringLiteral("Change account names"));

    auto* used = new QGroupBox(QStringLiteral("Accounts Used"), this);
    auto* usedLayout = new QVBoxLayout(used);
    usedLayout->addWidget(lbAccounts, 1);
    usedLayout->addWidget(ProgBar);
    usedLayout->addWidget(btnPrintAccounts);

    auto* names = new QGroupBox(QStringLiteral(" Print names with selected account "), this);
    auto* namesLayout = new QFormLayout(names);
    namesLayout->addRow(new QLabel(QStringLiteral("Select date range:"), names));
    namesLayout->addRow(QStringLiteral("From"), dtFrom);
    namesLayout->addRow(QStringLiteral("To"), dtTo);
    namesLayout->addRow(btnPrintNames);

    auto* rename = new QGroupBox(QStringLiteral(" Change selected account to new "), this);
    auto* renameLayout = new QVBoxLayout(rename);
    renameLayout->addWidget(new QLabel(QStringLiteral("Enter new account name:"), rename));
    renameLayout->addWidget(edNewAccount);
    renameLayout->addWidget(btnChangeAccounts);

    auto* right = new QVBoxLayout;
    right->addWidget(names);
    right->addWidget(rename);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); }, UtilityHelpAndCloseRow());
    btnHelp = closing.help;
    btnClose = closing.close;
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(used, 1);
    layout->addLayout(right);
    resize(620, 440);

    connect(btnPrintAccounts, &QPushButton::clicked, this, &TScanAccountsForm::PrintAccountsClick);
    connect(btnPrintNames, &QPushButton::clicked, this, &TScanAccountsForm::PrintNamesClick);
    connect(btnChangeAccounts, &QPushButton::clicked, this, &TScanAccountsForm::ChangeAccountsClick);
}

void TScanAccountsForm::FormShow()
{
    qel::core::Program().ActiveModule = qel::core::amScanAccounts;
    dtFrom->setDate(FirstOfThisYear());
    dtTo->setDate(QDate::currentDate());
    // Scanning on every show means splits changed since the last opening are reflected in the
    // list.
    Scan();
}

void TScanAccountsForm::Scan()
{
    // Both are cleared before querying, so a failed AccountsUsed leaves an empty list rather than
    // stale rows; guarded's result is ignored, so the bar is finished either way.
    lbAccounts->clear();
    accounts_.clear();
    qel::ui::showProgress(*ProgBar, 0, 0);
    guarded([this] { accounts_ = contribrepairs::AccountsUsed(connection_); });
    // Rows are added in accounts_ order, which lets the handlers index accounts_ by currentRow.
    lbAccounts->addItems(accounts_);
    qel::ui::showFinished(*ProgBar);
}

void TScanAccountsForm::PrintAccountsClick()
{
    QStringList lines;
    // Numbers start at 1 and are followed by four spaces, so accounts_[0] "Building" prints as "1
    // Building".
    for (int i = 0; i < accounts_.size(); ++i)
        lines << QString::number(i + 1) + QStringLiteral("    ") + accounts_[i];
    PrintPlainList(Caption, QStringLiteral("Accounts List"), lines, ListOutput);
}

void TScanAccountsForm::PrintNamesClick()
{
    // currentRow is -1 when nothing is selected, which would be out of range for accounts_.
    const int row = lbAccounts->currentRow();
    if (row < 0) {
        prompts().information(Caption, QStringLiteral("You must click on the account you want first."));
        return;
    }
    const QString account = accounts_[row];
    QStringList lines;
    // Both dates are passed as the controls hold them; a failed query prints nothing.
    if (!guarded([&] { lines = contribrepairs::AccountGiverLines(connection_, account, dtFrom->date(), dtTo->date()); }))
        return;
    PrintPlainList(Caption, QStringLiteral("Names who gave to ") + account, lines, ListOutput);
}

void TScanAccountsForm::ChangeAccountsClick()
{
    const int row = lbAccounts->currentRow();
    const QString newName = edNewAccount->text();
    // Both a selected row and a non-empty name are needed; either one missing gives the same
    // message.
    if (row < 0 || newName.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You must click on a choice in the Accounts List\r"
                                                      "AND you must specify a new account name!"));
        return;
    }
    const QString account = accounts_[row];
    if (newName == account) {
        prompts().information(Caption, QStringLiteral("The new account name is the same as the selected one."));
        return;
    }
    qint64 count = 0;
    // The splits are counted again now, since the list may be older than the data; a count of 0
    // means the spelling has gone, so the list is rescanned instead of asking.
    if (!guarded([&] { count = contribrepairs::AccountCount(connection_, account); }))
        return;
    if (count == 0) {
        prompts().information(Caption, QStringLiteral("No split has the account \"%1\" any more.").arg(account));
        Scan();
        return;
    }
    // %2 and %3 are the old and new spellings, quoted; the count comes from countOf with the
    // singular and plural words.
    const QString question = QStringLiteral("Change the account of %1 from \"%2\" to \"%3\"?")
                                 .arg(countOf(count, QStringLiteral("split"), QStringLiteral("splits")), account, newName);
    int changed = 0;
    // A false result from confirmAndRun leaves the typed name and the list as they were.
    if (!qel::ui::confirmAndRun(Caption, question, [&] {
            qel::ui::showProgress(*ProgBar, 0, 0);
            changed = contribrepairs::RenameAccount(connection_, account, newName);
            qel::ui::showProgress(*ProgBar, changed, changed);
        }))
        return;
    // The rescan drops the old spelling from the list; the message reports changed,
    // RenameAccount's own count, rather than the count asked about.
    edNewAccount->clear();
    Scan();
    prompts().information(Caption, QStringLiteral("Finished.\r\rThe account of %1 is now \"%2\".")
                                       .arg(countOf(changed, QStringLiteral("split"), QStringLiteral("splits")), newName));
}

} // namespace qel::contributions

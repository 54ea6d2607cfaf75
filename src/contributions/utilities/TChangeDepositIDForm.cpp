/*
 * Renames one deposit identifier on the contributions that carry it. FormShow refills the combo of
 * existing identifiers from the database. MakeChangeClick checks the entries, counts the matching
 * contributions, asks with that count and runs RenameDeposit. It then refills the list, so the
 * combo shows the identifiers as they now stand.
 */
#include "contributions/utilities/TChangeDepositIDForm.h"

#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkingSigns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TChangeDepositIDForm::TChangeDepositIDForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ChangeDepositIDForm"));
    setWindowTitle(Caption);

    cbCurrentDeposit = named(new QComboBox(this), "cbCurrentDeposit");
    // The combo is editable so an identifier can be typed, and NoInsert keeps typed text out of
    // the list. MakeChangeClick reads currentText, which may be typed rather than chosen.
    cbCurrentDeposit->setEditable(true);
    cbCurrentDeposit->setInsertPolicy(QComboBox::NoInsert);
    edNewDeposit = named(new QLineEdit(this), "edNewDeposit");
    // New identifiers are limited to 15 characters as they are typed.
    edNewDeposit->setMaxLength(15);
    lblStatus = named(new QLabel(this), "lblStatus");
    btnMakeChange = namedButton(this, QStringLiteral("btnMakeChange"), QStringLiteral("&Make change"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Current Deposit ID's"), cbCurrentDeposit);
    form->addRow(QStringLiteral("New Deposit ID"), edNewDeposit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnMakeChange);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); }, UtilityHelpAndCloseRow());
    btnHelp = closing.help;
    btnClose = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);

    connect(btnMakeChange, &QPushButton::clicked, this, &TChangeDepositIDForm::MakeChangeClick);
}

void TChangeDepositIDForm::FormShow()
{
    FillDepositList();
}

void TChangeDepositIDForm::FillDepositList()
{
    cbCurrentDeposit->clear();
    // If reading the identifiers fails inside guarded, the list simply stays empty.
    guarded([this] { cbCurrentDeposit->addItems(contribrepairs::DepositIds(connection_)); });
    // Selects the first identifier, or nothing when the list is empty.
    cbCurrentDeposit->setCurrentIndex(cbCurrentDeposit->count() > 0 ? 0 : -1);
}

void TChangeDepositIDForm::MakeChangeClick()
{
    const QString deposit = cbCurrentDeposit->currentText();
    const QString newId = edNewDeposit->text();
    // The checks run in order: new identifier first, then current, then sameness. Each check puts
    // focus on the field at fault.
    if (newId.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You must enter a new Deposit ID name!"));
        edNewDeposit->setFocus();
        return;
    }
    if (deposit.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You must choose the Deposit ID to change!"));
        cbCurrentDeposit->setFocus();
        return;
    }
    // The comparison is exact, so a change only in letter case passes as a real change.
    if (newId == deposit) {
        prompts().information(Caption, QStringLiteral("The new Deposit ID is the same as the current one."));
        edNewDeposit->setFocus();
        return;
    }
    // Counting first lets the question name how many will change. A zero count ends with a message
    // and no update.
    qint64 count = 0;
    if (!guarded([&] { count = contribrepairs::DepositCount(connection_, deposit); }))
        return;
    if (count == 0) {
        prompts().information(Caption, QStringLiteral("No contributions have the Deposit ID \"%1\".").arg(deposit));
        return;
    }
    const QString question = QStringLiteral("Change the Deposit ID of %1 from \"%2\" to \"%3\"?")
                                 .arg(countOf(count, QStringLiteral("contribution"), QStringLiteral("contributions")),
                                      deposit, newId);
    int changed = 0;
    // On cancel or failure, the status label is cleared and the list and field keep their
    // contents.
    if (!qel::ui::confirmAndRun(Caption, question, [&] {
            qel::ui::showWorking(*lblStatus, QStringLiteral("Making changes..."));
            // The closing message reports the number RenameDeposit returns, not the count asked
            // about.
            changed = contribrepairs::RenameDeposit(connection_, deposit, newId);
        })) {
        lblStatus->clear();
        return;
    }
    // The list is refilled from the database before the new-identifier field is cleared.
    FillDepositList();
    edNewDeposit->clear();
    btnClose->setFocus();
    lblStatus->setText(QStringLiteral("Finished."));
    prompts().information(Caption, QStringLiteral("Finished.\r\rThe Deposit ID of %1 is now \"%2\".")
                                       .arg(countOf(changed, QStringLiteral("contribution"),
                                                    QStringLiteral("contributions")),
                                            newId));
}

} // namespace qel::contributions

/*
 * Builds the interest file's delete-or-transfer dialog: two radio buttons switch between a check
 * list of the household's members and a panel of transfer options that share one grid cell, and
 * one action button runs whichever is chosen. The member lines are read once in the constructor
 * into lines_, and list row i shows lines_[i], so the ticks pair with the lines by index. Both
 * actions run through runShowingErrors, so a failure is shown and the dialog stays open; a success
 * is reported and accepts the dialog.
 */
#include "prospects/transfer/TifDeleteFamilyForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/household/KeptHistory.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;
using qel::ui::named;
using qel::ui::prompts;

namespace qel::prospects {

TifDeleteFamilyForm::TifDeleteFamilyForm(qel::db::Connection& connection, qint32 familyId, QWidget* parent)
    : QDialog(parent), connection_(connection), familyId_(familyId)
{
    setObjectName(QStringLiteral("ifDeleteFamilyForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    Program().ActiveModule = amInterestDeleteFamily;

    auto* group = new QGroupBox(QStringLiteral(" Select delete or transfer function "), this);
    rbTransfer = named(new QRadioButton(QStringLiteral("Transfer family to regular QEL file status"), group), "rbTransfer");
    rbDelete = named(new QRadioButton(QStringLiteral("Delete a name or family permanently"), group), "rbDelete");
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(rbTransfer);
    choices->addWidget(rbDelete);

    // The check list and the transfer options share one place: the options cover the list.
    auto* deletePage = deletePage_ = new QWidget(this);
    DeleteListBox = named(new QListWidget(deletePage), "DeleteListBox");
    auto* deleteLayout = new QVBoxLayout(deletePage);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    auto* deleteLabel = new QLabel(QStringLiteral("Select names to be deleted"), deletePage);
    deleteLabel->setBuddy(DeleteListBox);
    deleteLayout->addWidget(deleteLabel);
    deleteLayout->addWidget(DeleteListBox);

    TransferPanel = named(new QGroupBox(QStringLiteral("Select options for transfer"), this), "TransferPanel");
    cbMarkasMemFam = named(new QCheckBox(QStringLiteral("Mark as member household"), TransferPanel), "cbMarkasMemFam");
    cbTransferPersonalInfo =
        named(new QCheckBox(QStringLiteral("Transfer personal info"), TransferPanel), "cbTransferPersonalInfo");
    cbIncludeFamInDir =
        named(new QCheckBox(QStringLiteral("Include family in church directory"), TransferPanel), "cbIncludeFamInDir");
    cbFrontDesk = named(new QCheckBox(QStringLiteral("Make available to Front Desk"), TransferPanel), "cbFrontDesk");
    auto* options = new QVBoxLayout(TransferPanel);
    for (QCheckBox* box : {cbMarkasMemFam, cbTransferPersonalInfo, cbIncludeFamInDir, cbFrontDesk})
        options->addWidget(box);
    options->addStretch(1);

    auto* stack = new QGridLayout;
    // Both go into cell 0,0; ChooseTransfer and ChooseDelete show only one at a time, so the shown
    // one takes the whole cell.
    stack->addWidget(deletePage, 0, 0);
    stack->addWidget(TransferPanel, 0, 0);

    DeleteButton = qel::ui::namedButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Transfer family"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteButton);
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }).close;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(stack, 1);
    layout->addLayout(buttons);

    // Only rbTransfer's toggle is connected: the two radio buttons share a parent and are
    // exclusive, so checking rbDelete unchecks rbTransfer and this fires with false.
    connect(rbTransfer, &QRadioButton::toggled, this, [this](bool on) { on ? ChooseTransfer() : ChooseDelete(); });
    connect(DeleteButton, &QPushButton::clicked, this, &TifDeleteFamilyForm::DeleteButtonClick);

    // If reading the members fails, the error is shown and lines_ stays empty, so the dialog opens
    // with an empty list.
    qel::ui::runShowingErrors(Caption, [&] { lines_ = HouseholdMembersToList(connection_, familyId_); });
    for (const DeleteLine& line : std::as_const(lines_)) {
        // One check-box item per line, in lines_ order, showing goesBy and starting unticked.
        auto* item = new QListWidgetItem(line.goesBy, DeleteListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Checking fires toggled and so ChooseTransfer; the direct call also sets the panel and button
    // text when no toggle fires.
    rbTransfer->setChecked(true);
    ChooseTransfer();
    resize(460, 320);
}

void TifDeleteFamilyForm::setDeleteTicked(int line, bool ticked)
{
    // line must be a row of the list, 0 to count-1; item gives null beyond that.
    DeleteListBox->item(line)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TifDeleteFamilyForm::ChooseTransfer()
{
    // When called from the toggle handler the button is already checked, so no second toggle fires
    // and the two handlers do not call each other.
    if (!rbTransfer->isChecked())
        rbTransfer->setChecked(true);
    deletePage_->hide();
    TransferPanel->show();
    DeleteButton->setText(QStringLiteral("Transfer family"));
}

void TifDeleteFamilyForm::ChooseDelete()
{
    if (!rbDelete->isChecked())
        rbDelete->setChecked(true);
    TransferPanel->hide();
    deletePage_->show();
    DeleteButton->setText(QStringLiteral("Delete names"));
}

void TifDeleteFamilyForm::DeleteButtonClick()
{
    // The radio button decides at click time which action runs.
    if (rbDelete->isChecked())
        deleteTicked();
    else
        transfer();
}

void TifDeleteFamilyForm::deleteTicked()
{
    QList<bool> ticked;
    for (int i = 0; i < DeleteListBox->count(); ++i)
        ticked << (DeleteListBox->item(i)->checkState() == Qt::Checked);
    // Nothing ticked: returns without asking or changing anything.
    if (!ticked.contains(true))
        return;
    QString asked;
    // The question names the ticked lines with their kept history; a failure building it is shown
    // and nothing is asked, as is the case when the user answers No.
    if (!qel::ui::runShowingErrors(Caption, [&] {
            asked = WithKeptHistory(connection_, *DeleteArchiveQuestion({}, true), TickedLines(lines_, ticked));
        })
        || !prompts().askIrreversible(Caption, asked, qel::ui::MessageKind::Warning))
        return;
    DeleteOutcome outcome;
    // A failed deletion is shown and the dialog stays open with its ticks.
    if (!qel::ui::runShowingErrors(Caption, [&] { outcome = DeleteProspects(connection_, familyId_, lines_, ticked); }))
        return;
    // People the deletion skipped are warned about first; the completion message follows in either
    // case.
    if (const QString skipped = SkippedPeopleMessage(outcome.skipped); !skipped.isEmpty())
        prompts().warning(Caption, skipped);
    prompts().information(Caption, QStringLiteral("All requested deletions are done."));
    accept();
}

void TifDeleteFamilyForm::transfer()
{
    TransferOptions options;
    options.markAsMemberHousehold = cbMarkasMemFam->isChecked();
    options.transferPersonalInfo = cbTransferPersonalInfo->isChecked();
    options.includeFamilyInDirectory = cbIncludeFamInDir->isChecked();
    options.frontDesk = cbFrontDesk->isChecked();
    // The four ticks go in as they stand; a failed transfer is shown and the dialog stays open.
    if (!qel::ui::runShowingErrors(Caption, [&] { TransferProspectFamily(connection_, familyId_, options); }))
        return;
    prompts().information(Caption,
                          QStringLiteral("Transfer complete. This family will\rno longer appear in the Interest File."));
    accept();
}

} // namespace qel::prospects

#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/entry/SplitsGrid.h"
#include "core/FileInFolder.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/rules/GiftTotals.h"
#include "core/rules/RecordRules.h"
#include "members/household/TQuickNameEntryForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/Permissions.h"
#include "platform/db/TableLock.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/OpenEditor.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TabRound.h"
#include "platform/ui/TypedRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

namespace qel::contributions {

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::prompts;

const QString TEnterContribsForm::Caption = QStringLiteral("Enter/modify/delete contributions");
const QString TEnterContribsForm::NoSuchEnvelopeMessage = QStringLiteral("No such envelope number found!");
const QString TEnterContribsForm::HusbandWifeMessage =
    QStringLiteral("You can assign Husband/Wife here only\rif the person is a husband or a wife!");
const QString TEnterContribsForm::NoSplitsMessage =
    QStringLiteral("A contribution is saved with its splits: enter an account and an amount, or abort the "
                   "contribution.");
const QString TEnterContribsForm::GiftLeftMessage =
    QStringLiteral("Contribution %1 was moved to another giver or deleted at another workstation, so its entry here "
                   "has ended. Find the giver it belongs to now to see or change it.");
const QString TEnterContribsForm::GiftLeftKeptMessage =
    QStringLiteral("Contribution %1 was moved to another giver at another workstation, so its entry here has ended. "
                   "What was saved of it here stays on it there, the last amount saved too (%2 %3). Find the giver it "
                   "belongs to now to see or change it.");
const QString TEnterContribsForm::NotebookGridSection = QStringLiteral("Contrib Entry Notebook");
const QString TEnterContribsForm::DataGridSection = QStringLiteral("Contrib Data Grid");
const QString TEnterContribsForm::AllContribsGridSection = QStringLiteral("Contrib All Contribs Grid");
const QString TEnterContribsForm::GiftsNewestFirst = QStringLiteral("Indiv ID And Con Date Descending Order");

Table& TEnterContribsForm::families() { return *Program().DM->tbFamilyInfo; }
Table& TEnterContribsForm::gifts() { return *Program().DM->tbConRecs; }
Table& TEnterContribsForm::splits() { return *Program().DM->tbConSplits; }

TEnterContribsForm::TEnterContribsForm(QWidget* parent) : ActivatedDialog(parent)
{
    // The usual road goes as the boxes stand: Deposit ID, Date, Check #, the splits, Save.
    qel::ui::keepTabRoundsInScreenOrder();
    buildLayout();

    NameSearch->setDataset(Individuals(), {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    ConGrid->setTable(splits(), {QStringLiteral("Account"), QStringLiteral("Amount")});
    ConGrid->setColumnWidthChars(QStringLiteral("Account"), 24);
    ConGrid->setColumnWidthChars(QStringLiteral("Amount"), 13);
    // A split the grid saves itself (Enter past its amount, another split picked) is the giver's too.
    ConGrid->setWriteRoad([this](const std::function<void()>& write) { return storing(write); });
    AllContribsList->setDataset(gifts(), {QStringLiteral("Con Date"), QStringLiteral("Total")});
    AllContribsList->setColumns({QStringLiteral("Con Date"), QStringLiteral("Total")},
                                {QStringLiteral("Date"), QStringLiteral("Total")});
    AllContribsList->setColumnWidthChars(0, 14); // a date in digits, which are wider than the average letter
    AllContribsList->setColumnWidthChars(1, 13);
    // The total takes the grid's free width: a stored total that differs from the splits shows beside their sum.
    AllContribsList->horizontalHeader()->setStretchLastSection(true);
    AllContribsList->dataModel()->setCellText(QStringLiteral("Total"),
                                              [this](int row, int role) { return giftTotalText(row, role); });
    SplitsNavigator->setTable(&splits());
    ContribsNavigator->setTable(&gifts());

    giftBinder_ = new qel::ui::FieldBinder(gifts(), this);
    giftBinder_->bind(DepositEdit, QStringLiteral("Deposit"));
    giftBinder_->bind(ConDateEdit, QStringLiteral("Con Date"));
    giftBinder_->bind(CheckNumEdit, QStringLiteral("Check Number"));
    giverBinder_ = new qel::ui::FieldBinder(Individuals(), this);
    giverBinder_->bind(RegularContributorCheck, QStringLiteral("Contributor"));
    giverBinder_->bind(EnvNumEdit, QStringLiteral("Env Num"));
    giverBinder_->bind(AddressToCombo, QStringLiteral("Address Statement To"), qel::ui::ComboValue::Text);

    // Nothing to type into before the first gift is started.
    for (QWidget* w : {GiftBoxes, static_cast<QWidget*>(ConGrid), static_cast<QWidget*>(AbortButton)})
        w->setEnabled(false);
    AddButton->setEnabled(!qel::members::TQuickNameEntryForm::AddRefusal(Program().DM->QELDatabase(), false));

    wire();
}

TEnterContribsForm::~TEnterContribsForm() = default;

void TEnterContribsForm::FormShow()
{
    Program().ActiveModule = amContributions;
    Program().ShowContribAddress = DisplayAddressCheck->isChecked();
    const bool opened = guarded([this] {
        familiesAsFound_.emplace(families());
        families().setIndexName(QStringLiteral("Family ID Num Order"));
        if (!families().isOpen())
            families().open();
        StartOnCombo->setCurrentIndex(soDepositID);
        peopleAsFound_.emplace(Individuals());
        Individuals().removeMasterLink();
        Individuals().setIndexName(schema::GoesByOrder);
        if (!Individuals().isOpen())
            Individuals().open();
        Individuals().first();
        gifts().setIndexName(GiftsNewestFirst);
        gifts().setMasterLink(Individuals(), schema::IndivIdField);
        gifts().open();
        splits().setIndexName(QStringLiteral("Con ID Num Order"));
        splits().setMasterLink(gifts(), QStringLiteral("Con ID Num"));
        splits().open();
    });
    // A table refused (in sole use at another desk, say) was named by the refusal just shown: the
    // window does not open on lists it could not read.
    if (!opened) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Gifts an interrupted entry left without splits go before anyone types.
    int removed = 0;
    guarded([this, &removed] {
        GiftEntryHold entry = holdGiftEntry(*Program().DM);
        entryHold_ = std::move(entry.hold);
        removed = entry.removed;
    });
    if (removed > 0)
        prompts().information(Caption, removedGiftsMessage(removed));
    ConGrid->setPickColumn(QStringLiteral("Account"), Program().ContribAccountsPickList, true, 16);
    for (QPushButton* storing : {EnterNewButton, EnvEnterNewButton, SaveButton})
        storing->setEnabled(mayStoreGifts());
    // The giver's preferences are the person's row: a group that may not change people sees them off.
    giverBinder_->setReadOnly(!qel::db::MayWrite(Individuals().connection(), Individuals().definition().name));
    const QString ini = layoutFile();
    if (!ini.isEmpty()) {
        loadGridLayout(*NamesList, *NamesList->dataModel(), ini, NotebookGridSection);
        ConGrid->loadLayout(ini, DataGridSection);
        loadGridLayout(*AllContribsList, *AllContribsList->dataModel(), ini, AllContribsGridSection);
    }
    EnterNewButton->setDefault(true);
    showGiver();
    showGift();
    NameSearch->FocusSearch();
}

bool TEnterContribsForm::FormClose()
{
    if (entering_) {
        // A split, or a change to the boxes of a gift already posted, typed and not saved is saved
        // or given up as the user answers. A gift not yet posted has no split: it is never kept.
        if (gifts().state() != DatasetState::Insert) {
            qel::ui::commitOpenEditor(*ConGrid);
            dropBlankSplit();
            if (!qel::ui::SettleTypedRows(*this, {&gifts(), &splits()}, Caption, QStringLiteral("Save this contribution?")))
                return false;
        }
        qel::ui::runShowingErrors(Caption, [this] { leaveEntry(); });
        entering_ = false;
    }
    const QString ini = layoutFile();
    if (!ini.isEmpty()) {
        saveGridLayout(*NamesList, *NamesList->dataModel(), ini, NotebookGridSection);
        ConGrid->saveLayout(ini, DataGridSection);
        saveGridLayout(*AllContribsList, *AllContribsList->dataModel(), ini, AllContribsGridSection);
    }
    splits().close();
    gifts().close();
    entryHold_.reset();
    qel::ui::runShowingErrors(Caption, [this] {
        if (Individuals().isEditing())
            Individuals().post();
    });
    // The records window finds the people and families as it left them.
    qel::ui::runShowingErrors(Caption, [this] {
        if (peopleAsFound_)
            peopleAsFound_->restore();
        if (familiesAsFound_)
            familiesAsFound_->restore();
    });
    peopleAsFound_.reset();
    familiesAsFound_.reset();
    return true;
}

QString TEnterContribsForm::layoutFile() const
{
    return Program().SystemDir.str().isEmpty() ? QString() : FileInFolder(Program().SystemDir.str(), qel::ui::GridLayoutsFileName);
}

void TEnterContribsForm::leaveEntry()
{
    splits().cancel();
    if (gifts().state() == DatasetState::Insert)
        gifts().cancel();
    else if (newGift_) {
        if (!removeGiftWithoutSplits(*Program().DM, gifts().value(QStringLiteral("Con ID Num"))))
            RefreshTotal();
    } else if (!splits().isEmpty()) {
        RefreshTotal(); // a gift of earlier data without splits keeps its stored total
    }
}

void TEnterContribsForm::RefreshTotal()
{
    if (auto* rules = Program().DM->findChild<RecordRules*>())
        rules->RefreshTotal();
}

} // namespace qel::contributions

#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/accounts/TDefineConAccForm.h"
#include "contributions/breakdown/TContribShowBreakdownForm.h"
#include "contributions/deposit/TDepositRegisterForm.h"
#include "contributions/envelopes/TListEnvNumsForm.h"
#include "contributions/entry/ContribEntryColors.h"
#include "contributions/entry/GiftSplitSums.h"
#include "contributions/entry/SplitsGrid.h"
#include "contributions/giving/CheckNumberRules.h"
#include "contributions/giving/GiftLines.h"
#include "contributions/giving/StatementNames.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "contributions/state/ContributionsState.h"
#include "core/FileInFolder.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/rules/GiftTotals.h"
#include "core/rules/RecordRules.h"
#include "core/settings/TLocalPreferences.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "members/hotlist/THotListForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/Currency.h"
#include "platform/db/Error.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/db/TableLock.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/OpenEditor.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RightButton.h"
#include "platform/ui/TypedRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::Currency;
using qel::db::DatasetState;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::prompts;

const QString TEnterContribsForm::Caption = QStringLiteral("Enter/modify/delete contributions");
const QString TEnterContribsForm::NoSuchEnvelopeMessage = QStringLiteral("No such envelope number found!");
const QString TEnterContribsForm::HusbandWifeMessage =
    QStringLiteral("You can assign Husband/Wife here only\rif the person is a husband or a wife!");
const QString TEnterContribsForm::NoSplitsMessage =
    QStringLiteral("A contribution is saved with its splits: enter an account and an amount, or abort the "
                   "contribution.");
const QString TEnterContribsForm::NotebookGridSection = QStringLiteral("Contrib Entry Notebook");
const QString TEnterContribsForm::DataGridSection = QStringLiteral("Contrib Data Grid");
const QString TEnterContribsForm::AllContribsGridSection = QStringLiteral("Contrib All Contribs Grid");

namespace {

const QString EnvelopeOrder = QStringLiteral("Env Num Order");
const QString GiftsNewestFirst = QStringLiteral("Indiv ID And Con Date Descending Order");
const QString GiftsOldestFirst = QStringLiteral("Indiv ID And Con Date Order");

Table& families() { return *Program().DM->tbFamilyInfo; }
Table& gifts() { return *Program().DM->tbConRecs; }
Table& splits() { return *Program().DM->tbConSplits; }

QString text(const Table& table, const char* field)
{
    return table.hasRecord() ? table.value(QString::fromLatin1(field)).toString().trimmed() : QString();
}

} // namespace

TEnterContribsForm::TEnterContribsForm(QWidget* parent) : ActivatedDialog(parent)
{
    buildLayout();

    NameSearch->setTable(Individuals(), {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Suffix")});
    ConGrid->setTable(splits(), {QStringLiteral("Account"), QStringLiteral("Amount")});
    ConGrid->setColumnWidthChars(QStringLiteral("Account"), 24);
    ConGrid->setColumnWidthChars(QStringLiteral("Amount"), 13);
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

    wire();
}

TEnterContribsForm::~TEnterContribsForm() = default;

void TEnterContribsForm::wire()
{
    connect(EnterNewButton, &QPushButton::clicked, this, &TEnterContribsForm::EnterNewButtonClick);
    connect(NamesList, &DatasetGrid::chosen, this, &TEnterContribsForm::EnterNewButtonClick);
    connect(NamesList, &DatasetGrid::rightButtonReleased, this, &TEnterContribsForm::ShowFamilyOfCurrentGiver);
    connect(AllContribsList, &DatasetGrid::chosen, this, &TEnterContribsForm::AllContribsListChoose);
    // Enter in the giver's gifts opens the gift there, never the window's default button.
    qel::ui::watchEvents(AllContribsList, [this](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        AllContribsListChoose();
        return true;
    });
    // The gift's boxes and splits are greyed while the giver's gifts are browsed: a double click on
    // one of them opens the gift shown there, with the focus where the click was.
    qel::ui::watchEvents(ConGrid->viewport(), [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick || entering_)
            return false;
        const QModelIndex cell = ConGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        GiftPartDoubleClick(ConGrid, cell);
        return true;
    });
    for (QWidget* box : {static_cast<QWidget*>(DepositEdit), static_cast<QWidget*>(ConDateEdit),
                         static_cast<QWidget*>(CheckNumEdit), static_cast<QWidget*>(RunningTotalEdit)})
        qel::ui::onDoubleClick(box, [this, box] { GiftPartDoubleClick(box, {}); });
    connect(EnvEnterNewButton, &QPushButton::clicked, this, &TEnterContribsForm::EnvEnterNewButtonClick);
    connect(EntryNotebook, &QTabWidget::currentChanged, this, &TEnterContribsForm::EntryNotebookChange);
    connect(SaveButton, &QPushButton::clicked, this, &TEnterContribsForm::SaveButtonClick);
    connect(AbortButton, &QPushButton::clicked, this, &TEnterContribsForm::AbortButtonClick);
    connect(RefreshTotalButton, &QPushButton::clicked, this,
            [this] { qel::ui::runShowingErrors(Caption, [] { RefreshTotal(); }); });
    connect(ContributorsOnlyCheck, &QCheckBox::clicked, this, &TEnterContribsForm::ContributorsOnlyClick);
    connect(DisplayAddressCheck, &QCheckBox::clicked, this, &TEnterContribsForm::DisplayAddressClick);
    connect(DisplayNameCheck, &QCheckBox::clicked, this, &TEnterContribsForm::DisplayNameClick);
    connect(AddressToCombo, &QComboBox::activated, this,
            [this](int index) { AddressToChange(AddressToCombo->itemText(index)); });
    connect(RegularContributorCheck, &QCheckBox::clicked, this, [this] {
        guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        });
    });
    connect(AllContribsList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TEnterContribsForm::AllContribsTitleClick);
    // An account typed in other capitals or with blanks around it is the list's: it is stored as
    // the list spells it.
    const int account = splits().requireField(QStringLiteral("Account"));
    connect(&splits(), &qel::db::Dataset::fieldChanged, this, [account](int field) {
        if (field != account || !splits().isEditing())
            return;
        const QString typed = splits().value(field).toString();
        if (const auto listed = ListedAccount(typed, Program().ContribAccountsPickList); listed && *listed != typed)
            splits().setValue(field, *listed);
    });
    SplitsNavigator->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbDelete)
            return true;
        ConGrid->DeleteRow();
        return false;
    });
    connect(AccountsButton, &QPushButton::clicked, this, [this] {
        LaunchModal(std::make_unique<TDefineConAccForm>(this));
        ConGrid->setPickColumn(QStringLiteral("Account"), Program().ContribAccountsPickList, true, 16);
    });
    connect(HotListButton, &QPushButton::clicked, this, [this] { OpenHotList(this); });
    connect(PledgesButton, &QPushButton::clicked, this, &TEnterContribsForm::PledgesButtonClick);
    connect(BreakdownButton, &QPushButton::clicked, this, &TEnterContribsForm::BreakdownButtonClick);
    // The register reads the deposit with its own queries: the giver's tables stay as they are.
    connect(DepositRegisterButton, &QPushButton::clicked, this,
            [this] { LaunchModal(std::make_unique<TDepositRegisterForm>(Program().DM->QELDatabase(), this)); });
    connect(ListEnvNumsButton, &QPushButton::clicked, this, &TEnterContribsForm::ListEnvNumsButtonClick);
    qel::ui::onRightButtonDown(RegularContributorCheck, [this] { RegularContributorRightClick(); });
    connect(ColorsButton->menu(), &QMenu::aboutToShow, this, [this] {
        const int code = Program().GlobalLocalPreferences.ContribEntryColour();
        for (QAction* item : ColorsButton->menu()->actions())
            item->setChecked(item->data().toInt() == code);
    });
    connect(qApp, &QApplication::focusChanged, this, &TEnterContribsForm::focusMoved);

    for (auto signal : {&Table::afterScroll, &Table::afterPost, &Table::afterCancel, &Table::rowsReset})
        connect(&gifts(), signal, this, &TEnterContribsForm::showGift);
    connect(&gifts(), &Table::rowChanged, this, &TEnterContribsForm::showGift);
    // The list's figures follow the giver and every change of a gift or a split.
    for (auto signal : {&Table::rowsReset, &Table::afterPost, &Table::afterDelete})
        connect(&gifts(), signal, this, &TEnterContribsForm::readSplitSums);
    for (auto signal : {&Table::afterPost, &Table::afterDelete})
        connect(&splits(), signal, this, &TEnterContribsForm::readSplitSums);
    connect(&Individuals(), &Table::afterScroll, this, &TEnterContribsForm::showGiver);
    connect(&families(), &Table::afterScroll, this, &TEnterContribsForm::showGiver);
}

void TEnterContribsForm::FormShow()
{
    Program().ActiveModule = amContributions;
    Program().ShowContribAddress = DisplayAddressCheck->isChecked();
    guarded([this] {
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
        // What is posted stays (with its total); a gift still being typed is dropped.
        qel::ui::runShowingErrors(Caption, [this] {
            splits().cancel();
            if (gifts().state() == DatasetState::Insert)
                gifts().cancel();
            else if (newGift_) {
                if (!removeGiftWithoutSplits(*Program().DM, gifts().value(QStringLiteral("Con ID Num"))))
                    RefreshTotal();
            } else if (!splits().isEmpty()) {
                RefreshTotal();  // a gift of earlier data without splits keeps its stored total
            }
        });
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

void TEnterContribsForm::RefreshTotal()
{
    if (auto* rules = Program().DM->findChild<RecordRules*>())
        rules->RefreshTotal();
}

// ---- the entry of one gift

void TEnterContribsForm::EnterNewButtonClick()
{
    // A name of nobody typed starts no gift: the text stays to be mended.
    if (Individuals().isOpen() && !Individuals().isEmpty() && !NameSearch->MatchesNobody())
        DoConEntry();
}

void TEnterContribsForm::DoConEntry()
{
    if (entering_ || !Individuals().hasRecord())
        return;
    const bool started = guarded([this] {
        Table& gift = gifts();
        gift.append();
        gift.setValue(schema::IndivIdField, Individuals().value(schema::IndivIdField));
        gift.setValue(schema::FamilyIdField, Individuals().value(schema::FamilyIdField));
        gift.setValue(QStringLiteral("Deposit"), Program().SessionID.str());
        gift.setValue(QStringLiteral("Con Date"), Program().SessionDate.date());
    });
    if (!started) {
        gifts().cancel();
        return;
    }
    beginEntry(true);
    switch (StartOnCombo->currentIndex()) {
    case soDate: ConDateEdit->setFocus(); break;
    case soCheckNumber: CheckNumEdit->setFocus(); break;
    case soAccountAmount:
        if (postGift()) {
            ConGrid->setFocus();
            ConGrid->AppendSplit();
        }
        break;
    default:
        DepositEdit->setFocus();
        DepositEdit->selectAll();
        break;
    }
}

void TEnterContribsForm::DepositEditExit()
{
    const QString deposit = DepositEdit->text().left(15);
    if (deposit != Program().SessionID.str())
        Program().SessionID = deposit;
}

void TEnterContribsForm::ConDateEditExit()
{
    if (ConDateEdit->holdsUntakenText() && !ConDateEdit->commit())
        return;
    const QDate date = ConDateEdit->date();
    if (date.isValid() && date != Program().SessionDate.date())
        Program().SessionDate.setDate(date);
}

void TEnterContribsForm::CheckNumEditEnter()
{
    // A new gift starts with the word of the gift before (cash stays cash); a gift being changed
    // keeps its own check number.
    if (gifts().state() != DatasetState::Insert)
        return;
    guarded([this] { gifts().setValue(QStringLiteral("Check Number"), lastCheckWord_); });
    CheckNumEdit->selectAll();
}

void TEnterContribsForm::CheckNumEditExit()
{
    const tCheckNumberLeft left = CheckNumberLeft(CheckNumEdit->text(), AssumeCashCheck->isChecked(), lastCheckWord_);
    lastCheckWord_ = left.LastCheckWord;
    if (left.Store && gifts().isEditing())
        guarded([&] { gifts().setValue(QStringLiteral("Check Number"), *left.Store); });
}

void TEnterContribsForm::ConGridEnter()
{
    if (gifts().isEditing()) {
        if (!postGift()) {
            CheckNumEdit->setFocus();
            return;
        }
        ConGrid->AppendSplit();
        return;
    }
    const QModelIndex at = ConGrid->currentIndex();
    if (at.isValid() && ConGrid->fieldOfColumn(at.column()) == QLatin1String("Account")
        && text(splits(), "Account").isEmpty())
        ConGrid->EditCurrentCell();
}

void TEnterContribsForm::ConGridExit()
{
    if (!settleSplit())
        return;
    if (ConGrid->model() && ConGrid->model()->rowCount() > 0)
        ConGrid->setCurrentIndex(ConGrid->model()->index(0, ConGrid->horizontalHeader()->logicalIndex(0)));
}

bool TEnterContribsForm::settleSplit()
{
    Table& split = splits();
    if (!split.isEditing() || dropBlankSplit())
        return true;
    return guarded([&] { split.post(); });
}

bool TEnterContribsForm::dropBlankSplit()
{
    Table& split = splits();
    if (split.state() != DatasetState::Insert || !text(split, "Account").isEmpty()
        || !split.fieldByName(QStringLiteral("Amount")).asCurrency().isZero())
        return false;
    split.cancel();
    return true;
}

bool TEnterContribsForm::postGift()
{
    giftRefused_ = !guarded([] { gifts().post(); });
    return !giftRefused_;
}

bool TEnterContribsForm::SaveButtonClick()
{
    qel::ui::commitOpenEditor(*ConGrid);
    if (!settleSplit())
        return false;
    // A gift the disk refused is tried again, so that its cause is said, not a hint to enter a split.
    if (gifts().state() == DatasetState::Insert && giftRefused_ && !postGift())
        return false;
    if (gifts().state() == DatasetState::Insert || splits().isEmpty()) {
        prompts().information(Caption, NoSplitsMessage);
        if (!ConGrid->isAncestorOf(QApplication::focusWidget()))
            ConGrid->setFocus();
        return false;
    }
    if (!guarded([this] { RefreshTotal(); }))
        return false;
    endEntry();
    return true;
}

void TEnterContribsForm::AllContribsListChoose()
{
    if (openListedGift())
        focusSplit(0, QStringLiteral("Amount"));
}

void TEnterContribsForm::GiftPartDoubleClick(QWidget* box, const QModelIndex& split)
{
    if (entering_ || !openListedGift())
        return;
    if (split.isValid())
        focusSplit(split.row(), ConGrid->fieldOfColumn(split.column()));
    else if (box && box->focusPolicy() != Qt::NoFocus)
        box->setFocus(Qt::MouseFocusReason);
    else
        focusSplit(0, QStringLiteral("Amount"));
}

bool TEnterContribsForm::openListedGift()
{
    if (entering_)
        return true;
    if (!gifts().hasRecord() || gifts().state() == DatasetState::Insert)
        return false;
    beginEntry(false);
    return true;
}

void TEnterContribsForm::focusSplit(int row, const QString& field)
{
    // A gift without splits starts one.
    if (splits().isEmpty()) {
        ConGrid->setFocus();
        ConGrid->AppendSplit();
        return;
    }
    const auto* model = ConGrid->dataModel();
    guarded([row] { splits().moveTo(row); });
    ConGrid->setCurrentIndex(model->index(row, model->columnOf(field)));
    ConGrid->setFocus();
}

void TEnterContribsForm::beginEntry(bool newGift)
{
    entering_ = true;
    newGift_ = newGift;
    giftRefused_ = false;
    setFindersEnabled(false);
    DetailsGroup->setTitle(QStringLiteral(" Contributions data "));
    for (QWidget* w : {GiftBoxes, static_cast<QWidget*>(ConGrid), static_cast<QWidget*>(AbortButton)})
        w->setEnabled(true);
}

void TEnterContribsForm::AbortButtonClick()
{
    if (!entering_)
        return;
    if (gifts().state() == DatasetState::Insert) {
        gifts().cancel();
    } else {
        splits().cancel();
        try {
            gifts().deleteRecord(); // the rules ask first, then take the splits with it
        } catch (const qel::db::DeclinedError&) {
            return; // the entry goes on
        } catch (const qel::db::Error& e) {
            qel::ui::showError(Caption, e);
            return;
        }
    }
    endEntry();
}

void TEnterContribsForm::endEntry()
{
    entering_ = false;
    AbortButton->setEnabled(false);
    setFindersEnabled(true);
    if (EntryNotebook->currentIndex() == EnvelopePage) {
        EnvEntryEdit->setFocus();
        EnvEntryEdit->selectAll();
    } else {
        // The giver stays: the gift just saved shows in the list.
        NameSearch->ClearSearchKeepRow();
        NameSearch->FocusSearch();
    }
}

void TEnterContribsForm::setFindersEnabled(bool enabled)
{
    EntryNotebook->setEnabled(enabled);
    SearchEdit->setEnabled(enabled);
    NamesList->setEnabled(enabled);
    EnterNewButton->setEnabled(enabled);
    AllContribsList->setEnabled(enabled);
    ContribsNavigator->setEnabled(enabled);
    BreakdownButton->setEnabled(enabled);
}

void TEnterContribsForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && AbortButton->isEnabled()) {
        AbortButtonClick();
        return;
    }
    ActivatedDialog::keyPressEvent(event);
}

// ---- finding the giver

void TEnterContribsForm::EnvEnterNewButtonClick()
{
    const QString typed = EnvEntryEdit->text().trimmed();
    bool number = false;
    const int envelope = typed.toInt(&number);
    if (!number) {
        prompts().error(Caption, QStringLiteral("'%1' is not a valid integer value.").arg(typed));
        return;
    }
    // Envelope 0 is the people without one.
    if (envelope > 0 && Individuals().findKey({envelope})) {
        DoConEntry();
        return;
    }
    prompts().information(Caption, NoSuchEnvelopeMessage);
    EnvEntryEdit->clear();
    EnvEntryEdit->setFocus();
}

void TEnterContribsForm::EntryNotebookChange(int page)
{
    const bool envelopes = page == EnvelopePage;
    EnterNewButton->setDefault(!envelopes);
    EnvEnterNewButton->setDefault(envelopes);
    guarded([envelopes] {
        Individuals().setIndexName(envelopes ? EnvelopeOrder : schema::GoesByOrder);
        Individuals().first();
    });
    if (envelopes) {
        EnvEntryEdit->setFocus();
    } else {
        setFindersEnabled(true);
        NameSearch->FocusSearch();
    }
}

void TEnterContribsForm::ContributorsOnlyClick()
{
    guarded([] {
        if (!Individuals().isFiltered()) {
            Individuals().setFilter(Filter::where(QStringLiteral("Contributor"), Op::Equal, true));
            Individuals().setFiltered(true);
        } else {
            Individuals().setFilter(Filter());
            Individuals().setFiltered(false);
        }
    });
    ContributorsOnlyCheck->setChecked(Individuals().isFiltered());
    NameSearch->FocusSearch();
}

void TEnterContribsForm::DisplayAddressClick()
{
    Program().ShowContribAddress = DisplayAddressCheck->isChecked();
    if (Program().ShowContribAddress)
        guarded([] { families().findKey({Individuals().value(schema::FamilyIdField)}); });
    showGiver();
}

void TEnterContribsForm::DisplayNameClick()
{
    showGiver();
}

void TEnterContribsForm::AllContribsTitleClick()
{
    guarded([] {
        gifts().setIndexName(gifts().indexName().compare(GiftsNewestFirst, Qt::CaseInsensitive) == 0 ? GiftsOldestFirst
                                                                                                    : GiftsNewestFirst);
        gifts().first();
    });
}

void TEnterContribsForm::AddNameClick(bool newFamily)
{
    TQuickNameEntryForm entry(Program().DM->QELDatabase(), this);
    const qint32 added = entry.Execute(newFamily);
    guarded([added] {
        Individuals().removeMasterLink();
        families().setIndexName(QStringLiteral("Family ID Num Order"));
        Individuals().refresh();
        Individuals().setIndexName(schema::IndivIdOrder);
        if (added > 0)
            Individuals().findKey({added});
        Individuals().setIndexName(schema::GoesByOrder);
    });
    NameSearch->FocusSearch();
}

void TEnterContribsForm::ShowFamilyOfCurrentGiver()
{
    if (!Individuals().hasRecord())
        return;
    TShowFamilyForm::Execute(Program().DM->QELDatabase(), Individuals().value(schema::FamilyIdField).toInt(),
                             Individuals().value(schema::IndivIdField).toInt(), this);
    // The giver looked at stays chosen: the next Enter is a gift of that person.
    NameSearch->ClearSearchKeepRow();
    NameSearch->FocusSearch();
}

void TEnterContribsForm::PledgesButtonClick()
{
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchSteps<TPledgesDefinitionForm> steps;
    steps.variable = &Contributions().PledgesDefinitionForm;
    steps.moduleAfter = amContributions;
    LaunchModal(std::make_unique<TPledgesDefinitionForm>(this), steps);
}

void TEnterContribsForm::ListEnvNumsButtonClick()
{
    // The giver's own change is saved first: the list edits the same people.
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchModal(std::make_unique<TListEnvNumsForm>(Program().DM->QELDatabase(), this));
    showGiver();
}

void TEnterContribsForm::BreakdownButtonClick()
{
    if (Individuals().hasRecord())
        LaunchModal(std::make_unique<TContribShowBreakdownForm>(Individuals().value(schema::IndivIdField).toInt(), this));
}

void TEnterContribsForm::RegularContributorRightClick()
{
    // The giver's own change is saved first: the set-up rewrites the flags of the whole file.
    if (!guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        }))
        return;
    LaunchModal(std::make_unique<TRegularContributorSetupForm>(this));
    NameSearch->FocusSearch();
}

void TEnterContribsForm::AddressToChange(const QString& choice)
{
    if (choice != QLatin1String("Husband/Wife") || MayAddressHusbandWife(text(Individuals(), "Family Status"), false))
        return;
    prompts().information(Caption, HusbandWifeMessage);
    AddressToCombo->setCurrentIndex(0);
}

// ---- what the window shows

void TEnterContribsForm::showGiver()
{
    const bool address = DisplayAddressCheck->isChecked() && families().hasRecord() && Individuals().hasRecord()
                         && families().value(schema::FamilyIdField) == Individuals().value(schema::FamilyIdField);
    const char* lines[] = {"resAddress1", "resAddress2", "resCity", "resState", "resZip"};
    for (size_t i = 0; i < AddressLabels.size(); ++i)
        AddressLabels[i]->setText(address ? text(families(), lines[i]) : QString());
    const bool name = DisplayNameCheck->isChecked();
    const char* names[] = {"Last Name", "First Name", "Title", "Goes By", "Suffix", "Env Num"};
    for (size_t i = 0; i < EnvNameLabels.size(); ++i)
        EnvNameLabels[i]->setText(name ? text(Individuals(), names[i]) : QString());
}

void TEnterContribsForm::showGift()
{
    const Table& gift = gifts();
    const bool shown = gift.isOpen() && gift.hasRecord();
    const QVariant id = shown ? gift.value(QStringLiteral("Con ID Num")) : QVariant();
    DonationNumLabel->setText(id.isNull() ? QString() : id.toString());
    RunningTotalEdit->setText(
        shown ? Currency::fromRaw(gift.value(QStringLiteral("Total")).toLongLong()).toCurrencyText() : QString());
}

void TEnterContribsForm::readSplitSums()
{
    splitSums_.clear();
    if (Individuals().isOpen() && Individuals().hasRecord()) {
        try {
            splitSums_ = SplitSumsOfGiver(Program().DM->QELDatabase(), Individuals().value(schema::IndivIdField).toInt());
        } catch (const qel::db::Error& e) {
            qel::db::logError(e);  // the list then shows the stored totals alone
        }
    }
    AllContribsList->viewport()->update();
}

QVariant TEnterContribsForm::giftTotalText(int row, int role) const
{
    const Table& gift = gifts();
    const auto id = gift.fieldIndex(QStringLiteral("Con ID Num"));
    const auto total = gift.fieldIndex(QStringLiteral("Total"));
    if (!id || !total)
        return {};
    // A gift without splits counts its stored total everywhere: nothing to set beside it.
    const auto sum = splitSums_.constFind(gift.valueAt(row, *id).toLongLong());
    if (sum == splitSums_.cend())
        return {};
    const Currency stored = Currency::fromRaw(gift.valueAt(row, *total).toLongLong());
    if (*sum == stored)
        return {};
    return role == Qt::ToolTipRole ? SplitSumBesideTotalHint(*sum, stored) : SplitSumBesideTotal(*sum, stored);
}

// ---- focus: leaving and entering boxes, and the colour of the area worked in

bool TEnterContribsForm::within(const QWidget* area, const QWidget* widget) const
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

void TEnterContribsForm::focusMoved(QWidget* old, QWidget* now)
{
    // A drop-down list, a message or another window took the focus: nothing was left.
    if (!now || now->window() != this)
        return;
    const auto left = [&](const QWidget* area) { return within(area, old) && !within(area, now); };
    const auto entered = [&](const QWidget* area) { return within(area, now) && !within(area, old); };
    if (left(DepositEdit))
        DepositEditExit();
    if (left(ConDateEdit))
        ConDateEditExit();
    if (left(CheckNumEdit))
        CheckNumEditExit();
    if (left(EnvNumEdit) || left(AddressToCombo))
        guarded([] {
            if (Individuals().isEditing())
                Individuals().post();
        });
    if (left(ConGrid))
        ConGridExit();
    if (entered(CheckNumEdit))
        CheckNumEditEnter();
    if (entered(ConGrid))
        ConGridEnter();

    QWidget* area = nullptr;
    for (QWidget* candidate : {static_cast<QWidget*>(EntryNotebook), static_cast<QWidget*>(DetailsGroup),
                               static_cast<QWidget*>(PrefsGroup), static_cast<QWidget*>(AllContribsList)})
        if (within(candidate, now))
            area = candidate;
    if (area == paintedArea_)
        return;
    if (paintedArea_)
        paintArea(paintedArea_, false);
    paintedArea_ = area;
    if (area)
        paintArea(area, true);
}

void TEnterContribsForm::paintArea(QWidget* area, bool entered)
{
    const auto color = entered ? ContribEntryColor(Program().GlobalLocalPreferences.ContribEntryColour()) : std::nullopt;
    if (!color) {
        area->setPalette(QPalette());
        area->setAutoFillBackground(false);
        return;
    }
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, *color);
    palette.setColor(QPalette::Button, *color);
    if (area == AllContribsList)
        palette.setColor(QPalette::Base, *color);
    area->setAutoFillBackground(true);
    area->setPalette(palette);
}

void TEnterContribsForm::ColorMenuClick(int code)
{
    Program().GlobalLocalPreferences.setContribEntryColour(quint8(code));
    const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir);
    if (!saved.ok)
        prompts().error(Caption, saved.message);
    paintArea(EntryNotebook, ContribEntryColor(code).has_value());
}

} // namespace qel::contributions

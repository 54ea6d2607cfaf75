// What the controls of the contribution entry window run when clicked, chosen or left, and what
// the window follows in the tables it works on.
#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/accounts/TDefineConAccForm.h"
#include "contributions/deposit/TDepositRegisterForm.h"
#include "contributions/entry/SplitsGrid.h"
#include "contributions/giving/GiftLines.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TLocalPreferences.h"
#include "members/hotlist/THotListForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/CurrentRowText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/RightButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::Table;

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
    connect(ConDateEdit, &qel::ui::DateEdit::dateEdited, this, [this](const QDate& date) { typedDate_ = date; });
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
    connect(&gifts(), &Table::afterPost, this, [this] {
        if (entering_)
            enteredGift_ = gifts().value(schema::ConIdField);
    });
    // The split as typed, kept once saved: the cursor may stand on another split by then.
    connect(&splits(), &Table::fieldChanged, this, [this] {
        if (splits().isEditing())
            typedSplit_ = {qel::db::currentRowText(splits(), "Account"),
                           qel::db::Currency::fromRaw(splits().value(QStringLiteral("Amount")).toLongLong()).toCurrencyText()};
    });
    connect(&splits(), &Table::afterPost, this, [this] {
        if (entering_)
            savedSplit_ = typedSplit_;
    });
    // The gifts are read again in the middle of a save (its total follows): the entry ends after it.
    connect(&gifts(), &Table::rowsReset, this, [this] {
        if (enteredGiftLeft())
            QTimer::singleShot(0, this, &TEnterContribsForm::endLeftEntry);
    });
    // The list's figures follow the giver and every change of a gift or a split, here or (a gift
    // read again as the cursor arrives on it) at another desk.
    for (auto signal : {&Table::rowsReset, &Table::afterPost, &Table::afterDelete})
        connect(&gifts(), signal, this, &TEnterContribsForm::readSplitSums);
    connect(&gifts(), &Table::rowChanged, this, &TEnterContribsForm::readSplitSums);
    for (auto signal : {&Table::afterPost, &Table::afterDelete})
        connect(&splits(), signal, this, &TEnterContribsForm::readSplitSums);
    connect(&Individuals(), &Table::afterScroll, this, &TEnterContribsForm::showGiver);
    connect(&families(), &Table::afterScroll, this, &TEnterContribsForm::showGiver);
}

} // namespace qel::contributions

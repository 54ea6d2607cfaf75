// The entry of one gift in the contribution entry window: starting or opening it, its boxes and
// splits as they are left, and saving or aborting it.
#include "contributions/entry/TEnterContribsForm.h"

#include "contributions/entry/SplitsGrid.h"
#include "contributions/giving/CheckNumberRules.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/CurrentRowText.h"
#include "platform/db/Error.h"
#include "platform/db/Permissions.h"
#include "platform/db/Select.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/OpenEditor.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace qel::contributions {

using namespace qel::core;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::prompts;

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
    // A giver deleted at another workstation since the list was read is said now, not at the
    // gift's first save, and no gift begins.
    if (!widgets::ChosenOnFile(*NameSearch))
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

// Only what the user typed carries to the next gift: the boxes also show the giver's last gift
// again after an abort, and an old gift opened to correct it, whose deposit and date are no
// session's.
void TEnterContribsForm::DepositEditExit()
{
    if (!DepositEdit->isModified())
        return;
    DepositEdit->setModified(false);
    const QString deposit = DepositEdit->text().left(15);
    if (deposit != Program().SessionID.str())
        Program().SessionID = deposit;
}

void TEnterContribsForm::ConDateEditExit()
{
    if (ConDateEdit->holdsUntakenText() && !ConDateEdit->commit())
        return;
    const QDate date = ConDateEdit->date();
    if (!typedDate_ || *typedDate_ != date)
        return;
    typedDate_.reset();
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
            if (entering_)
                CheckNumEdit->setFocus();
            return;
        }
        ConGrid->AppendSplit();
        return;
    }
    const QModelIndex at = ConGrid->currentIndex();
    if (at.isValid() && ConGrid->fieldOfColumn(at.column()) == QLatin1String("Account")
        && qel::db::currentRowText(splits(), "Account").isEmpty())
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
    return storing([&] { split.post(); });
}

bool TEnterContribsForm::dropBlankSplit()
{
    Table& split = splits();
    if (split.state() != DatasetState::Insert || !qel::db::currentRowText(split, "Account").isEmpty()
        || !split.fieldByName(QStringLiteral("Amount")).asCurrency().isZero())
        return false;
    split.cancel();
    return true;
}

bool TEnterContribsForm::postGift()
{
    giftRefused_ = !storing([] { gifts().post(); });
    return !giftRefused_;
}

bool TEnterContribsForm::storing(const std::function<void()>& write)
{
    // A giver deleted at another workstation meanwhile: nothing more is stored for them (what was
    // saved stays, as a deleted giver's gifts do; a correction of the gift typed here is given
    // up), the entry ends, and the next Enter starts no gift for whoever took their place in the
    // list.
    return widgets::StoreForChosen(*NameSearch, write, {&gifts(), [this] {
                              qel::ui::runShowingErrors(Caption, [this] { leaveEntry(); });
                              endEntry();
                          }});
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
    // The gifts shown are those of the giver the list chose; with none chosen they are no one's.
    if (NameSearch->MatchesNobody() || !gifts().hasRecord() || gifts().state() == DatasetState::Insert)
        return false;
    if (!widgets::ChosenOnFile(*NameSearch))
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
    savedSplit_.reset();
    enteredGift_ = newGift ? QVariant() : gifts().value(schema::ConIdField);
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
    // What is being typed is given up, not stored: the question shows the gift as stored, and No
    // leaves it so.
    qel::ui::discardOpenEditor(*ConGrid);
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
    enteredGift_.clear();
    AbortButton->setEnabled(false);
    setFindersEnabled(true);
    if (EntryNotebook->currentIndex() == EnvelopePage) {
        EnvEntryEdit->setFocus();
        EnvEntryEdit->selectAll();
    } else {
        // The giver stays: the gift just saved shows in the list.
        NameSearch->ChooseCursorRow();
        NameSearch->FocusSearch();
    }
}

bool TEnterContribsForm::enteredGiftLeft() const
{
    if (!entering_ || enteredGift_.isNull() || gifts().state() == DatasetState::Insert)
        return false;
    return !gifts().hasRecord() || gifts().value(schema::ConIdField).toLongLong() != enteredGift_.toLongLong();
}

void TEnterContribsForm::endLeftEntry()
{
    if (!enteredGiftLeft())
        return;
    const QString gift = enteredGift_.toString();
    const auto saved = savedSplit_;
    splits().cancel(); // a split begun on it is no one's
    endEntry();
    // What was saved of the gift in this entry went with it, where it is still on file.
    bool kept = false;
    if (saved)
        guarded([&] {
            kept = qel::db::Select(Program().DM->QELDatabase(), QStringLiteral("ContribRecords"))
                       .column(schema::ConIdField)
                       .where(qel::db::Filter::where(schema::ConIdField, qel::db::Op::Equal, gift.toLongLong()))
                       .exec()
                       .next();
        });
    prompts().warning(Caption, kept ? GiftLeftKeptMessage.arg(gift, saved->first, saved->second) : GiftLeftMessage.arg(gift));
}

bool TEnterContribsForm::mayStoreGifts()
{
    const qel::db::Connection& connection = gifts().connection();
    return qel::db::MayWrite(connection, gifts().definition().name)
        && qel::db::MayWrite(connection, splits().definition().name);
}

void TEnterContribsForm::setFindersEnabled(bool enabled)
{
    EntryNotebook->setEnabled(enabled);
    SearchEdit->setEnabled(enabled);
    NamesList->setEnabled(enabled);
    EnterNewButton->setEnabled(enabled && mayStoreGifts());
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

} // namespace qel::contributions

#include "members/householdpages/FamilyPages.h"

#include "core/data/TDM.h"
#include "core/rules/RowRepeats.h"
#include "core/rules/RuleMessages.h"
#include "core/schema/CommonNames.h"
#include "members/family/ChosenHousehold.h"
#include "members/family/MemberTabs.h"
#include "members/householdpages/HouseholdEntryRules.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QTabBar>

#include <algorithm>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::DatasetState;
using qel::db::Table;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::MessageKind;
using qel::ui::prompts;
using qel::ui::Stake;
using schema::FamilyIdField;
using schema::IndivIdField;

FamilyPages::FamilyPages(QWidget* window, FamilyPageBoxes& boxes) : QObject(window), boxes_(boxes)
{
    KeepSavedMembers(this, *Program().DM->tbIndivInfo, addedMembers_);
    // Once the action that found the row gone has ended (its refusal names the one it was).
    for (Table* shown : {Program().DM->tbFamilyInfo, Program().DM->tbIndivInfo})
        connect(shown, &Table::rowGone, this, [this, shown] {
            QMetaObject::invokeMethod(
                this,
                [this, table = QPointer<Table>(shown)] {
                    if (table && table->isOpen() && table->isEditing())
                        qel::ui::runShowingErrors(parts_.caption, [&] { table->cancel(); });
                    showHouseholdAsStored();
                },
                Qt::QueuedConnection);
        });
    // Once whatever read them again has settled (a household that moved rebuilds its own tabs).
    connect(Program().DM->tbIndivInfo, &Table::rowsReset, this, [this] {
        QMetaObject::invokeMethod(this, &FamilyPages::followStoredMembers, Qt::QueuedConnection);
    });
    // A new member's first save gives its tab the member's number.
    connect(Program().DM->tbIndivInfo, &Table::afterPost, this, [this] {
        if (!newMemberUnsaved_)
            return;
        newMemberUnsaved_ = false;
        const Table& person = *Program().DM->tbIndivInfo;
        if (const qsizetype tab = memberIds_.indexOf(0); tab >= 0)
            memberIds_[tab] = qint32(person.value(IndivIdField).toLongLong());
    });
    connect(Program().DM->tbIndivInfo, &Table::afterCancel, this, [this] { newMemberUnsaved_ = false; });
}

void FamilyPages::followStoredMembers()
{
    const Table& person = *Program().DM->tbIndivInfo;
    if (rebuilding_ || !person.isOpen() || person.isEditing() || !person.hasRecord())
        return;
    const qint32 shown = qint32(person.value(IndivIdField).toLongLong());
    const int tab = boxes_.NamePages->currentIndex();
    if (tab >= 0 && tab < memberIds_.size() && memberIds_.at(tab) == shown)
        return;
    rebuildMembers(std::nullopt, shown);
}

QHBoxLayout* FamilyPages::buildTabRow(QWidget* parent)
{
    boxes_.NamePages = new QTabBar(parent);
    boxes_.NamePages->setObjectName(QStringLiteral("NamePages"));
    boxes_.NamePages->setExpanding(false);
    boxes_.AddLabel = new QLabel(QStringLiteral("Click Add New Family Member button to add family  members!"), parent);
    boxes_.AddLabel->setObjectName(QStringLiteral("AddLabel"));
    boxes_.AddLabel->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    boxes_.AddLabel->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(boxes_.NamePages, 1);
    row->addWidget(boxes_.AddLabel);
    connect(boxes_.NamePages, &QTabBar::currentChanged, this, &FamilyPages::namePagesChange);
    return row;
}

bool FamilyPages::HasFamilyId(const Table& family)
{
    const QVariant id = ShownValue(family, FamilyIdField);
    return !id.isNull() && id.toLongLong() != 0;
}

void FamilyPages::LinkPeopleToFamily()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    person.setIndexName(QStringLiteral("Family ID Rank Order"));
    const auto link = person.masterLink();
    if (!link || link->master != &family)
        person.setMasterLink(family, FamilyIdField);
}

bool FamilyPages::postIfEditing(Table& table, bool insertsToo) const
{
    return PostIfEditing(table, insertsToo, parts_.caption);
}

bool FamilyPages::postPending() const
{
    return (!parts_.personDetail || postIfEditing(*parts_.personDetail, true))
        && postIfEditing(*Program().DM->tbIndivInfo, false) && postIfEditing(*Program().DM->tbFamilyInfo, false);
}

// ---- member tabs -------------------------------------------------------------------------------

void FamilyPages::rebuildMembers(std::optional<int> position, std::optional<qint32> indivId)
{
    {
        const QScopedValueRollback<bool> guard(rebuilding_, true);
        QList<MemberTab> tabs;
        while (boxes_.NamePages->count() > 0)
            boxes_.NamePages->removeTab(0);
        memberIds_.clear();
        const auto read = [&] {
            Table& person = *Program().DM->tbIndivInfo;
            const int count = person.isOpen() ? person.recordCount() : 0;
            if (count == 0) {
                boxes_.NamePages->setEnabled(false);
                boxes_.AddLabel->show();
                return;
            }
            boxes_.NamePages->setEnabled(true);
            boxes_.AddLabel->hide();
            // Read from the rows themselves: the cursor stays where it is until a member is chosen.
            if (HasFamilyId(*Program().DM->tbFamilyInfo))
                tabs = ReadMemberTabs(person);
            for (const MemberTab& member : std::as_const(tabs)) {
                boxes_.NamePages->addTab(member.goesBy);
                memberIds_ << member.indivId;
            }
            // A rank past the members shows the first one, as the person page does.
            if (const int tab = MemberTabToShow(tabs, position, indivId); tab >= 0) {
                boxes_.NamePages->setCurrentIndex(tab);
                locateMember(tab);
            }
        };
        // A failure is said; the tabs then hold what was read.
        qel::ui::runShowingErrors(parts_.caption, read);
        Program().NextFamilyRank = NextRankAfter(tabs);
    }
    if (parts_.memberShown)
        parts_.memberShown();
    boxes_.FamilyNameEdit->setFocus();
    boxes_.FamilyNameEdit->deselect();
    boxes_.FamilyNameEdit->end(false);
}

void FamilyPages::followMemberTabs()
{
    // A household without members has no person to type into: what was typed would be stored as a
    // person no tab shows.
    const bool on = boxes_.NamePages->isEnabledTo(static_cast<QWidget*>(parent()));
    for (QWidget* page : std::as_const(parts_.personPages))
        page->setEnabled(on);
}

void FamilyPages::locateMember(int tabIndex)
{
    Table& person = *Program().DM->tbIndivInfo;
    if (person.hasRecord() && person.value(IndivIdField).toLongLong() == memberIds_.at(tabIndex) && !person.isEditing())
        return;
    person.locateShown(IndivIdField, memberIds_.at(tabIndex));
}

void FamilyPages::namePagesChange(int tabIndex)
{
    if (rebuilding_ || tabIndex < 0 || tabIndex >= memberIds_.size())
        return;
    const qint32 chosen = memberIds_.at(tabIndex);
    switch (leaveMember()) {
    case Leaving::Stay: {
        const QScopedValueRollback<bool> guard(rebuilding_, true);
        if (const qsizetype back = memberIds_.indexOf(qint32(ShownValue(*Program().DM->tbIndivInfo, IndivIdField).toLongLong()));
            back >= 0)
            boxes_.NamePages->setCurrentIndex(int(back));
        return;
    }
    case Leaving::Discarded:
        rebuildMembers(std::nullopt, chosen);
        return;
    case Leaving::Go:
        break;
    }
    if (memberMovedAway(chosen))
        return;
    if (!qel::ui::runShowingErrors(parts_.caption, [&] { locateMember(tabIndex); })) {
        // The shown person's changes were refused: stay on that person's tab.
        const QVariant shown = ShownValue(*Program().DM->tbIndivInfo, IndivIdField);
        const QScopedValueRollback<bool> guard(rebuilding_, true);
        if (const qsizetype back = memberIds_.indexOf(qint32(shown.toLongLong())); back >= 0)
            boxes_.NamePages->setCurrentIndex(int(back));
    } else {
        // The household as stored now: a member moved to another household (or added to this one)
        // at another desk changes the tabs.
        Table& person = *Program().DM->tbIndivInfo;
        QList<qint32> stored;
        const bool read = qel::ui::runShowingErrors(parts_.caption, [&] {
            person.refresh();
            for (const MemberTab& member : ReadMemberTabs(person))
                stored << member.indivId;
        });
        if (read && stored != memberIds_ && person.hasRecord()) {
            rebuildMembers(std::nullopt, qint32(person.value(IndivIdField).toLongLong()));
            return;
        }
    }
    if (parts_.memberShown)
        parts_.memberShown();
}

void FamilyPages::showFirstHousehold()
{
    const Table& family = *Program().DM->tbFamilyInfo;
    if (!family.isOpen() || family.isEmpty()) {
        boxes_.AddLabel->show();
        boxes_.NamePages->setEnabled(false);
    }
    rebuildMembers(1, std::nullopt);
}

void FamilyPages::showHouseholdAsStored()
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    if (!family.isOpen())
        return;
    const QVariant shownFamily = ShownValue(family, FamilyIdField);
    const int position = std::max(boxes_.NamePages->currentIndex() + 1, 1);
    qel::ui::runShowingErrors(parts_.caption, [&] { ReadHouseholdsAgain(family, person); });
    // Another household in its place has had its tabs built by the family's own move.
    if (ShownValue(family, FamilyIdField) == shownFamily)
        rebuildMembers(position, std::nullopt);
}

bool FamilyPages::memberMovedAway(qint32 indivId)
{
    const Table& family = *Program().DM->tbFamilyInfo;
    if (!family.isOpen() || indivId == 0)
        return false;
    const QVariant shownFamily = ShownValue(family, FamilyIdField);
    std::optional<QString> moved;
    qel::ui::runShowingErrors(parts_.caption, [&] {
        qel::db::Select stored(family.connection(), schema::PersonTable);
        stored.column(FamilyIdField).where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, indivId));
        QSqlQuery row = stored.exec();
        // Not on file at all: said as deleted where the tab's row is found gone.
        if (row.next() && row.value(FamilyIdField).toLongLong() != shownFamily.toLongLong())
            moved = PersonOnFileName(family.connection(), indivId);
    });
    if (!moved)
        return false;
    showHouseholdAsStored();
    prompts().information(parts_.caption, MovedToAnotherHouseholdMessage(*moved));
    return true;
}

bool FamilyPages::memberStillShown(qint32 indivId)
{
    Table& person = *Program().DM->tbIndivInfo;
    bool there = false;
    qel::ui::runShowingErrors(parts_.caption, [&] {
        there = person.isOpen() && person.hasRecord() && person.value(IndivIdField).toLongLong() == indivId
             && person.refreshRow();
    });
    if (!there)
        showHouseholdAsStored();
    return there;
}

void FamilyPages::setTabCaption(const QString& caption)
{
    const int tab = boxes_.NamePages->currentIndex();
    if (tab >= 0 && boxes_.NamePages->tabText(tab) != caption) {
        boxes_.NamePages->setTabText(tab, caption);
        boxes_.NamePages->update();
    }
}

// ---- adding and giving up a member -------------------------------------------------------------

bool FamilyPages::householdToAddTo()
{
    if (leaveMember() == Leaving::Stay)
        return false;
    Table& family = *Program().DM->tbFamilyInfo;
    if (HasFamilyId(family))
        return true;
    // A new household gets its number by being saved; a blank name is refused there.
    if (!family.isEditing())
        return false;
    family.post();
    return true;
}

void FamilyPages::appendPerson()
{
    Program().DM->tbIndivInfo->append();
    if (!boxes_.TitleEdit->currentText().isEmpty())
        boxes_.TitleEdit->setEditText(QString());
}

void FamilyPages::showAddedMember(bool enableTabs)
{
    const Table& person = *Program().DM->tbIndivInfo;
    memberIds_ << qint32(person.value(IndivIdField).toLongLong());
    // Not yet written (its number comes with its first save), or written already without a name.
    newMemberUnsaved_ = person.state() == DatasetState::Insert;
    if (!newMemberUnsaved_)
        addedMembers_ << memberIds_.last();
    ++Program().NextFamilyRank;
    {
        const QScopedValueRollback<bool> guard(rebuilding_, true);
        if (enableTabs) {
            boxes_.NamePages->setEnabled(true);
            boxes_.AddLabel->hide();
        }
        boxes_.NamePages->addTab(QStringLiteral("New Family Member"));
        boxes_.NamePages->setCurrentIndex(boxes_.NamePages->count() - 1);
    }
    // Cancel gives the new member up again.
    boxes_.DBNavigator1->updateButtons();
    boxes_.TitleEdit->setFocus();
}

bool FamilyPages::unsavedNewMember() const
{
    return newMemberUnsaved_ && Program().DM->tbIndivInfo->state() == DatasetState::Insert;
}

void FamilyPages::cancelPerson()
{
    // Given up before its first save: no row was written, and its tab goes.
    const bool unsaved = unsavedNewMember();
    const auto before = GiveUpPersonChange(*Program().DM->tbIndivInfo, addedMembers_, memberIds_, parts_.removeAddedMember);
    if (unsaved)
        rebuildMembers(std::max<int>(1, int(memberIds_.size()) - 1), std::nullopt);
    else if (before)
        rebuildMembers(*before, std::nullopt);
    boxes_.DBNavigator1->updateButtons();
}

bool FamilyPages::namelessAddedMember() const
{
    const Table& person = *Program().DM->tbIndivInfo;
    if (!person.isOpen() || !person.hasRecord() || !HasNoName(person))
        return false;
    return unsavedNewMember() || addedMembers_.contains(qint32(person.value(IndivIdField).toLongLong()));
}

FamilyPages::Leaving FamilyPages::leaveMember()
{
    Table& person = *Program().DM->tbIndivInfo;
    if (unsavedNewMember()) {
        // Saved with its name as it is left; without one it is no member.
        if (!HasNoName(person))
            return postIfEditing(person, true) ? Leaving::Go : Leaving::Stay;
        if (prompts().confirm(parts_.caption, UnsavedNamelessMemberQuestion, Buttons::YesNo, MessageKind::Confirmation, 0,
                              Stake::Irreversible)
            == Answer::Yes) {
            cancelPerson();
            return Leaving::Discarded;
        }
        boxes_.FirstNameEdit->setFocus();
        return Leaving::Stay;
    }
    // A change typed since the member was added is saved by the move, with the question of its own.
    if (!namelessAddedMember() || person.isModified())
        return Leaving::Go;
    switch (prompts().confirm(parts_.caption, NamelessMemberQuestion, Buttons::YesNoCancel, MessageKind::Confirmation, 0,
                              Stake::Irreversible)) {
    case Answer::Yes:
        // The user's to keep, as it stands.
        addedMembers_.remove(qint32(person.value(IndivIdField).toLongLong()));
        boxes_.DBNavigator1->updateButtons();
        return Leaving::Go;
    case Answer::No: {
        const qint32 member = qint32(person.value(IndivIdField).toLongLong());
        cancelPerson();
        // A member that got list rows meanwhile keeps them and stays.
        return addedMembers_.contains(member) ? Leaving::Stay : Leaving::Discarded;
    }
    default:
        boxes_.FirstNameEdit->setFocus();
        return Leaving::Stay;
    }
}

// ---- finders and the family navigator ----------------------------------------------------------

template <typename Choice>
std::optional<Choice> FamilyPages::lookUp(const std::function<std::optional<Choice>()>& lookup)
{
    if (!lookup || leaveMember() == Leaving::Stay || !postPending())
        return std::nullopt;
    const std::optional<Choice> chosen = lookup();
    Program().ActiveModule = parts_.module;
    return chosen;
}

void FamilyPages::findFamily()
{
    const std::optional<qint32> chosen = lookUp(parts_.links->FindFamily);
    if (!chosen)
        return;
    // Not there (deleted at another workstation meanwhile): the user is told and the window
    // stays on the household it showed.
    ShowChosenHousehold(*Program().DM->tbFamilyInfo, *chosen, parts_.caption);
}

void FamilyPages::findIndividual()
{
    const std::optional<IndividualLookupResult> chosen = lookUp(parts_.links->FindIndividual);
    if (!chosen)
        return;
    // Not found (a household moved away): the window stays on the family and member it showed.
    if (!LocateChosenHousehold(*Program().DM->tbFamilyInfo, *Program().DM->tbIndivInfo, *chosen, parts_.caption))
        return;
    // By the person's number: ranks have gaps once members were deleted or moved away.
    rebuildMembers(std::nullopt, chosen->IndivID);
}

bool FamilyPages::familyNavBarBeforeAction(RecordNavigator::Button button,
                                           const std::function<void(const Table& family)>& removeHousehold)
{
    Table& family = *Program().DM->tbFamilyInfo;
    Table& person = *Program().DM->tbIndivInfo;
    const bool moves = button == RecordNavigator::nbFirst || button == RecordNavigator::nbPrior
                    || button == RecordNavigator::nbNext || button == RecordNavigator::nbLast
                    || button == RecordNavigator::nbInsert;
    if (moves && leaveMember() == Leaving::Stay)
        return false;
    if (button == RecordNavigator::nbInsert) {
        boxes_.AddLabel->show();
        boxes_.NamePages->setEnabled(false);
        return true;
    }
    if (button != RecordNavigator::nbDelete)
        return true;

    if (person.recordCount() > 0) {
        // The window works on the stored rows: pending changes go in first.
        if (removeHousehold && (!parts_.personDetail || postIfEditing(*parts_.personDetail, true))
            && postIfEditing(person, true) && HasFamilyId(family)) {
            removeHousehold(family);
            Program().ActiveModule = parts_.module;
            // Re-read under the window's module code, so that the family rules follow a household
            // that went to the family that now stands in its place.
            qel::ui::runShowingErrors(parts_.caption, [&] {
                family.refresh();
                person.close();
                person.open();
                if (parts_.personDetail)
                    parts_.personDetail->refresh();
            });
        }
    } else if (prompts().askIrreversible(parts_.caption, QStringLiteral("Delete this family record?"))) {
        qel::ui::runShowingErrors(parts_.caption, [&] { family.deleteRecord(); });
    }
    if (person.recordCount() > 0) {
        boxes_.AddLabel->hide();
        boxes_.NamePages->setEnabled(true);
    }
    rebuildMembers(1, std::nullopt);
    boxes_.FindFamilyButton->setFocus();
    return false;
}

} // namespace qel::members

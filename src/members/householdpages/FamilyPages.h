#pragma once

// The household pages the two household windows share (the records window and the interest file),
// on the data module's family and individuals tables: the member tabs and the person each shows, a
// tab change refused while the shown person's changes are refused, a member added or given up,
// the rules of the boxes both pages have (phones, title, names, pick-list and history boxes), the
// finders and the delete of the family navigator, and the doors to the satellite windows both
// open. The holder builds the boxes (FamilyPageBoxes) and gives what differs between the windows
// in FamilyPageParts.

#include "core/ModuleCode.h"
#include "members/family/RecordFieldRules.h"
#include "members/householdpages/FamilyPageBoxes.h"
#include "members/householdpages/RecordsWindowLinks.h"
#include "widgets/RecordNavigator.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QHBoxLayout;
class QKeyEvent;
class QPoint;
class QWidget;

namespace qel::db {
class Table;
}
namespace qel::ui {
class HistoryComboBox;
}

namespace qel::members {

// A phone box and the field it shows.
struct FamilyPhoneBox {
    QLineEdit* edit;
    qel::db::Table* table;
    QString field;
};

struct FamilyPageParts {
    // The holder's caption, over its messages.
    QString caption;
    // What ActiveModule returns to after a satellite window.
    qel::core::TModuleCode module = qel::core::amNamesEntry;
    // The holder's doors (its own member, read when used: a door may be linked later).
    const RecordsWindowLinks* links = nullptr;
    QList<FamilyPhoneBox> phones;
    QHash<QObject*, PickBox> pickBoxes;                                   // the combo and its line edit
    QHash<QObject*, QPair<qel::ui::HistoryComboBox*, QString>> historyBoxes; // double-click captions
    // A row of the person's own beside the individuals row (the prospect row), saved before it.
    qel::db::Table* personDetail = nullptr;
    // The holder's boxes of the person shown and of the person's own row: they take keys only while
    // the member tabs are on.
    QList<QWidget*> personPages;
    // The family's picture and comments open on a saved household only (one with a number).
    bool familyDoorsNeedNumber = false;
    // Refills the holder's drop-downs after a pick list was edited.
    std::function<void()> fillDropDowns;
    // The family-name box was left with another name than it had when entered.
    std::function<void(const QString& name)> familyNameChanged;
    // After the tabs were rebuilt or another tab showed its member.
    std::function<void()> memberShown;
    // Removes the rows of a member added in the window, left without a name: false keeps it.
    std::function<bool()> removeAddedMember;
};

class FamilyPages : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyPages)

public:
    FamilyPages(QWidget* window, FamilyPageBoxes& boxes);

    // The member tabs (NamePages) and, beside them, the hint that asks for a first member
    // (AddLabel): one row.
    QHBoxLayout* buildTabRow(QWidget* parent);
    // What differs between the windows; filled by the holder before the window first shows.
    FamilyPageParts& parts() { return parts_; }
    // The rules start watching the boxes of the parts, and the person pages follow the member tabs.
    void watchBoxes();

    // "Indiv ID Num" of the member on each tab, in tab order.
    const QList<qint32>& memberIds() const { return memberIds_; }
    // Rebuilds the tabs of the current household and shows the member with this "Indiv ID Num",
    // else the one at tab position `position` (1-based), else the first one.
    void rebuildMembers(std::optional<int> position, std::optional<qint32> indivId);
    // The tab bar moved to `tabIndex`: its member is shown, or the tab goes back when refused.
    void namePagesChange(int tabIndex);
    // The first household on opening: without one, no tab and the hint.
    void showFirstHousehold();
    // A member or the household shown was found deleted at another workstation (which the window
    // said where it found it): what was typed for the row that is gone is given up, and the tabs
    // show the household as stored, at the same tab position (the first member when the household
    // itself is gone).
    void showHouseholdAsStored();
    // After a window opened on the member shown (`indivId`) closed: when the member is no longer on
    // file (the window said so), the household as stored. False then.
    bool memberStillShown(qint32 indivId);
    // The member of a tab clicked is in another household as stored (moved at another desk since
    // the tabs were built): the household is shown as stored and the move is said; true then.
    bool memberMovedAway(qint32 indivId);

    // Adding a member: a new household is saved first (false when there is none to add to); the
    // person row is appended with an empty title box; once the holder has filled it (and saved it,
    // where its row is written at once), its tab is added and shown, the member the window's until
    // saved again. A member not yet written is written when it is left with a name, and left
    // without one (after the question) it goes, having written nothing.
    bool householdToAddTo();
    void appendPerson();
    void showAddedMember(bool enableTabs);
    // Gives up the person's pending change; a member added here and left without a name goes.
    void cancelPerson();
    // Before the window leaves the member shown (for another tab, household or member): a member
    // added here that still has neither name is kept as it is or discarded (its tabs then read
    // again), as the user answers. Stay when the user goes back to it.
    enum class Leaving { Go, Discarded, Stay };
    Leaving leaveMember();

    // The family and individual lookups, pending changes saved first.
    void findFamily();
    void findIndividual();
    // The family navigator's before-action; false when it did the work itself. `removeHousehold`,
    // when linked, is the window that deletes (or moves away) a household with members.
    bool familyNavBarBeforeAction(widgets::RecordNavigator::Button button,
                                  const std::function<void(const qel::db::Table& family)>& removeHousehold);

    // Closing the window (FamilyPagesClosing.cpp): the box being edited is left first (a date it
    // refuses keeps the window open); each change of the family and of the person shown is saved
    // (with its detail row) or given up as the user answers, Cancel (the default) keeping the
    // window open with the changes pending; a member added and left without a name goes. A refused save is told in the
    // refusal box. False when the window stays open.
    bool settleForClosing();

    // Posts a pending edit; false (after the user was told) when it was refused.
    bool postIfEditing(qel::db::Table& table, bool insertsToo) const;
    // The person's detail row, the person and the family, in that order.
    bool postPending() const;

    // The doors (FamilyPagesDoors.cpp). The person shown, with a pending change saved first; false
    // without a person or when the save was refused.
    bool personSaved() const;
    // A door on the person shown, saved first: false when it did not open.
    bool openOnPerson(const std::function<void(qint32 indivId)>& door) const;
    // The comments of the person shown, then read again; false when they did not open.
    bool openPersonComments();
    void openFamilyPicture() const;
    void openAttendance();
    // The member order window, then the tabs again from the first member.
    void reorderMembers();
    // The map of the residence address.
    void showResidenceMap() const;

    // The pick-list editor on one list, then the holder's drop-downs again.
    void editPickList(int listNumber);
    // The history-list editor on the box's entries.
    void updateHistory(qel::ui::HistoryComboBox* box, const QString& caption) const;
    // The family name a shown household brings counts as entered: only a change typed draws advice.
    void familyNameShown();

    // The people follow the family table: the members of the household shown, in rank order.
    static void LinkPeopleToFamily();
    // Refills a drop-down with `items`, keeping the record's text in the box.
    static void RefillDropDown(QComboBox* combo, const QStringList& items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The people were read again (a refresh, a re-read after a refused write) and the row they
    // stand on is not the member of the tab shown (that member is gone): the tabs are built again
    // from the rows, on the member the table stands on.
    void followStoredMembers();
    // A household with a number: a new one has none until it is saved.
    static bool HasFamilyId(const qel::db::Table& family);
    void locateMember(int tabIndex);
    // The person pages take keys as the member tabs do.
    void followMemberTabs();
    void setTabCaption(const QString& caption);
    // A lookup, pending changes saved first; the window's module code comes back after it.
    template <typename Choice>
    std::optional<Choice> lookUp(const std::function<std::optional<Choice>()>& lookup);
    bool familyShown() const;
    // The member shown is one this window added that nobody has saved since, with neither name.
    bool namelessAddedMember() const;
    // The member shown is one this window added whose row is not written yet.
    bool unsavedNewMember() const;
    // The comments of the family shown (a double click on them), then read again; false when they
    // did not open.
    bool openFamilyComments();
    bool openComments(qel::db::Table& row, const QString& idField, bool present,
                      const std::function<void(qint32)>& door);

    // Field rules (FamilyPagesFields.cpp).
    // The phone box that is this object; none for any other.
    const FamilyPhoneBox* phoneOf(const QObject* object) const;
    void phoneEnter(const FamilyPhoneBox& phone);
    void phoneExit(const FamilyPhoneBox& phone);
    bool phoneKey(const FamilyPhoneBox& phone, const QKeyEvent& key);
    // Text going into a phone box, typed (one key) or pasted (Ctrl+V, the menu, a middle click);
    // true when the rule took it over.
    bool phoneInsert(const FamilyPhoneBox& phone, const QString& text, bool pasted);
    void phoneContextMenu(const FamilyPhoneBox& phone, const QPoint& globalPos);
    void titleEnter();
    void titleExit();
    void firstNameExit();
    void familyNameEntered();
    void familyNameExit();
    void pickBoxEnter(QComboBox* box);
    void fixedListExit(QComboBox* box);
    void pickBoxDblClick(QComboBox* box);

    FamilyPageBoxes& boxes_;
    FamilyPageParts parts_;
    bool rebuilding_ = false;
    QList<qint32> memberIds_;
    QSet<qint32> addedMembers_; // the members this window added and nobody has saved since
    bool newMemberUnsaved_ = false; // the member added last is not written yet (its tab's number is 0)
    QString familyNameOnEntry_;       // the family name when the box was entered or the family shown
    std::optional<QString> familyNameTyped_; // and the name as the user's last key left it since
    QString pickBoxOnEntry_;          // the text of the pick box last entered,
    QVariant pickBoxPerson_;          // and the person it was entered on
    QPointer<QLineEdit> freshPrefix_; // the phone box that was given the area code on entering
};

} // namespace qel::members

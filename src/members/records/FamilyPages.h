#pragma once

// The household pages the two household windows share (the records window and the interest file),
// on the data module's family and individuals tables: the member tabs and the person each shows, a
// tab change refused while the shown person's changes are refused, a member added or given up,
// and the finders and the delete of the family navigator. The holder builds its own boxes and
// gives what differs between the windows in FamilyPageParts.

#include "core/Core.h"
#include "members/records/RecordsWindowLinks.h"
#include "widgets/RecordNavigator.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTabBar;
class QWidget;

namespace qel::db {
class Table;
}

struct FamilyPageParts {
    // The holder's caption, over its messages.
    QString caption;
    // What ActiveModule returns to after a satellite window.
    qel::core::TModuleCode module = qel::core::amNamesEntry;
    // The holder's doors (its own member, read when used: a door may be linked later).
    const RecordsWindowLinks* links = nullptr;
    QLineEdit* familyName = nullptr;
    QComboBox* title = nullptr;
    QPushButton* findFamily = nullptr;
    // A row of the person's own beside the individuals row (the prospect row), saved before it.
    qel::db::Table* personDetail = nullptr;
    // A failure while the tabs are read is shown; otherwise the tabs keep what was read unsaid.
    bool rebuildErrorsShown = false;
    // After the tabs were rebuilt or another tab showed its member.
    std::function<void()> memberShown;
    // Removes the rows of a member added in the window, left without a name: false keeps it.
    std::function<bool()> removeAddedMember;
};

class FamilyPages : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyPages)

public:
    explicit FamilyPages(QWidget* window);

    // The member tabs and, beside them, the hint that asks for a first member: one row.
    QHBoxLayout* buildTabRow(QWidget* parent);
    QTabBar* namePages() const { return namePages_; }
    QLabel* addLabel() const { return addLabel_; }
    // What differs between the windows; filled by the holder before the window first shows.
    FamilyPageParts& parts() { return parts_; }

    // "Indiv ID Num" of the member on each tab, in tab order.
    const QList<qint32>& memberIds() const { return memberIds_; }
    // Rebuilds the tabs of the current household and shows the member with this "Indiv ID Num",
    // else the one at tab position `position` (1-based), else the first one.
    void rebuildMembers(std::optional<int> position, std::optional<qint32> indivId);
    // The tab bar moved to `tabIndex`: its member is shown, or the tab goes back when refused.
    void namePagesChange(int tabIndex);
    // The first household on opening: without one, no tab and the hint.
    void showFirstHousehold();
    void setTabCaption(const QString& caption);

    // Adding a member: a new household is saved first (false when there is none to add to); the
    // person row is appended with an empty title box; once the holder has filled and saved it,
    // its tab is added and shown, the member the window's until saved again.
    bool householdToAddTo();
    void appendPerson();
    void showAddedMember(bool enableTabs);
    // Gives up the person's pending change; a member added here and left without a name goes.
    void cancelPerson();

    // The family and individual lookups, pending changes saved first.
    void findFamily();
    void findIndividual();
    // The family navigator's before-action; false when it did the work itself. `removeHousehold`,
    // when linked, is the window that deletes (or moves away) a household with members.
    bool familyNavBarBeforeAction(RecordNavigator::Button button,
                                  const std::function<void(const qel::db::Table& family)>& removeHousehold);

    // Posts a pending edit; false (after the user was told) when it was refused.
    bool postIfEditing(qel::db::Table& table, bool insertsToo) const;
    // The person's detail row, the person and the family, in that order.
    bool postPending() const;

    // A household with a number: a new one has none until it is saved.
    static bool HasFamilyId(const qel::db::Table& family);

private:
    void locateMember(int tabIndex);

    FamilyPageParts parts_;
    QTabBar* namePages_ = nullptr;
    QLabel* addLabel_ = nullptr;
    bool rebuilding_ = false;
    QList<qint32> memberIds_;
    QSet<qint32> addedMembers_; // the members this window added and nobody has saved since
};

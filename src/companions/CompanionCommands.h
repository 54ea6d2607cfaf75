#pragma once

// What the two companion main windows do alike: menus and help, the About box, the logout-timer
// dialog, the finders' moves of the family table, the member tabs and the clipboard block.

#include "companions/TLogoutTimerForm.h"
#include "members/family/MemberTabs.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QMenu;
class QTabBar;
class QWidget;
namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::companions {

class IdleLogoutTimer;

// A named item of a menu.
QAction* AddCompanionMenuItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut = {});

// Sets the help file `program` + ".chm" (or ".hlp" for the classic help kind) of SystemDir and the
// check marks of the two help-kind items.
void ApplyCompanionHelpKind(const QString& program, QAction* xp, QAction* classic);
// Stores the chosen help kind in the workstation's preferences; a failure is shown.
void ChooseCompanionHelpKind(int helpKind, const QString& caption);

void ShowCompanionAbout(QWidget* owner, const QString& title, const QStringList& lines);

// The logout-timer dialog, with the idle timer stopped while it is open and re-armed after.
void RunLogoutTimerDialog(IdleLogoutTimer& timer, TLogoutTimerForm::HelpTopics help, QWidget* owner);

// Moves `families` to the family the family finder chose; the name order is put back.
void ShowFinderFamily(qel::db::Table& families, qint32 familyId, const QString& nameOrder);
// Moves `families` to the family of the person the individual finder chose (LookupFamilyID);
// false, after saying that the person's household is missing, when it is not there. The family on
// screen then stays, and so do its tabs: another member must never stand in for the person.
bool ShowFinderPersonFamily(qel::db::Table& families, const QString& caption);

// Rebuilds `tabs` for the family on `families`' current row and positions `people` on the tab
// shown (see MemberTabToShow); a database error is said and leaves no tab, so that no person is
// shown for another.
QList<members::MemberTab> FillMemberTabs(QTabBar* tabs, qel::db::Table& families, qel::db::Table& people, int position,
                                std::optional<qint32> indivId);

// "Send name/address to clipboard" for the person `indivId`; `people` stands on the person again
// afterwards.
void SendNameAddressToClipboard(qel::db::Connection& connection, qel::db::Table& people, qint32 indivId,
                                QWidget* owner, const QString& caption);

} // namespace qel::companions

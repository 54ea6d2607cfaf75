#pragma once

// The two text files of the committee printouts: the sub-committee lists and the office roster.
// Each is built as text (lines end in CR LF) and written through ExportFile, which stores it in
// the ANSI code page.

#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
}

namespace qel::modules {

struct RosterChoices {
    bool invertNames = false;
    bool useFirstName = true; // else "Goes By"
    bool exOfficio = false;   // the standouts listed apart from the members
    bool emeritus = false;
    bool pastors = true;
};

// Every committee by title: its members with their phones, then leader, pastor and secretary.
QString SubCommitteesText(qel::db::Connection& connection, bool invertNames);
// The holders of each office of `offices`, in list order: leaders, assistants, members and the
// standouts.
QString OfficeRosterText(qel::db::Connection& connection, const QStringList& offices, const RosterChoices& choices);

// Whether a position is a leader's: a non-empty piece of "Co-LeaderCo-HeadCo-ChairCoordinatorCo-Teacher".
bool IsLeaderPosition(const QString& position);
bool IsAssistantPosition(const QString& position);

} // namespace qel::modules

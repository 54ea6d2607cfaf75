#pragma once

// The pattern of the windows that need the data of the set closed (backup, restore, automatic
// backup, configuration update): close the main tables, probe for sole use, disconnect, do the work,
// reconnect, reopen the main tables.

#include "platform/db/Connection.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/TableLock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>


namespace qel::core {

class TDM;

// Opens the household table exclusively and closes it again (shared once more). False when another
// user holds it: another workstation has the set open.
bool ExclusiveAccessProbe(TDM& dm);

// Whether no other user has the set open now: the main tables are closed for the probe and opened
// again; nothing is kept.
bool NoOneElseConnected(TDM& dm);

// The programs of the other users who have the set open, as their sessions name them ("QEL2009 on
// desk-2"): a server's sessions, a local set's session files.
QStringList OtherUsersOfSet(TDM& dm);

// The sole use of the set, taken and kept: the household table's exclusive lock, which every other
// workstation needs shared to open the set. Kept past the closing of the main connection: a lock
// file for a local set; for a server set a session of its own, since a server ties its locks to
// the session that took them. The hold names this workstation and `doing` ("making a backup") to
// whoever finds the set held meanwhile (a start at another workstation says who, and what for).
// Nothing when another user has the set open.
struct SoleUseHold {
    std::unique_ptr<qel::db::Connection> session;  // the server session holding the lock; null for a local set
    std::unique_ptr<qel::db::SessionHold> named;   // a local set's session file naming the hold
    std::unique_ptr<qel::db::TableLock> lock;      // let go before its session ends
};
std::optional<SoleUseHold> HoldSoleUse(TDM& dm, const QString& doing);
// The same for the local set in `dataFolder` when no connection to it is open (a damaged set).
std::optional<SoleUseHold> HoldLocalSet(const QString& dataFolder, const QString& doing);

// The main connection closed for the length of a scope and opened again on the same database at its
// end (or earlier through Reconnect).
class DisconnectedSet {
public:
    explicit DisconnectedSet(TDM& dm);
    ~DisconnectedSet();
    DisconnectedSet(const DisconnectedSet&) = delete;
    DisconnectedSet& operator=(const DisconnectedSet&) = delete;

    // Opens the connection again; the reason when that fails. Does nothing the second time.
    std::optional<QString> Reconnect();
    // Leaves the connection closed at the end of the scope: the caller connects elsewhere.
    void StayDisconnected();

private:
    TDM& dm_;
    qel::db::OpenedOn openedOn_;
    bool reconnected_ = false;
};

// What RunWithSoleUse did.
enum class SoleUseResult {
    Ran,        // the work ran with the connection closed and the set is connected again
    InUse,      // another user has the set open: the work did not run
    NotReconnected,  // the work ran, but the set could not be connected again
    Elsewhere,  // the work ran and the connection is left closed for the caller to connect
};

// Where the connection goes once the work is done.
enum class ReconnectTo {
    SetInUse,   // the set in use before the work
    Elsewhere,  // nowhere here: the caller connects another set, or the program ends
};

// Work done with the set held; it may let go of the set before it ends (a backup, once it has
// copied the files), so that the other workstations wait no longer than they must.
using SoleUseWork = std::function<void(const std::function<void()>& letGo)>;

struct SoleUseSteps {
    // What the work is, for the others who find the set held ("making a backup").
    QString doing;
    SoleUseWork work;
    // Run while the main tables are still closed, once the set in use is connected again.
    std::function<void()> afterReconnect = {};
    // Asked after the work; the set in use when empty.
    std::function<ReconnectTo()> reconnectTo = {};
    // Sole use held through the work (a backup, a restore), or only checked at the start when the
    // work takes the sole use of sets on its own (the configuration update empties sets).
    bool keepSoleUse = true;
};

// CloseMainDataFiles; take sole use; disconnect, the work, reconnect as `reconnectTo` says, let go
// of the sole use, then `afterReconnect`; finally OpenMainDataFiles whenever the set in use is
// connected again. While the sole use is kept no other workstation can open the set.
SoleUseResult RunWithSoleUse(TDM& dm, const SoleUseSteps& steps);

} // namespace qel::core

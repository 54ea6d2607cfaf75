#pragma once

// The move that both reassigning windows make: count the giver's contributions, splits and
// pledges, refuse what cannot move, ask with the counts (and about the envelope number), move
// everything in one transaction and report it.

#include <QString>

#include <optional>

class QLabel;

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct GivingMove {
    std::optional<qint32> fromIndiv; // nothing: the gifts that name no giver
    QString fromName;      // as the messages name the person the data moves from
    qint32 toIndiv = -1;
    qint32 toFamily = -1;
    QString toName;
    bool withEnvelope = true; // the envelope number may go along (not for a person no longer on file)
};

// True when the data moved. `working` reads "Reassigning data..." while the data moves and is
// hidden again afterwards.
bool ReassignGiving(const QString& caption, qel::db::Connection& connection, const GivingMove& move, QLabel& working);

} // namespace qel::contributions

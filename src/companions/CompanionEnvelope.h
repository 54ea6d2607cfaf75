#pragma once

// The companion programs' single-envelope command: the shared envelope window in its envelope-only
// form for one person of the program's connection.

#include <QtGlobal>

class QWidget;
namespace qel::db {
class Connection;
}

namespace qel::companions {

// Help topics of the window in each program.
inline constexpr int LookupEnvelopeHelp = 7;
inline constexpr int FrontDeskEnvelopeHelp = 5;

// Shows the window for `indivId`; a person that is not in the set is an error message, never the
// first row's name and address.
void PrintCompanionEnvelope(qel::db::Connection& connection, qint32 indivId, QWidget* owner, int helpContext);

} // namespace qel::companions

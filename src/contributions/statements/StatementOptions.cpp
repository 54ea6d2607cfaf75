/*
 * Defines the shared pledge options and picked givers, all starting at zero, false or empty.
 */
#include "contributions/statements/StatementOptions.h"

namespace qel::contributions {

int PledgerMode = 0;
int NonPledgerAlternative = 0;
bool ShowNonPledgeGiving = false;
bool UnpaidBalanceWording = false;
QList<qint32> SelectedIndividualIDs;

} // namespace qel::contributions

#pragma once

// What the statement run reads besides the window: the four pledge options (kept for the whole
// run of the program, copied into and out of the saved record) and the hand-picked givers of a
// partial run.

#include <QList>

namespace qel::contributions {

// 0 print only the pledge statement, 1 print the alternative statement too.
extern int PledgerMode;
// For givers without a pledge: 0 no statement, 1 detail, 2 summary, 3 report period only,
// 4 year-to-date.
extern int NonPledgerAlternative;
extern bool ShowNonPledgeGiving;
// The pledge columns say "Unpaid" and "Balance" rather than "Amount" and "Remaining".
extern bool UnpaidBalanceWording;

// "Indiv ID Num" of each giver picked for a partial run, in the order picked (one giver may be
// picked twice); emptied when the picking starts and when the run takes them.
extern QList<qint32> SelectedIndividualIDs;

} // namespace qel::contributions

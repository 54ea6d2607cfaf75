#include "contributions/statements/StatementOptions.h"

int PledgerMode = 0;
int NonPledgerAlternative = 0;
bool ShowNonPledgeGiving = false;
bool UnpaidBalanceWording = false;
QList<qint32> SelectedIndividualIDs;

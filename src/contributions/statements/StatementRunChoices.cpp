#include "contributions/statements/StatementRunChoices.h"

QDate StatementRunChoices::firstGiftDate() const
{
    return statementType == 0 || statementType == 2 ? periodStart : priorStart;
}

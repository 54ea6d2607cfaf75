#include "contributions/statements/StatementRunChoices.h"

namespace qel::contributions {

QDate StatementRunChoices::firstGiftDate() const
{
    return statementType == 0 || statementType == 2 ? periodStart : priorStart;
}

} // namespace qel::contributions

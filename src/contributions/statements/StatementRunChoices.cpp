/*
 * Maps combo items and stored numbers to statement types and decides, per type, which start date a
 * run's gifts count from.
 */
#include "contributions/statements/StatementRunChoices.h"

#include "contributions/giving/ContribDates.h"

#include <algorithm>

namespace qel::contributions {

StatementType StatementTypeOfItem(int item)
{
    // Any int yields a listed type: -1 gives Detail and 12 gives Pledge5.
    return StatementType(std::clamp(item, int(StatementType::Detail), int(StatementType::Pledge5)));
}

bool IsPledgeStatement(StatementType type)
{
    // This relies on the pledge types being the last in the enum (5 to 9).
    return type >= StatementType::Pledge1;
}

StatementType PledgeStatement(int number)
{
    // Number 1 gives 5 and 5 gives 9; callers keep the number within 1 to 5.
    return StatementType(int(StatementType::Pledge1) + number - 1);
}

int PledgeStatementNumber(StatementType type)
{
    return int(type) - int(StatementType::Pledge1) + 1;
}

std::optional<StatementType> NonPledgerAlternativeOf(int stored)
{
    // Only 1 to 4 are accepted: 1 gives Detail and 4 gives YearToDate, while 0 and anything else
    // give none.
    if (stored < 1 || stored > 1 + int(StatementType::YearToDate))
        return std::nullopt;
    return StatementType(stored - 1);
}

namespace {

bool countsFromPriorStart(StatementType type)
{
    // Detail and ReportPeriodOnly count from the period start; every other type counts from the
    // prior period start.
    return type != StatementType::Detail && type != StatementType::ReportPeriodOnly;
}

} // namespace

QDate StatementRunChoices::firstGiftDate() const
{
    return countsFromPriorStart(statementType) ? priorStart : periodStart;
}

std::optional<QString> StatementRunChoices::priorStartRefusal() const
{
    // A type counting from the period start never refuses, whatever priorStart holds.
    if (!countsFromPriorStart(statementType))
        return std::nullopt;
    return PriorStartRefusal(priorStart, periodStart);
}

} // namespace qel::contributions

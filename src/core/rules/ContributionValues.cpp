/*
 * Defines one program-wide suggested pledge payment per interval.
 */
#include "core/rules/ContributionValues.h"

namespace qel::core {

qel::db::Currency PledgePaymentPerPeriod;

} // namespace qel::core

#pragma once

// Program-wide values of the contributions windows that the record rules set.

#include "platform/db/Currency.h"

namespace qel::core {

// The suggested payment per interval of the current pledge.
extern qel::db::Currency PledgePaymentPerPeriod;

} // namespace qel::core

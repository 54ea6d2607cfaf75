#pragma once

// Program-wide values of the contributions windows that the record rules set.

#include "platform/db/Currency.h"

// The suggested payment per interval of the current pledge.
extern qel::db::Currency PledgePaymentPerPeriod;

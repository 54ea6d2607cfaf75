#include "core/rules/ContributionValues.h"

qel::db::Currency PledgePaymentPerPeriod;

#pragma once

// The money an import takes: the gifts' totals, the splits' amounts and the pledges' amounts. A
// converted file whose amounts came over 10,000 times too large (the older engine's raw whole
// numbers copied as they were) would otherwise pass unnoticed: the question before the import warns
// when nearly every amount is whole and the gifts and splits average an implausible amount, and the
// closing message counts and adds up what was imported.

#include "maintenance/import/ValueCheck.h"

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

struct ImportedMoney {
    MoneyFigures gifts;
    MoneyFigures splits;
    MoneyFigures pledges;
};

// The gifts and splits averaging this or more, with at least this share of all amounts whole,
// look 10,000 times too large.
inline constexpr qel::db::Currency ImplausibleMeanGift = qel::db::Currency::fromUnits(10000);
inline constexpr qint64 MostlyWholePercent = 90;

// What the checked old data holds.
ImportedMoney MoneyChecked(const ValueCheck& check);
// What the set holds (after an import: what it took): its rows, and the sum of their amounts.
ImportedMoney MoneyStored(qel::db::Connection& connection);

// The warning the question adds; empty when the amounts look as they should.
QString ImplausibleMoneyWarning(const ImportedMoney& money);
// "Imported: 3 gifts ($250.00), 4 splits ($250.00) and 1 pledge ($520.00)."
QString ImportedMoneyText(const ImportedMoney& money);

} // namespace qel::maintenance

#pragma once

// A gift of earlier data whose "Total" is not the sum of its splits comes in as it was kept: the
// question before the import names such gifts, so that the treasurer knows which to look at, and
// nothing is left out for it.

#include "platform/db/Currency.h"

#include <QList>
#include <QString>

namespace qel::maintenance {

class OldDataSource;

struct DisagreeingGift {
    qint64 conId = 0;
    qel::db::Currency total;
    qel::db::Currency splits;
    qint64 splitCount = 0;
};

// The gifts of the old ContribRecords whose total is not the sum of their rows in ContribSplits,
// by "Con ID Num"; none when the source lacks either table.
QList<DisagreeingGift> GiftsDisagreeingWithSplits(const OldDataSource& source);

// The warning the question adds; empty when there is no such gift.
QString DisagreeingGiftsWarning(const QList<DisagreeingGift>& gifts);

} // namespace qel::maintenance

#pragma once

#include <QtGlobal>

namespace qel::members {

// What the individual lookup hands back after a choice.
struct IndividualLookupResult {
    qint32 IndivID = -1;
    qint32 FamilyID = -1;
    qint32 RankOrder = 0;
};

} // namespace qel::members

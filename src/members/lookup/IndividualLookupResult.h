#pragma once

#include <QtGlobal>

// What the individual lookup hands back after a choice.
struct IndividualLookupResult {
    qint32 IndivID = -1;
    qint32 FamilyID = -1;
    qint32 RankOrder = 0;
};

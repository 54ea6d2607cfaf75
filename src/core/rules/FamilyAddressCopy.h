#pragma once

// The texts of the current family as read when it became current, kept to tell whether a post
// changed the tracked address.

#include "platform/text/LimitedText.h"

namespace qel::db {
class Dataset;
class Table;
} // namespace qel::db

namespace qel::core {

struct tFamilyAddressCopy {
    qel::text::LimitedText<40> FamilyName;
    qel::text::LimitedText<40> Address1;
    qel::text::LimitedText<40> Address2;
    qel::text::LimitedText<20> City;
    qel::text::LimitedText<20> Country;
    qel::text::LimitedText<4> State;
    qel::text::LimitedText<10> Zip;
    qel::text::LimitedText<12> HomePhone;
};

// Whether a tracked value differs, exactly and with case: the residence address lines, city, state,
// ZIP and the home phone. The family name and the country are not compared.
bool TrackedAddressDiffers(const tFamilyAddressCopy& copy, const tFamilyAddressCopy& current);

// The tracked values of `family`'s current row. A home phone the user's group may not read is
// kept empty.
tFamilyAddressCopy ReadFamilyAddress(const qel::db::Dataset& family);

// Appends the former values `old` of family `familyId` to the address-change log `changes`
// (the AddressChanges table), dated today; opens and closes the table when it is closed.
void AppendAddressChange(qel::db::Table& changes, qint32 familyId, const tFamilyAddressCopy& old);

} // namespace qel::core

#pragma once

// The phone numbers the front-desk window shows. A user of "Front Desk Limited Access" may not
// read the stored numbers (the group's rights refuse them in the dataset layer); the window's
// tables carry a shown copy of each number instead, empty while the number is confidential, so
// that a confidential number never leaves the dataset layer for that group.

#include "core/schema/PhoneFields.h"

#include <QString>
#include <QVariant>

#include <array>

namespace qel::db {
class Table;
}

namespace qel::companions {

using qel::core::schema::FamilyPhoneFields;
using qel::core::schema::MemberPhoneFields;
using qel::core::schema::PhoneFieldNames;

// The number as a limited user sees it: nothing while it is confidential.
QString ShownPhone(const QVariant& number, const QVariant& confidential);

// The name of the calculated field that holds the shown copy of `number`.
QString ShownPhoneField(const char* number);

// Adds the shown copies of `phones` to `table` as calculated fields (before it opens).
template <std::size_t N>
void AddShownPhones(qel::db::Table& table, const std::array<PhoneFieldNames, N>& phones);

// The address-change log keeps the true former home phone, also when a limited user changes the
// address: the family table carries a copy of the stored number that only the program reads,
// never a box. The name of that calculated field, and its adding (after AddShownPhones).
QString AddressLogPhoneName();
void AddAddressLogPhone(qel::db::Table& families);

} // namespace qel::companions

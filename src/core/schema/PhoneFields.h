#pragma once

// The phone numbers of a household and of a person, each with its "Confidential" mark: the
// front desk and the printouts read the same pairs.

#include <array>

namespace qel::core::schema {

struct PhoneFieldNames {
    const char* number;
    const char* confidential;
};

inline constexpr std::array<PhoneFieldNames, 2> FamilyPhoneFields{{
    {"Home Phone", "Home Phone Confidential"},
    {"alt Home Phone", "alt Home Phone Confidential"},
}};

inline constexpr std::array<PhoneFieldNames, 5> MemberPhoneFields{{
    {"Work Phone", "Work Phone Confidential"},
    {"Fax", "Fax Confidential"},
    {"Cell", "Cell Confidential"},
    {"Pager", "Pager Confidential"},
    {"Other Phone", "Other Phone Confidential"},
}};

} // namespace qel::core::schema

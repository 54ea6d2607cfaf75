#pragma once

// Taking a person's phones into the four phone slots of a hot list entry: which slot each phone
// is proposed for, and what the chosen slots write.

#include <QString>

#include <array>
#include <optional>

namespace qel::members {

// The person's phones in the order the map phones dialog lists them.
enum class PersonPhone { Home, Work, Cell, Pager, Fax, Other };
inline constexpr int PersonPhoneCount = 6;

using PersonPhones = std::array<QString, PersonPhoneCount>;
// The slot of each phone: 0 none, 1 to 4 "Phone 1" to "Phone 4".
using PhoneSlots = std::array<int, PersonPhoneCount>;

// The type written with each phone: "Home", "Work", "Cell", "Pager", "Fax", and none for the other phone.
QString PhoneTypeOf(PersonPhone phone);

// The proposal: phones with a number take the next free slot in the order above (home, work,
// cell and pager any slot; fax and other phone only slots 1 to 3); the others none.
PhoneSlots ProposePhoneSlots(const PersonPhones& phones);

struct SlotValue {
    QString number;
    QString type;
};

// What each of the four slots receives, in the order above so that a later phone chosen for the
// same slot wins; nothing for a slot no phone was chosen for.
std::array<std::optional<SlotValue>, 4> MappedSlots(const PersonPhones& phones, const PhoneSlots& chosen);

} // namespace qel::members

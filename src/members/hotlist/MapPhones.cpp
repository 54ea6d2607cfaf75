/*
 * Maps a person's six phones onto the four numbered phone slots of a hot list entry.
 * ProposePhoneSlots makes the first proposal, the user may change it, and MappedSlots turns the
 * chosen slot of each phone into the number and type that each slot receives.
 */
#include "members/hotlist/MapPhones.h"

namespace qel::members {

QString PhoneTypeOf(PersonPhone phone)
{
    switch (phone) {
    case PersonPhone::Home:
        return QStringLiteral("Home");
    case PersonPhone::Work:
        return QStringLiteral("Work");
    case PersonPhone::Cell:
        return QStringLiteral("Cell");
    case PersonPhone::Pager:
        return QStringLiteral("Pager");
    case PersonPhone::Fax:
        return QStringLiteral("Fax");
    case PersonPhone::Other:
        return {};
    }
    return {};
}

PhoneSlots ProposePhoneSlots(const PersonPhones& phones)
{
    PhoneSlots proposal{};
    int next = 1;
    for (int phone = 0; phone < PersonPhoneCount; ++phone) {
        if (phones.at(size_t(phone)).trimmed().isEmpty())
            continue;
        // Home, work, cell and pager can take any slot, but fax and other only slots 1 to 3. With
        // home, work, cell and fax filled, fax meets next = 4 and gets 0.
        const bool anySlot = phone <= int(PersonPhone::Pager);
        if (next <= 4 && (anySlot || next <= 3))
            proposal.at(size_t(phone)) = next++;
    }
    return proposal;
}

std::array<std::optional<SlotValue>, 4> MappedSlots(const PersonPhones& phones, const PhoneSlots& chosen)
{
    std::array<std::optional<SlotValue>, 4> values;
    for (int phone = 0; phone < PersonPhoneCount; ++phone) {
        const int slot = chosen.at(size_t(phone));
        // Slot 0 and out-of-range values are skipped. Phones are visited in enum order, so home
        // and fax both on slot 2 leave slot 2 with the fax number and type "Fax".
        if (slot >= 1 && slot <= 4)
            values.at(size_t(slot - 1)) = SlotValue{phones.at(size_t(phone)), PhoneTypeOf(PersonPhone(phone))};
    }
    return values;
}

} // namespace qel::members

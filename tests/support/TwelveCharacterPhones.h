#pragma once

// The numbers typed into a 12-character phone field (the church's phone and fax, an event cast
// member's home and cell), as a secretary writes them: what each is stored as, and, for those that
// can never fit, what is left in the box when the first key past it is refused.

#include <utility>

namespace qel::test {

// Written any usual way, stored in the program's form.
inline constexpr std::pair<const char*, const char*> TwelveCharacterPhonesThatFit[] = {
    {"(217) 555-1234", "217-555-1234"}, {"1 (217) 555-1234", "217-555-1234"}, {"217.555.1234", "217-555-1234"},
    {"2175551234", "217-555-1234"},     {"555-1234", "555-1234"},
};

// Never to fit in 12: typed, what stays in the box, and what that is stored as if the user goes on
// (a domestic number in its form; a number abroad as typed, though ten digits are left of it).
struct OverrunPhone {
    const char* typed;
    const char* kept;
    const char* keptStored;
};
inline constexpr OverrunPhone TwelveCharacterPhonesThatOverrun[] = {
    {"+1 416 555 0199", "+1 416 555 0", "+1 416 555 0"},
    {"020 7946 0958", "020 7946 095", "020 7946 095"},
    {"217-555-1234 x12", "217-555-1234 ", "217-555-1234"},
};

} // namespace qel::test

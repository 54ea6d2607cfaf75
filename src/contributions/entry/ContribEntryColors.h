#pragma once

// The colours the contribution entry window paints the area being worked in, by the workstation's
// colour code (0 to 6).

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace qel::contributions {

struct tContribEntryColor {
    const char* MenuText;
    int Red, Green, Blue; // -1: the system's button-shadow colour; -2: nothing painted
};

inline constexpr std::array<tContribEntryColor, 7> ContribEntryColors = {{
    {"&Money green", 192, 220, 192},
    {"&Cream", 240, 202, 166},
    {"&Yellow", 255, 255, 0},
    {"&White", 255, 255, 255},
    {"&Silver", 192, 192, 192},
    {"&Dark gray", -1, 0, 0},
    {"&No color change", -2, 0, 0},
}};

// The colour of a code; nothing for "No color change" (and for a code out of range).
std::optional<QColor> ContribEntryColor(int code);

} // namespace qel::contributions

#pragma once

#include <QString>

#include <array>
#include <optional>

namespace qel::printing {

// The couple and title separators are stored as codes that differ from the order of their
// drop-downs; these tables translate between the two.
struct SeparatorItem {
    const char* text;
    int code;
};

// `NameSepCombo` in list order with the code each item is stored as.
inline constexpr std::array<SeparatorItem, 5> CoupleSeparatorItems{{
    {"John & Mary", 0},
    {"John (Mary)", 4},
    {"John, Mary", 2},
    {"John and Mary", 3},
    {"John/Mary", 1},
}};

// `TitleSepCombo` in list order; code 2 is not used.
inline constexpr std::array<SeparatorItem, 3> TitleSeparatorItems{{
    {"Mr. & Mrs.", 0},
    {"Mr./Mrs.", 1},
    {"Mr. and Mrs.", 3},
}};

// Code of a combo index, and the combo index of a stored code (none for an unknown one).
template <std::size_t N>
std::optional<int> separatorCode(const std::array<SeparatorItem, N>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return std::nullopt;
    return items[index].code;
}

template <std::size_t N>
std::optional<int> separatorIndex(const std::array<SeparatorItem, N>& items, int code)
{
    for (std::size_t i = 0; i < N; ++i)
        if (items[i].code == code)
            return static_cast<int>(i);
    return std::nullopt;
}

// The separator between two names or two titles as printed: " & ", "/", ", ", " and ", and for
// code 4 the second name goes in brackets ("John (Mary)"): `joinCouple` handles that case.
QString joinCouple(int coupleCode, const QString& first, const QString& second);
QString joinTitles(int titleCode, const QString& first, const QString& second);

} // namespace qel::printing

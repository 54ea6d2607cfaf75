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

// The separators a run prints, each carrying the code the record stores.
enum class CoupleSeparator { Ampersand = 0, Slash = 1, Comma = 2, And = 3, Brackets = 4 };
enum class TitleSeparator { Ampersand = 0, Slash = 1, And = 3 };

// The separator of a stored code; none for a code of no item (the titles' code 2 among them).
std::optional<CoupleSeparator> CoupleSeparatorOf(int code);
std::optional<TitleSeparator> TitleSeparatorOf(int code);

} // namespace qel::printing

#pragma once

// What choosing an output form on the "Print Interests" page does to the other controls, as data:
// the definition page shown, the couple box with its caption, "Address e-mail if available",
// "Include spouse", "Print totals" and "Print date", and the destination. "Unchanged" leaves a
// control as the earlier form left it.

#include "prospects/print/InterestFileSelection.h"

#include <array>

namespace qel::prospects {

enum class BoxRule { Unchanged, UntickedDisabled, UntickedEnabled, TickedEnabled };

struct InterestFormRule {
    int page;                   // of SetupNotebook
    BoxRule onePerCouple;
    const char* coupleCaption;  // nullptr: the caption stays
    bool addressEMailEnabled;
    BoxRule includeSpouse;
    BoxRule totalsAndDate;
    bool disk;                  // the form writes a file: destination "Disk"
};

inline constexpr std::array<InterestFormRule, InterestOutputFormCount> InterestFormRules{{
    {0, BoxRule::TickedEnabled, "One label per husband/wife", true, BoxRule::UntickedEnabled, BoxRule::UntickedDisabled, false},
    {1, BoxRule::TickedEnabled, "One envelope per husband/wife", true, BoxRule::UntickedEnabled, BoxRule::UntickedDisabled, false},
    {2, BoxRule::UntickedDisabled, nullptr, false, BoxRule::UntickedDisabled, BoxRule::UntickedDisabled, false},
    {3, BoxRule::UntickedDisabled, nullptr, false, BoxRule::Unchanged, BoxRule::Unchanged, false},
    {4, BoxRule::UntickedDisabled, nullptr, false, BoxRule::UntickedDisabled, BoxRule::UntickedDisabled, false},
    {5, BoxRule::TickedEnabled, "One listing per husband/wife", false, BoxRule::UntickedEnabled, BoxRule::TickedEnabled, false},
    {5, BoxRule::TickedEnabled, "One listing per husband/wife", false, BoxRule::UntickedEnabled, BoxRule::TickedEnabled, false},
    {6, BoxRule::UntickedDisabled, nullptr, false, BoxRule::Unchanged, BoxRule::Unchanged, false},
    {7, BoxRule::TickedEnabled, "One merge entry per husband/wife", false, BoxRule::UntickedEnabled, BoxRule::UntickedDisabled, true},
    {9, BoxRule::UntickedDisabled, nullptr, false, BoxRule::Unchanged, BoxRule::Unchanged, false},
}};

} // namespace qel::prospects

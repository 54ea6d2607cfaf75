#pragma once

#include "platform/ui/Prompts.h"

namespace qel::test {

// The answers to a "Save ...?" question asked as a window closes over something typed and not saved:
// Cancel leaves the window open with the typing, No closes it storing nothing, Yes closes it storing
// the one entry typed.
struct SaveQuestionCase {
    qel::ui::Answer answer;
    bool stillOpen;
    int saved;
};

inline constexpr SaveQuestionCase SaveQuestionCases[] = {
    {qel::ui::Answer::Cancel, true, 0},
    {qel::ui::Answer::No, false, 0},
    {qel::ui::Answer::Yes, false, 1},
};

} // namespace qel::test

/*
 * Maps a stored code to its separator only when some drop-down table item carries it, so title
 * code 2 and unknown codes yield none.
 */
#include "printing/params/PrintSeparators.h"

namespace qel::printing {

std::optional<CoupleSeparator> CoupleSeparatorOf(int code)
{
    if (!separatorIndex(CoupleSeparatorItems, code))
        return std::nullopt;
    return static_cast<CoupleSeparator>(code);
}

std::optional<TitleSeparator> TitleSeparatorOf(int code)
{
    if (!separatorIndex(TitleSeparatorItems, code))
        return std::nullopt;
    return static_cast<TitleSeparator>(code);
}

} // namespace qel::printing

/*
 * Maps a workstation colour code to a colour from the ContribEntryColors table, where sentinel red
 * values choose the palette's dark colour or no colour.
 */
#include "contributions/entry/ContribEntryColors.h"

#include <QPalette>

namespace qel::contributions {

std::optional<QColor> ContribEntryColor(int code)
{
    // Any code outside 0 to 6, for example 7 or -1, yields no colour.
    if (code < 0 || code >= int(ContribEntryColors.size()))
        return std::nullopt;
    const tContribEntryColor& c = ContribEntryColors[size_t(code)];
    if (c.Red == -2)
        return std::nullopt;
    if (c.Red == -1)
        return QPalette().color(QPalette::Dark);
    return QColor(c.Red, c.Green, c.Blue);
}

} // namespace qel::contributions

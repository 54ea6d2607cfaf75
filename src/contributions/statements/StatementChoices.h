#pragma once

// The fixed rules of the statements window's choices, as data.

#include "contributions/statements/StatementRunChoices.h"

#include <QString>

#include <array>

namespace qel::contributions {

inline constexpr std::array<const char*, 10> StatementTypeTexts = {
    "Detail statement",      "Summary statement",     "Report Period only statement",
    "Year-to-date statement", "All Donations Summary for Report Period",
    "Pledge statement #1",   "Pledge statement #2",   "Pledge statement #3",
    "Pledge statement #4",   "Pledge statement #5",
};

inline constexpr std::array<const char*, 3> EnvelopeTypeTexts = {"Standard envelope", "Single window envelope",
                                                                 "Double window envelope"};
inline constexpr std::array<const char*, 3> SortOrderTexts = {"Alphabetical", "Envelope Number", "Zip Code"};

// Where an envelope's window puts the page's top margin and the addressee block, in inches.
struct EnvelopePlacement {
    double topMargin;
    double nameAddressTop;
};
EnvelopePlacement PlacementOfEnvelope(StatementEnvelope envelopeType);
// The envelope of an item of the envelope-type combo; no item is the standard envelope.
StatementEnvelope EnvelopeOfItem(int item);

// What a statement type turns on in the window.
struct StatementTypeEffects {
    bool pledgeOptions;     // "&Pledge statement options"
    bool includeNonGivers;  // "Include non-givers this period"
    bool smallFont;         // the statement font goes to 10 points
};
StatementTypeEffects EffectsOfStatementType(StatementType statementType);
inline constexpr int PledgeStatementFontSize = 10;

// The message position of the record (0 before the figures, 1 after them, 2 none) and the item of
// the message menu that is checked for it ("&Don't use message" 0, "&Before financials" 1,
// "&After financials" 2); a position outside the list checks nothing.
int MessageMenuItemOf(int messagePosition);
int MessagePositionOfMenuItem(int item);

} // namespace qel::contributions

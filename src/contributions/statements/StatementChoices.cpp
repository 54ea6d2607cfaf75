/*
 * Maps the statements window's combo items and menu items to envelope placements, statement-type
 * effects and message positions, each through a fixed switch or table.
 */
#include "contributions/statements/StatementChoices.h"

namespace qel::contributions {

EnvelopePlacement PlacementOfEnvelope(StatementEnvelope envelopeType)
{
    switch (envelopeType) {
    // Only the two window envelopes move the top margin to 0.75; Standard and any other value fall
    // through to 0.5 and 2.55.
    case StatementEnvelope::SingleWindow: return {0.75, 2.475};
    case StatementEnvelope::DoubleWindow: return {0.75, 2.5};
    case StatementEnvelope::Standard: break;
    }
    return {0.5, 2.55};
}

StatementEnvelope EnvelopeOfItem(int item)
{
    // Items 1 and 2 map to the enum value of the same number; every other item, negatives
    // included, gives 0.
    return StatementEnvelope(item == 1 || item == 2 ? item : 0);
}

StatementTypeEffects EffectsOfStatementType(StatementType statementType)
{
    // The small-font flag is set for every type ordered after Pledge1, e.g. Pledge statement #2 to
    // #5 but not #1.
    return {IsPledgeStatement(statementType), statementType == StatementType::AllDonationsSummary,
            statementType > StatementType::Pledge1};
}

namespace {

// Menu item of each position, in position order.
constexpr std::array<int, 3> MenuItems = {1, 2, 0};

} // namespace

int MessageMenuItemOf(int messagePosition)
{
    // Position 0 checks item 1, position 1 checks item 2, and position 2 checks item 0; position 3
    // or -1 gives -1.
    return messagePosition >= 0 && messagePosition < int(MenuItems.size()) ? MenuItems[size_t(messagePosition)] : -1;
}

int MessagePositionOfMenuItem(int item)
{
    // The reverse lookup of MenuItems: item 2 gives position 1, and an item not in the table gives
    // -1.
    for (size_t position = 0; position < MenuItems.size(); ++position)
        if (MenuItems[position] == item)
            return int(position);
    return -1;
}

} // namespace qel::contributions

#include "contributions/state/ContributionsState.h"

namespace qel::contributions {

const QStringList ContributionsState::NoAccounts;

ContributionsState& Contributions()
{
    static ContributionsState state;
    return state;
}

} // namespace qel::contributions

/*
 * Holds the single program-wide ContributionsState and registers a reset that replaces it with a
 * default-constructed one.
 */
#include "contributions/state/ContributionsState.h"

#include "platform/text/ProcessState.h"

namespace qel::contributions {

const QStringList ContributionsState::NoAccounts;

ContributionsState& Contributions()
{
    static ContributionsState state;
    return state;
}

namespace {
const qel::text::ProcessState contributionsState("Contributions()", [] { Contributions() = ContributionsState{}; });
} // namespace

} // namespace qel::contributions

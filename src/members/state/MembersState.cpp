/*
 * Keeps the run's one MembersState and registers a reset to a default one.
 */
#include "members/state/MembersState.h"

#include "platform/text/ProcessState.h"

namespace qel::members {

MembersState& Members()
{
    static MembersState state;
    return state;
}

namespace {
const qel::text::ProcessState membersState("Members()", [] { Members() = MembersState{}; });
} // namespace

} // namespace qel::members

#include "members/state/MembersState.h"

namespace qel::members {

MembersState& Members()
{
    static MembersState state;
    return state;
}

} // namespace qel::members

#include "companions/CompanionsState.h"

namespace qel::companions {

CompanionsState& Companions()
{
    static CompanionsState state;
    return state;
}

} // namespace qel::companions

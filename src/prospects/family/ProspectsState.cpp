#include "prospects/family/ProspectsState.h"

namespace qel::prospects {

ProspectsState& Prospects()
{
    static ProspectsState state;
    return state;
}

} // namespace qel::prospects

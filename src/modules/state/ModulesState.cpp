#include "modules/state/ModulesState.h"

namespace qel::modules {

ModulesState& Modules()
{
    static ModulesState state;
    return state;
}

} // namespace qel::modules

/*
 * Keeps the one ModulesState in a function-local static and registers a reset that assigns it
 * fresh defaults.
 */
#include "modules/state/ModulesState.h"

#include "platform/text/ProcessState.h"

namespace qel::modules {

ModulesState& Modules()
{
    static ModulesState state;
    return state;
}

namespace {
const qel::text::ProcessState modulesState("Modules()", [] { Modules() = ModulesState{}; });
} // namespace

} // namespace qel::modules

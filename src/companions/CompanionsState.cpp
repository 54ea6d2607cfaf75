/*
 * Keeps one function-local CompanionsState and registers a reset that replaces it with default
 * values.
 */
#include "companions/CompanionsState.h"

#include "platform/text/ProcessState.h"

namespace qel::companions {

CompanionsState& Companions()
{
    static CompanionsState state;
    return state;
}

namespace {
const qel::text::ProcessState companionsState("Companions()", [] { Companions() = CompanionsState{}; });
} // namespace

} // namespace qel::companions

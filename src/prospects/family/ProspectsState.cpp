/*
 * Keeps one program-wide ProspectsState and registers a reset that replaces it with a fresh one.
 */
#include "prospects/family/ProspectsState.h"

#include "platform/text/ProcessState.h"

namespace qel::prospects {

ProspectsState& Prospects()
{
    static ProspectsState state;
    return state;
}

namespace {
const qel::text::ProcessState prospectsState("Prospects()", [] { Prospects() = ProspectsState{}; });
} // namespace

} // namespace qel::prospects

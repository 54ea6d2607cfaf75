/*
 * Keeps the one program-wide PrintingState, created on first use, and registers a reset that
 * replaces it with a fresh one.
 */
#include "printing/state/PrintingState.h"

#include "platform/text/ProcessState.h"

namespace qel::printing {

PrintingState& Printing()
{
    static PrintingState state;
    return state;
}

namespace {
const qel::text::ProcessState printingState("Printing()", [] { Printing() = PrintingState{}; });
} // namespace

} // namespace qel::printing

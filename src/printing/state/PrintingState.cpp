#include "printing/state/PrintingState.h"

namespace qel::printing {

PrintingState& Printing()
{
    static PrintingState state;
    return state;
}

} // namespace qel::printing

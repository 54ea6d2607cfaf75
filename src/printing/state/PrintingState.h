#pragma once

#include "printing/params/tPrintParms.h"

namespace qel::printing {

class TPrintNamesForm;

// The printing library's program-wide values, in one place; each case of a test program starts
// with a fresh one.
struct PrintingState {
    // The one print-parameters record of the program, from load to end.
    tPrintParms PrintParms;
    // The open print-names window, or null.
    TPrintNamesForm* PrintNamesForm = nullptr;
};

PrintingState& Printing();

} // namespace qel::printing

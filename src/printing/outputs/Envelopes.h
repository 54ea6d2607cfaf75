#pragma once

namespace qel::printing {

class PrintRunContext;

// "Envelopes": one envelope per name (or per couple) in the positions and fonts of the envelope
// layout, with the run's return address when chosen. With "Single Feed" each envelope is asked
// for first: Yes prints it, No passes the name over, Cancel ends the run.
void PrintEnvelopes(PrintRunContext& run);

} // namespace qel::printing

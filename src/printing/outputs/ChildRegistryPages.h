#pragma once

namespace qel::printing {

class PrintRunContext;

// "Child Registry Page": the child registry sheet of each selected person, one page each; a
// group that may not read comments gets the sheet with "Comments:" empty.
void PrintChildRegistryPage(PrintRunContext& run);

} // namespace qel::printing

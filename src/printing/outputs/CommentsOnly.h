#pragma once

namespace qel::printing {

class PrintRunContext;

// "Comments Only": the name of each person with comments, then the comments, however long,
// going on after a page break where the page ends.
void PrintCommentsOnly(PrintRunContext& run);

} // namespace qel::printing

#pragma once

namespace qel::printing {

class PrintRunContext;

// "Offices Reports": each name's address block with its offices beside it, or the rap sheet,
// one page per person with the picture, talents, activities and the current, past and wished-for
// offices.
void PrintOfficesNamePhone(PrintRunContext& run);
void PrintOfficesRapSheet(PrintRunContext& run);

} // namespace qel::printing

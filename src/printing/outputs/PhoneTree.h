#pragma once

namespace qel::printing {

class PrintRunContext;

// "Phone Tree": a comma-separated file of each selected name with its e-mail address and the
// household's home phone, for the callers of a phone tree.
void ExportPhoneTree(PrintRunContext& run);

} // namespace qel::printing

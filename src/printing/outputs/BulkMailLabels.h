#pragma once

namespace qel::printing {

class PrintRunContext;

// "Mailing Labels" with "Bulk mail preparation": the labels of laser or inkjet sheets in the order
// of a presorted bulk mailing, each bundle after a marker label that says how to bundle it.
void PrintBulkMailLabels(PrintRunContext& run);

// Before a bulk run: true to go on. When the ZIP-to-ADC table is the partial one shipped with the
// program, the user is told so (the file, how many prefixes it maps) and chooses.
bool BulkMailTableAccepted();

} // namespace qel::printing

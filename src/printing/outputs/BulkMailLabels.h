#pragma once

class PrintRunContext;

// "Mailing Labels" with "Bulk mail prepration": the labels of laser or inkjet sheets in the order
// of a presorted bulk mailing, each bundle after a marker label that says how to bundle it.
void PrintBulkMailLabels(PrintRunContext& run);

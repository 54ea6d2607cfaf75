#pragma once

#include <QString>

#include "platform/report/ReportDocument.h"

namespace qel::report {

// A plain-text listing of a recorded document, one line per page and per item: the page's paper
// and orientation, then each item's kind, position and size to 0.001 inch, font and text. Tests
// compare it with a checked-in reference, so it leaves out what depends on the installed fonts'
// metrics (text widths) and keeps what the printout decides (positions, fonts, texts).
QString dumpDocument(const ReportDocument& document);

} // namespace qel::report

#pragma once

// Printed bar codes as a scanner reads them: a page drawn at 300 dpi, read by the command-line
// decoder of the zbar-tools package (installed with the tools the tests are run with,
// scripts/install-deps.sh).

#include <QImage>
#include <QRectF>
#include <QString>

namespace qel::report {
class ReportDocument;
}

namespace qel::test {

inline constexpr double ScanDpi = 300;

bool DecoderInstalled();

// One page of a document as a white image of the page's size at ScanDpi.
QImage ScannedPage(const qel::report::ReportDocument& document, int page);

// What the decoder reads on `image`, or on the part of it that `inches` gives (left, top, width and
// height on the page): the text of the symbols found, one a line.
QString DecodedCodes(const QImage& image, const QRectF& inches = {});

} // namespace qel::test

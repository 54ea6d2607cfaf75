#pragma once

#include <QString>

#include <optional>

#include "platform/report/ReportDocument.h"

namespace qel::report {

enum class Symbology : quint8 {
    Code39,
    Code39Extended,
    Code93,
    Code128,
    Codabar,
    Interleaved2of5,
    Ean13,
    UpcA,
};

// How a bar code is drawn. For the two-width symbologies (Code 39, Codabar, Interleaved 2 of 5)
// every element is `narrowWidth` or `narrowWidth * wideFactor`; the others use multiples of
// `narrowWidth` and ignore the factor.
struct BarcodeStyle {
    Symbology symbology = Symbology::Code39;
    double narrowWidth = 0.012;  // inches
    double wideFactor = 3.0;
    double height = 0.25;        // inches
    bool readableText = false;
};

struct BarcodeEncoding {
    std::optional<BarcodeShape> shape;
    QString readableText;  // what a reader would print under the bars, e.g. "*0042*"
    QString error;         // why the data could not be encoded
};

// Encodes data through zint and turns the symbol's modules into bars of exact widths.
BarcodeEncoding encodeBarcode(const QString& data, const BarcodeStyle& style);

} // namespace qel::report

/*
 * Turns a text into bars measured in inches. zint encodes the data into a symbol whose modules are
 * bits, and the encoder walks the symbol's bottom row, turning each run of equal modules into one
 * element whose width comes from the style. Empty data, a symbol that cannot be created or a zint
 * error ends with only `error` set and no shape.
 */
#include "platform/report/BarcodeEncoder.h"

#include <zint.h>

#include <memory>

namespace qel::report {

namespace {

// Lets the unique_ptr free the symbol on every return path, the early error returns included.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Maps our symbology to zint's code; a value outside the enum falls back to Code 39.
int zintSymbology(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Code39Extended: return BARCODE_EXCODE39;
    case Symbology::Code93: return BARCODE_CODE93;
    case Symbology::Code128: return BARCODE_CODE128;
    case Symbology::Codabar: return BARCODE_CODABAR;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::UpcA: return BARCODE_UPCA;
    }
    return BARCODE_CODE39;
}

// In these symbologies a run's length only tells narrow from wide, so any run longer than one
// module becomes a wide element.
bool isTwoWidth(Symbology symbology)
{
    return symbology == Symbology::Code39 || symbology == Symbology::Code39Extended
        || symbology == Symbology::Codabar || symbology == Symbology::Interleaved2of5;
}

// Bit `column & 7` of byte `column >> 3` of the row; for example, column 11 is bit 3 of byte 1.
bool moduleIsSet(const zint_symbol& symbol, int row, int column)
{
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

} // namespace

BarcodeEncoding encodeBarcode(const QString& data, const BarcodeStyle& style)
{
    BarcodeEncoding result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("There is nothing to encode in the bar code.");
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("The bar code could not be prepared.");
        return result;
    }
    symbol->symbology = zintSymbology(style.symbology);
    symbol->show_hrt = style.readableText ? 1 : 0;
    const QByteArray bytes = data.toUtf8();
    // zint is given the UTF-8 bytes and their count, not the QString.
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<int>(bytes.size()));
    // Statuses below ZINT_ERROR do not stop the encoding; only error codes return without a shape.
    if (status >= ZINT_ERROR) {
        result.error = QStringLiteral("The bar code could not be made from \"%1\": %2")
                           .arg(data, QString::fromLatin1(symbol->errtxt));
        return result;
    }

    // Each run of set modules in the symbol's bottom row is one bar.
    const int row = symbol->rows - 1;
    const bool twoWidth = isTwoWidth(style.symbology);
    const double narrow = style.narrowWidth;
    const double wide = style.narrowWidth * style.wideFactor;
    BarcodeShape shape;
    shape.height = style.height;
    shape.data = data;
    double x = 0.0;
    int column = 0;
    while (column < symbol->width) {
        const bool bar = moduleIsSet(*symbol, row, column);
        int run = 0;
        while (column < symbol->width && moduleIsSet(*symbol, row, column) == bar) {
            ++run;
            ++column;
        }
        // With narrowWidth 0.012 and wideFactor 3, a Code 39 run of 2 or 3 modules is 0.036 and a
        // single module is 0.012. A Code 128 run of 4 is 4 × 0.012 = 0.048.
        const double width = twoWidth ? (run > 1 ? wide : narrow) : run * narrow;
        if (bar)
            shape.bars.push_back({x, width});
        // Spaces advance x as well, so each bar's x is its left edge and the final x is the
        // symbol's whole width.
        x += width;
    }
    shape.width = x;
    result.readableText = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    result.shape = std::move(shape);
    return result;
}

} // namespace qel::report

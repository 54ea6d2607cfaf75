/*
 * Prints a person's ID as a bar code and lays out one label with a name line above it.
 * DrawIdBarCodeLabel resets font, styles, line height and tabs, sets the stock's margins, limits
 * lines to the page width, prints the name, and then PrintIdBarCode draws from the cursor that the
 * name line left.
 */
#include "members/envelopes/IdBarCodeLabel.h"

#include "core/BarCodeIdText.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

namespace qel::members {

namespace {
constexpr int AttendanceIdDigits = 5;
}

void PrintIdBarCode(qel::report::ReportCanvas& canvas, qint64 indivId)
{
    qel::report::BarcodeStyle style;
    style.narrowWidth = 0.012;
    style.wideFactor = 3.0;
    style.height = 0.35;
    style.readableText = false;
    // The code starts 0.1 inch above the cursor's y, and the ID is padded to AttendanceIdDigits.
    canvas.printBarcode(canvas.x(), canvas.y() - 0.1, qel::core::BarCodeIdText(indivId, AttendanceIdDigits), style);
}

void DrawIdBarCodeLabel(qel::report::ReportCanvas& canvas, AddressLabelSize margins, const QString& nameLine,
                        qint64 indivId)
{
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.setBold(false);
    canvas.setItalic(false);
    canvas.setUnderline(false);
    canvas.useFontLineHeight();
    canvas.clearTabs();
    // Every value other than ThreeQuarterByTwo gets the larger stock's margins.
    const bool small = margins == AddressLabelSize::ThreeQuarterByTwo;
    canvas.setMargins(small ? 0.02 : 0, 0, small ? 0.3 : 0.4, 0);
    canvas.home();
    KeepLinesOnLabel(canvas, canvas.pageWidth());
    canvas.println(nameLine);
    PrintIdBarCode(canvas, indivId);
}

} // namespace qel::members

#pragma once

// Drawing envelopes and single address labels on the report canvas. The envelope layout tEnvDef
// places the return address and the delivery address; every envelope printout draws through here.

#include "core/settings/tEnvDef.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PrinterChoice.h"

#include <QStringList>

#include <array>
#include <optional>

namespace qel::core {
class tDymoInfo;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

using ReturnAddress = std::array<QString, 4>;

// The page of an envelope: the printer's sheet, turned as the layout says, with a #10 envelope fed
// on it at the layout's feed position (a PDF file takes the envelope's own page).
qel::report::PageSetup EnvelopePage(const qel::core::tEnvDef& layout);
// `sheet` with a #10 envelope fed on it at the layout's feed position.
qel::report::PageSetup WithEnvelopeFed(const qel::report::PageSetup& sheet, const qel::core::tEnvDef& layout);

// One envelope on the current page: the return address (when given) at the return position, its
// first line in the return name font and the others in the return address font, then the delivery
// lines in the delivery font at the delivery position.
void DrawEnvelope(qel::report::ReportCanvas& canvas, const qel::core::tEnvDef& layout,
                  const std::optional<ReturnAddress>& returnAddress, const QStringList& delivery);

// The return address alone at the return position: its first line in the return name font, the
// others in the return address font (blank envelopes of the church's stationery).
void DrawReturnAddress(qel::report::ReportCanvas& canvas, const qel::core::tEnvDef& layout,
                       const ReturnAddress& returnAddress);

// The test envelope of the layout editor (return address only when the layout prints one).
void DrawTestEnvelope(qel::report::ReportCanvas& canvas, const qel::core::tEnvDef& layout);

// Sets the canvas font from a stored font: name, size, bold, italic and underline.
void SetEnvelopeFont(qel::report::ReportCanvas& canvas, const qel::core::tFontSpec& font);

// The address-label stocks of the label printer, by "Label Size:".
enum class AddressLabelSize : qint16 { ThreeQuarterByTwo = 0, OneEighthByThreeHalf = 1 };
inline constexpr std::array<const char*, 2> AddressLabelSizeNames{"3/4  x  2 inches", "1-1/8  x  3-1/2 inches"};
inline constexpr std::array<const char*, 3> AddressLabelSourceNames{"Automatic", "Left roll", "Right roll"};

// The label stock's page (landscape).
qel::report::PageSetup AddressLabelPage(AddressLabelSize size);

// One address label: Times New Roman 12 from the top margin of the stock; the larger stock
// centres two or three lines by a smaller top margin when the street has a second line. The lines
// are fitted to the stock (PrintLabelLines, the last `keptAtBottom` of them kept).
void DrawAddressLabel(qel::report::ReportCanvas& canvas, AddressLabelSize size, const QStringList& lines,
                      bool hasSecondStreetLine, int keptAtBottom = 1);

// The printer, stock and roll of the label printer as stored; the printer is the first installed
// one whose name contains the stored name, else the current one.
qel::report::PrinterChoice LabelPrinterChoice(const qel::core::tDymoInfo& info);
// The same with the stock (0 or 1 as AddressLabelSize) and the roll (0 "Automatic", 1 "Left roll",
// 2 "Right roll") chosen for one printout.
qel::report::PrinterChoice LabelPrinterChoice(const qel::core::tDymoInfo& info, int size, int source);
// The same with a stock of the label printer named by its paper (name tags, bar-code labels).
qel::report::PrinterChoice LabelPrinterChoice(const qel::core::tDymoInfo& info, const QString& paperName, int source);

} // namespace qel::members

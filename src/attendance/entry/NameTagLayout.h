#pragma once

// The name tag of the label printer: one or two name lines centred on a tag of one of three
// stocks, in the set-up's font, shrunk until the wider line fits (and cut where the text width ends
// when even the smallest size does not), with an optional rounded border.
// Attendance entry prints it for a name of its list, for the lines typed into its memo, and for the
// people the phone-number kiosk marks.

#include "platform/report/PageSetup.h"
#include "platform/report/PrinterChoice.h"

#include <QRectF>
#include <QStringList>

#include <array>
#include <functional>

namespace qel::core {
class tDymoInfo;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::attendance {

// The items of the set-up's drop-downs, by the index the settings keep.
inline constexpr std::array<const char*, 4> NameTagFormatNames{"Goes By & Last Name", "First Name & Last Name",
                                                               "Goes By Only", "First Name Only"};
inline constexpr std::array<const char*, 3> NameTagSizeNames{"2-1/8  x  4  inches", "2-1/4  x  4  inches",
                                                             "2-5/16  x  4  inches"};
inline constexpr std::array<const char*, 3> NameTagGeneralUseNames{
    "Mark attendance only", "Mark attendance & print name tag", "Print name tag only"};
// The stocks' paper names, by size.
inline constexpr std::array<const char*, 3> NameTagPapers{"30323 Shipping", "30857 Badge Label", "30256 Shipping"};

// Nothing prints on the label printer until it has a name.
inline constexpr const char* NoLabelPrinterText = "No label printer defined yet";

// A name is made smaller until it is this wide, but never smaller than the floor.
inline constexpr double NameTagTextWidth = 3.4;
inline constexpr int NameTagSmallestPoints = 8;

struct NameTagPerson {
    QString title;
    QString goesBy;
    QString firstName;
    QString lastName;
};

// Where a stock's lines go (inches, the tag in landscape): the rounded border, the centre of a
// one-line tag (P) and what a two-line tag's first baseline lies below it (R), all lines centred
// on X.
struct NameTagFrame {
    QRectF border;
    double P = 1.0;
    double R = 0.265;
    static constexpr double X = 1.975;
    static constexpr double CornerSize = 0.25;
    // 8 dots of a 300-dot printer.
    static constexpr double PenWidth = 8.0 / 300.0;
};
NameTagFrame NameTagFrameOf(int size);

// The tag's page (the stock in landscape) and the label printer with its paper and roll.
qel::report::PageSetup NameTagPage(int size);
qel::report::PrinterChoice NameTagPrinterChoice(const qel::core::tDymoInfo& info);

// The lines of a person's tag in the settings' name format: the goes-by or first name, with the
// title in front when the settings include titles and the person has one; the last name below it
// in the two-line formats.
QStringList NameTagLines(const qel::core::tDymoInfo& info, const NameTagPerson& person);

// The lines typed into the name-tag memo; blank lines at its end do not count.
QStringList NameTagMemoLines(const QString& text);

// The width of a text in the canvas's current font (a test's stand-in measures otherwise).
using NameTagWidth = std::function<double(const QString& text)>;

// From the settings' font size down by 2 points until the text is no wider than the tag's text
// width (or the floor is reached); the canvas keeps the font found, styles and all. Returns the size.
int FitNameWidth(qel::report::ReportCanvas& canvas, const qel::core::tDymoInfo& info, const QString& text,
                 const NameTagWidth& width = {});

// The tag of a names-list row, and of one or two typed lines (more are the caller's refusal).
void PrintFromList(qel::report::ReportCanvas& canvas, const qel::core::tDymoInfo& info, const NameTagPerson& person,
                   const NameTagWidth& width = {});
void PrintFreeName(qel::report::ReportCanvas& canvas, const qel::core::tDymoInfo& info, const QStringList& lines,
                   const NameTagWidth& width = {});

} // namespace qel::attendance

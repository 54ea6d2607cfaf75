#pragma once

// Whole sheets of return-address labels: the same four lines on every label of a 2-up or 3-up
// laser sheet, shifted by the offsets kept in "Offsets.QEL" of the data folder.

#include "core/settings/SharedRecordSave.h"
#include "core/settings/tFontSpec.h"
#include "platform/text/RecordLayout.h"

#include <QString>

#include <array>
#include <optional>

namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

inline constexpr const char* LabelOffsetsFileName = "Offsets.QEL";

enum class LabelOffset { FromLeft, FromTop, Count };

// The file: two offsets and nothing after them.
inline constexpr qel::text::RecordLayout<LabelOffset> LabelOffsetsLayout{
    16,
    {{
        qel::text::FieldRow::real(LabelOffset::FromLeft, 0, "From Left"),
        qel::text::FieldRow::real(LabelOffset::FromTop, 8, "From Top"),
    }}};

// Inches; the file holds two little-endian float64 values, from the left first.
struct LabelOffsets {
    double fromLeft = 0;
    double fromTop = 0;
    friend bool operator==(const LabelOffsets&, const LabelOffsets&) = default;
};

// The offsets of the data folder's file (its name matched without regard to case); 0 and 0 when
// it is missing, short, refused (a link, not a regular file) or damaged (an offset off the page).
// `problem`, when given, gets the message for the last two.
LabelOffsets ReadLabelOffsets(const QString& dataFolder, QString* problem = nullptr);
// Writes the offsets that differ from `shown` (as the window read them) onto the file as it is now,
// or both without `shown`, replacing the file (a link there is replaced, never written through).
// The reason when it could not be written, or when `dataFolder` says the user may not change it;
// also the refusal of an offset another workstation changed since it was shown, which keeps its
// stored value. `stored`, when given, gets what the file holds after a write.
std::optional<QString> WriteLabelOffsets(const qel::core::SharedFolder& dataFolder, const LabelOffsets& offsets,
                                         const std::optional<LabelOffsets>& shown = std::nullopt,
                                         std::optional<LabelOffsets>* stored = nullptr);

enum class ReturnLabelSheet { TwoUp, ThreeUp };

struct ReturnLabelJob {
    ReturnLabelSheet sheet = ReturnLabelSheet::TwoUp;
    int pages = 1;
    LabelOffsets offsets;
    std::array<QString, 4> lines;
    bool firstLineBold = true;
    qel::core::tFontSpec font{QStringLiteral("Times New Roman"), 12, 0};
};

// Labels fill a column from top to bottom, then the next column, on the stock's sheet
// (LabelGeometryOf); a page is started only for a label that comes after a full one. No page for
// 0 or fewer pages. Each line ends at its label's edge.
void PrintReturnLabels(qel::report::ReportCanvas& canvas, const ReturnLabelJob& job);

} // namespace qel::printing

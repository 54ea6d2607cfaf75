/*
 * Reads and writes the label offsets record, two reals in a fixed record file, and prints whole
 * sheets of identical return-address labels shifted by those offsets. ReadLabelOffsets gives zero
 * offsets for a missing or short file and rejects values that would move a label off a letter
 * sheet. WriteLabelOffsets saves through SaveSharedRecord, giving it the offsets as the window
 * showed them. PrintReturnLabels places labels by the stock's LabelGeometryOf, one column at a
 * time.
 */
#include "printing/stationery/ReturnLabels.h"

#include "core/FileInFolder.h"
#include "core/settings/SharedRecordSave.h"
#include "members/envelopes/AddressSheets.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/envelopes/LabelLines.h"
#include "platform/report/ReportCanvas.h"

#include "platform/text/FixedRecord.h"

#include <QDir>

#include <algorithm>
#include <cmath>

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {

namespace {

// The record is 16 bytes per the layout; the file kind uses the same number as its size limit.
constexpr int OffsetsRecordSize = LabelOffsetsLayout.size;
constexpr qel::text::FileKind OffsetsFile{"label offsets file", OffsetsRecordSize};
// The sheets are letter paper; an offset that moves a label off it is no offset anyone set.
constexpr double SheetWidth = 8.5;
constexpr double SheetHeight = 11;

LabelOffsets offsetsOf(const qel::text::FixedRecord& record)
{
    return {record.real(LabelOffsetsLayout[LabelOffset::FromLeft]),
            record.real(LabelOffsetsLayout[LabelOffset::FromTop])};
}

qel::text::FixedRecord recordOf(const LabelOffsets& offsets)
{
    qel::text::FixedRecord record(OffsetsRecordSize);
    record.setReal(LabelOffsetsLayout[LabelOffset::FromLeft], offsets.fromLeft);
    record.setReal(LabelOffsetsLayout[LabelOffset::FromTop], offsets.fromTop);
    return record;
}

} // namespace

LabelOffsets ReadLabelOffsets(const QString& dataFolder, QString* problem)
{
    const QString path = ExistingFileInFolder(dataFolder, QLatin1String(LabelOffsetsFileName));
    qel::text::FixedRecord record(OffsetsRecordSize);
    QString why;
    switch (qel::text::loadRecordFile(record, path, OffsetsFile, &why)) {
    case qel::text::RecordLoad::Loaded: break;
    case qel::text::RecordLoad::Missing:
    // A missing or too-short file quietly gives 0 and 0, with no problem message.
    case qel::text::RecordLoad::TooShort: return {};
    case qel::text::RecordLoad::Unreadable:
        if (problem)
            *problem = why;
        return {};
    }
    const LabelOffsets offsets = offsetsOf(record);
    // A damaged file must not throw the labels off the sheet.
    if (!(std::abs(offsets.fromLeft) < SheetWidth) || !(std::abs(offsets.fromTop) < SheetHeight)) {
        if (problem)
            *problem = QStringLiteral("The label offsets file \"%1\" is damaged: its offsets lie outside the page. "
                                      "The offsets are 0 until they are saved again.")
                           .arg(QDir::toNativeSeparators(path));
        return {};
    }
    return offsets;
}

std::optional<QString> WriteLabelOffsets(const SharedFolder& dataFolder, const LabelOffsets& offsets,
                                         const std::optional<LabelOffsets>& shown, std::optional<LabelOffsets>* stored)
{
    qel::text::FixedRecord record = recordOf(offsets);
    // Without shown values there is no earlier record, so both offsets are written.
    const std::optional<qel::text::FixedRecord> before = shown ? std::optional(recordOf(*shown)) : std::nullopt;
    const SharedRecordSave saved =
        SaveSharedRecord(before ? &*before : nullptr, record,
                         ExistingFileInFolder(dataFolder.path, QLatin1String(LabelOffsetsFileName)),
                         qel::text::CaptionedFieldsOf<LabelOffsetsLayout>(), dataFolder.mayChange, OffsetsFile);
    if (saved.ok && stored)
        *stored = offsetsOf(record);
    // Nothing is returned only for a save that succeeded and refused nothing; a partial refusal
    // returns its message even though the save went ahead.
    return saved.ok && !saved.refused ? std::nullopt : std::optional(saved.message);
}

void PrintReturnLabels(qel::report::ReportCanvas& canvas, const ReturnLabelJob& job)
{
    const LabelGeometry g = LabelGeometryOf(job.sheet == ReturnLabelSheet::TwoUp ? LabelStock::TwoUp : LabelStock::ThreeUp);
    const int perPage = g.columns * g.rows;
    // Negative page counts clamp to 0, so no label and no page is printed.
    const int labels = std::max(job.pages, 0) * perPage;
    SetEnvelopeFont(canvas, job.font);
    const bool bold = job.font.Style & tFontSpec::fsBold;
    canvas.setMargins(0, 0, 0.15, 0);
    for (int label = 0; label < labels; ++label) {
        const int onPage = label % perPage;
        if (label > 0 && onPage == 0)
            canvas.newPage();
        // Labels run down a column first: with 2 columns of 5 rows, label 7 has onPage 7, column 1
        // and row 2.
        const int column = onPage / g.rows;
        const double left = job.offsets.fromLeft + g.firstX + column * g.columnStep;
        // Each line is cut off at this label's right edge, shifted by the same left offset.
        KeepLinesOnLabel(canvas, job.offsets.fromLeft + g.labelRight(column));
        canvas.setLineTop(job.offsets.fromTop + g.firstY + (onPage % g.rows) * g.rowStep);
        for (size_t line = 0; line < job.lines.size(); ++line) {
            // A bold font makes every line bold; otherwise only the first line is bold, and only
            // when firstLineBold is set.
            canvas.setBold(bold || (line == 0 && job.firstLineBold));
            canvas.printLeft(left, job.lines[line]);
            canvas.newLine();
        }
    }
    // Bold goes back to the font's own setting and the text limit is lifted, so later output is
    // not clipped to the last label.
    canvas.setBold(bold);
    canvas.setTextLimit(std::nullopt);
}

} // namespace qel::printing

#include "printing/stationery/ReturnLabels.h"

#include "core/CoreRoutines.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/report/ReportCanvas.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace qel::core;

namespace {

constexpr int RowsPerColumn = 10;

} // namespace

LabelOffsets ReadLabelOffsets(const QString& dataFolder)
{
    QFile file(ExistingFileInFolder(dataFolder, QLatin1String(LabelOffsetsFileName)));
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return {};
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    LabelOffsets offsets;
    in >> offsets.fromLeft >> offsets.fromTop;
    // A damaged file must not throw the labels off the sheet.
    if (in.status() != QDataStream::Ok || !std::isfinite(offsets.fromLeft) || !std::isfinite(offsets.fromTop))
        return {};
    return offsets;
}

std::optional<QString> WriteLabelOffsets(const QString& dataFolder, const LabelOffsets& offsets)
{
    const QString path = ExistingFileInFolder(dataFolder, QLatin1String(LabelOffsetsFileName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString());
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << offsets.fromLeft << offsets.fromTop;
    if (out.status() != QDataStream::Ok || !file.commit())
        return QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString());
    return std::nullopt;
}

double ReturnLabelGeometry::rowTop(int row) const
{
    return fromTop + 0.5 + row * 1.0 + 0.2;
}

ReturnLabelGeometry ReturnLabelGeometryOf(ReturnLabelSheet sheet, const LabelOffsets& offsets)
{
    if (sheet == ReturnLabelSheet::TwoUp)
        return {offsets.fromLeft + 0.25, 4.15, 2, 2 * RowsPerColumn, offsets.fromTop};
    return {offsets.fromLeft + 0.15, 2.75, 3, 3 * RowsPerColumn, offsets.fromTop};
}

void PrintReturnLabels(qel::report::ReportCanvas& canvas, const ReturnLabelJob& job)
{
    const ReturnLabelGeometry geometry = ReturnLabelGeometryOf(job.sheet, job.offsets);
    const int labels = std::max(job.pages, 0) * geometry.labelsPerPage;
    SetEnvelopeFont(canvas, job.font);
    const bool bold = job.font.Style & tFontSpec::fsBold;
    canvas.setMargins(0, 0, 0.15, 0);
    for (int label = 0; label < labels; ++label) {
        const int onPage = label % geometry.labelsPerPage;
        if (label > 0 && onPage == 0)
            canvas.newPage();
        const double left = geometry.firstColumn + (onPage / RowsPerColumn) * geometry.columnPitch;
        canvas.setLineTop(geometry.rowTop(onPage % RowsPerColumn));
        for (size_t line = 0; line < job.lines.size(); ++line) {
            canvas.setBold(bold || (line == 0 && job.firstLineBold));
            canvas.printLeft(left, job.lines[line]);
            canvas.newLine();
        }
    }
    canvas.setBold(bold);
}

/*
 * Helpers that draw on a ReportCanvas passed in: they size and place the corner picture, wrap long
 * text across pages, and set the font, bold labels, lines at fixed positions and tab stops. They
 * keep no state of their own; each call changes only the canvas's font, position or tabs.
 */
#include "members/profile/ProfileLayout.h"

#include "members/pictures/PictureFile.h"
#include "platform/report/ReportCanvas.h"


namespace qel::members {

namespace {
const QString Face = QStringLiteral("Times New Roman");
constexpr double PictureLeft = 5.6;
constexpr double FullWidth = 2.4;
constexpr double TallHeight = 2.0;
} // namespace

QSizeF PrintedPictureSize(const QSize& pixels)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    const double ratio = double(pixels.height()) / double(pixels.width());
    // This test holds just when the picture is wider than high: 400x300 pixels gives ratio 0.75
    // and 2.4 x 1.8 inches; 300x400 gives about 1.33 and 1.5 x 2.0; a square falls to the second
    // case, 2.0 x 2.0.
    if (FullWidth * ratio < FullWidth)
        return {FullWidth, FullWidth * ratio};
    return {TallHeight / ratio, TallHeight};
}

bool PrintCornerPicture(qel::report::ReportCanvas& canvas, const QString& picturesFolder, const QString& picFile,
                        double top)
{
    const auto path = PictureFilePath(picturesFolder, picFile);
    if (!path)
        return false;
    const std::optional<QByteArray> picture = canvas.readPicture(*path, PictureFileKind);
    if (!picture)
        return false;
    const auto pixels = qel::report::ReportCanvas::pictureSize(*picture);
    if (!pixels)
        return false;
    const QSizeF size = PrintedPictureSize(*pixels);
    if (size.isEmpty())
        return false;
    return canvas.drawPicture(*picture, PictureLeft, top, PictureLeft + size.width(), top + size.height());
}

void PrintWrapped(qel::report::ReportCanvas& canvas, const QString& text, double left, double right)
{
    qel::report::MemoBuffer memo(text, left, right);
    // No lines to print means the text is empty; only the line is ended, so the next label starts
    // on a fresh line.
    if (canvas.memoLinesLeft(memo) == 0) {
        canvas.newLine();
        return;
    }
    while (canvas.memoLinesLeft(memo) > 0) {
        if (canvas.linesLeft() == 0)
            canvas.newPage();
        // Each pass prints as many lines as fit and never asks for fewer than one, so the loop
        // moves on.
        canvas.printMemo(memo, std::max(1, canvas.linesLeft()));
    }
}

void SetSheetFont(qel::report::ReportCanvas& canvas, double points, bool bold)
{
    canvas.setFont(Face, points);
    canvas.setBold(bold);
}

QString BoldLabel(const QString& label)
{
    return qel::report::StyleCodes::boldOn() + label + qel::report::StyleCodes::boldOff();
}

void PrintLineAt(qel::report::ReportCanvas& canvas, double y, const QString& text)
{
    canvas.setY(y);
    canvas.print(text);
    canvas.newLine();
}

void SetTabStops(qel::report::ReportCanvas& canvas, std::initializer_list<std::pair<double, double>> stops)
{
    canvas.clearTabs();
    for (const auto& [position, width] : stops)
        canvas.addTab(qel::report::TabStop::at(position, width));
}

} // namespace qel::members

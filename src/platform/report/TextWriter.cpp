/*
 * Turns a report document into plain text page by page. flowLines groups each page's items into
 * lines, and lineText lays each line out with tabs or space padding. Empty lines are put in for
 * the space between lines. writeTextFile encodes the result and saves it through QSaveFile.
 */
#include "platform/report/TextWriter.h"

#include <QSaveFile>

#include <cmath>

#include "platform/report/FlowLines.h"
#include "platform/text/Ansi.h"
#include "platform/text/SaveFile.h"

namespace qel::report {

namespace {

// Characters per inch used to turn positions into columns of spaces.
constexpr double kCharsPerInch = 10.0;

QString lineText(const FlowLine& line, double leftEdge)
{
    QString out;
    int tabs = 0;
    const Primitive* previous = nullptr;
    for (const Primitive* item : line.items) {
        // An item that continues the previous item's run is joined to it with nothing between
        // them.
        if (previous && continuesRun(*previous, *item)) {
            out += item->text;
        } else if (item->tabIndex) {
            // Tabs are counted across the whole line, so an index at or below the tabs already
            // written adds no tab.
            while (tabs < *item->tabIndex) {
                out += QLatin1Char('\t');
                ++tabs;
            }
            out += item->text;
        } else {
            // Columns count from the leftmost text of the whole document, at ten per inch: x 1.25
            // with a left edge of 0.5 gives lround(7.5) = 8 columns.
            const auto column = static_cast<qsizetype>(std::lround((item->x - leftEdge) * kCharsPerInch));
            if (out.size() < column)
                out += QString(column - out.size(), QLatin1Char(' '));
            else if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += item->text;
        }
        previous = item;
    }
    return out;
}

} // namespace

QString documentText(const ReportDocument& document)
{
    // A document with no text counts its columns from 0 inches.
    const double leftEdge = leftmostText(document).value_or(0.0);
    const QString endOfLine = QStringLiteral("\r\n");
    QString out;
    std::vector<Primitive> unpacked;
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0)
            out += QLatin1Char('\f');
        const std::vector<FlowLine> lines = flowLines(document.items(p, unpacked));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                for (int blank = blankLinesBetween(lines[i - 1], lines[i]); blank > 0; --blank)
                    out += endOfLine;
            }
            out += lineText(lines[i], leftEdge);
            out += endOfLine;
        }
    }
    return out;
}

OutputResult writeTextFile(const ReportDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString()));
    const QByteArray bytes = qel::text::toAnsi(documentText(document));
    if (file.write(bytes) != bytes.size() || !qel::text::commitSaveFile(file))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return OutputResult::success();
}

} // namespace qel::report

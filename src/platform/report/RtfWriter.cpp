/*
 * Turns a laid-out report into RtfText and writes it through writeRtf. Fonts enter the table in
 * document order, and the paper and orientation come from the first page. The left margin is set
 * at the leftmost text, so tab stops are measured from there. flowLines groups each page's items
 * into printed lines. Each line becomes a paragraph, with empty paragraphs for the space between
 * lines and a page break before every page after the first.
 */
#include "platform/report/RtfWriter.h"

#include <QSaveFile>

#include <cmath>

#include "platform/report/FlowLines.h"
#include "platform/report/RtfCodec.h"
#include "platform/text/SaveFile.h"

namespace qel::report {

namespace {

constexpr int kTwipsPerInch = 1440;

// Rounds to the nearest twip: 8.5 in gives 12240.
int twips(double inches)
{
    return static_cast<int>(std::lround(inches * kTwipsPerInch));
}

RtfRun runOf(const Primitive& item, const ReportFont& font, bool afterTab)
{
    RtfRun run;
    run.text = afterTab ? QLatin1Char('\t') + item.text : item.text;
    run.font = font.name;
    run.pointSize = font.pointSize;
    run.style = {font.bold, font.italic, font.underline, font.superscript};
    return run;
}

} // namespace

QByteArray documentRtf(const ReportDocument& document)
{
    const double leftEdge = leftmostText(document).value_or(0.5);
    RtfText text;
    for (const ReportFont& font : document.fonts())
        if (!text.fonts.contains(font.name))
            text.fonts << font.name;

    const PageSetup setup = document.pageCount() > 0 ? document.page(0).setup : PageSetup();
    RtfPage page;
    page.width = twips(setup.width());
    page.height = twips(setup.height());
    page.marginLeft = twips(leftEdge);
    // 720 twips is half an inch.
    page.marginRight = page.marginTop = page.marginBottom = 720;
    page.landscape = setup.orientation == Orientation::Landscape;
    text.page = page;

    std::vector<Primitive> unpacked;
    for (int p = 0; p < document.pageCount(); ++p) {
        const size_t firstOfPage = text.paragraphs.size();
        const std::vector<FlowLine> lines = flowLines(document.items(p, unpacked));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                for (int blank = blankLinesBetween(lines[i - 1], lines[i]); blank > 0; --blank)
                    text.paragraphs.emplace_back();
            }
            // Each piece of text that does not continue the one before gets a tab stop at its
            // anchor, except a left-justified piece at the left margin.
            RtfParagraph paragraph;
            int lastStop = 0;
            const Primitive* previous = nullptr;
            for (const Primitive* item : lines[i].items) {
                bool afterTab = false;
                if (!(previous && continuesRun(*previous, *item))) {
                    // Measured from the margin: an anchor at 3 in with leftEdge 0.5 in gives 3600
                    // twips.
                    const int stop = twips(item->anchor - leftEdge);
                    const bool atMargin = item->justify == Justify::Left && stop <= 0 && previous == nullptr;
                    if (!atMargin) {
                        // Stops must rise along the line; a stop not beyond the last one is not
                        // added, but the piece still follows a tab.
                        if (stop > lastStop) {
                            paragraph.tabs.push_back({stop, item->justify});
                            lastStop = stop;
                        }
                        afterTab = true;
                    }
                }
                paragraph.runs.push_back(runOf(*item, document.font(item->font), afterTab));
                previous = item;
            }
            text.paragraphs.push_back(std::move(paragraph));
        }
        if (p > 0) {
            // A page with no lines still gets an empty paragraph to carry its break.
            if (text.paragraphs.size() == firstOfPage)
                text.paragraphs.emplace_back();
            text.paragraphs[firstOfPage].pageBreakBefore = true;
        }
    }
    return writeRtf(text);
}

OutputResult writeRtfFile(const ReportDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString()));
    const QByteArray bytes = documentRtf(document);
    // A short write counts as failure; QSaveFile replaces the target only when committed.
    if (file.write(bytes) != bytes.size() || !qel::text::commitSaveFile(file))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return OutputResult::success();
}

} // namespace qel::report

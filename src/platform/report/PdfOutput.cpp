/*
 * Writes reports as PDF files through QSaveFile, so the target is replaced only when a write is
 * committed. writePdf renders a whole document in one call. PdfPageStream takes pages one at a
 * time: it is constructed, then addPage is called for each finished page, then finish commits. Its
 * State keeps the file, writer, painter and renderer between calls. The first error is stored and
 * makes later addPage calls do nothing, and a stream destroyed without a successful finish
 * discards what it wrote.
 */
#include "platform/report/PdfOutput.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/report/PageBufferHeap.h"
#include "platform/report/PainterRenderer.h"
#include "platform/text/SaveFile.h"

namespace qel::report {

OutputResult writePdf(const ReportDocument& document, const QString& path, const QString& title,
                      const std::optional<PageRange>& range, const PagePainted& pagePainted)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        // 1200 dots per inch sets the resolution the renderer's inch positions are scaled by.
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QEL2009"));
        PageOverride stockPages;
        // Each page is drawn as its fed stock, cut to the stock's part of the page.
        stockPages.fedStockPages = true;
        const OutputResult rendered = PainterRenderer(document).renderAll(writer, stockPages, range, {}, pagePainted);
        if (!rendered.ok()) {
            // Discards the temporary file, so an older file at the path is left as it was.
            file.cancelWriting();
            return rendered;
        }
    }
    if (!qel::text::commitSaveFile(file))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return OutputResult::success();
}

// Kept behind a pointer so file, writer, painter and renderer last across addPage calls.
struct PdfPageStream::State {
    QString path;
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::unique_ptr<PainterRenderer> renderer;
    QPageLayout layout;
    // Pages added so far; zero means the painter has not begun.
    int pages = 0;
    // The first failure; once set, addPage does nothing and finish returns it.
    QString error;

    explicit State(const QString& filePath) : path(filePath), file(filePath) {}
};

PdfPageStream::PdfPageStream(const QString& path, const QString& title) : state_(std::make_unique<State>(path))
{
    // On failure the writer is never made; the stored error makes addPage return before it is
    // used.
    if (!state_->file.open(QIODevice::WriteOnly)) {
        state_->error = QStringLiteral("The file \"%1\" could not be created: %2").arg(path, state_->file.errorString());
        return;
    }
    KeepPageBuffersInHeap();
    state_->writer = std::make_unique<QPdfWriter>(&state_->file);
    state_->writer->setResolution(1200);
    state_->writer->setTitle(title);
    state_->writer->setCreator(QStringLiteral("QEL2009"));
}

PdfPageStream::~PdfPageStream()
{
    if (state_->painter.isActive())
        state_->painter.end();
    state_->writer.reset();
    // Discards the temporary output of a stream that finish did not commit.
    state_->file.cancelWriting();
}

void PdfPageStream::addPage(const ReportDocument& document, int pageIndex)
{
    State& s = *state_;
    if (!s.error.isEmpty())
        return;
    // The renderer keeps the first call's document, so later page indexes are drawn from that
    // document.
    if (!s.renderer)
        s.renderer = std::make_unique<PainterRenderer>(document);
    PageOverride stockPages;
    stockPages.fedStockPages = true;
    const PageSetup& setup = document.page(pageIndex).setup;
    const QPageLayout layout = pageLayoutFor(setup, stockPages);
    // The first page sets the layout before begin; later pages change it only when it differs,
    // then start a new page.
    if (s.pages == 0) {
        s.writer->setPageLayout(layout);
        s.layout = layout;
        if (!s.painter.begin(s.writer.get())) {
            s.error = QStringLiteral("The output could not be started.");
            return;
        }
    } else {
        if (!layout.isEquivalentTo(s.layout)) {
            s.writer->setPageLayout(layout);
            s.layout = layout;
        }
        if (!s.writer->newPage()) {
            s.error = QStringLiteral("Page %1 could not be started.").arg(pageIndex + 1);
            return;
        }
    }
    renderDevicePage(*s.renderer, s.painter, *s.writer, setup, stockPages, pageIndex);
    ++s.pages;
}

OutputResult PdfPageStream::finish()
{
    State& s = *state_;
    // A stream with no pages fails rather than writing an empty file.
    if (s.error.isEmpty() && s.pages == 0)
        s.error = QStringLiteral("The report has no pages.");
    // Ending the painter finishes the output; a failure here is recorded only if no earlier error
    // is.
    if (s.painter.isActive() && !s.painter.end() && s.error.isEmpty())
        s.error = QStringLiteral("The output could not be finished.");
    // The writer is destroyed before the file is committed or cancelled.
    s.writer.reset();
    if (!s.error.isEmpty()) {
        s.file.cancelWriting();
        return OutputResult::failure(s.error);
    }
    if (!qel::text::commitSaveFile(s.file))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(s.path, s.file.errorString()));
    return OutputResult::success();
}

} // namespace qel::report

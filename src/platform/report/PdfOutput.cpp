#include "platform/report/PdfOutput.h"

#include <QPdfWriter>
#include <QSaveFile>

#include "platform/report/PainterRenderer.h"

namespace qel::report {

OutputResult writePdf(const ReportDocument& document, const QString& path, const QString& title,
                      const std::optional<PageRange>& range)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QEL2009"));
        const OutputResult rendered = PainterRenderer(document).renderAll(writer, {}, range);
        if (!rendered.ok()) {
            file.cancelWriting();
            return rendered;
        }
    }
    if (!file.commit())
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return OutputResult::success();
}

} // namespace qel::report

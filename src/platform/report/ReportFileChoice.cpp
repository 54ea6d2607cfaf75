/*
 * Asks through the shared prompts where to save. PdfFile gets a ".pdf" name and a PDF filter;
 * every other destination gets ".rtf" and an RTF filter.
 */
#include "platform/report/ReportFileChoice.h"

#include "platform/ui/Prompts.h"

#include <QDir>

namespace qel::report {

std::optional<QString> ChooseReportFile(Destination destination, const QString& caption, const QString& name)
{
    const bool pdf = destination == Destination::PdfFile;
    // QDir::filePath returns an absolute name unchanged, so a whole path bypasses the home folder.
    return qel::ui::prompts().chooseSaveFile(
        caption, QDir::home().filePath(name + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".rtf"))),
        pdf ? QStringLiteral("PDF files (*.pdf)") : QStringLiteral("Rich Text Format (RTF) (*.rtf)"));
}

} // namespace qel::report

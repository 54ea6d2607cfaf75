#include "widgets/OutputDestinationBox.h"

#include "platform/report/PrinterChoice.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QStandardItemModel>

using qel::report::Destination;

OutputDestinationBox::OutputDestinationBox(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("OutputDestinationBox"));
    addItem(QStringLiteral("Printer"), int(Destination::Printer));
    addItem(QStringLiteral("Screen preview"), int(Destination::Preview));
    addItem(QStringLiteral("PDF file"), int(Destination::PdfFile));
    if (!qel::report::printerInstalled()) {
        QStandardItem* printer = qobject_cast<QStandardItemModel*>(model())->item(0);
        printer->setEnabled(false);
        printer->setToolTip(qel::report::noPrinterText());
        SetDestination(Destination::Preview);
    }
}

void OutputDestinationBox::OfferRtf()
{
    if (findData(int(Destination::RtfFile)) < 0)
        addItem(QStringLiteral("Rich Text Format (RTF)"), int(Destination::RtfFile));
}

Destination OutputDestinationBox::Destination() const
{
    return qel::report::Destination(currentData().toInt());
}

void OutputDestinationBox::SetDestination(qel::report::Destination destination)
{
    setCurrentIndex(findData(int(destination)));
}

qel::report::RunResult OutputDestinationBox::Run(const QString& caption, const QString& title,
                                                 const qel::report::PageSetup& page,
                                                 const qel::report::ReportRun::Body& body,
                                                 const std::optional<qel::report::PrinterChoice>& printer)
{
    return RunTo(Destination(), caption, title, fileTitle_, page, body, printer, {}, copies_);
}

qel::report::RunResult OutputDestinationBox::RunTo(qel::report::Destination destination, const QString& caption,
                                                   const QString& title, const QString& fileTitle,
                                                   const qel::report::PageSetup& page,
                                                   const qel::report::ReportRun::Body& body,
                                                   const std::optional<qel::report::PrinterChoice>& printer,
                                                   const qel::report::ReportRun::PreviewHandler& preview,
                                                   const qel::report::PrintCopies& copies)
{
    qel::report::RunOptions options;
    options.destination = qel::report::reachableDestination(destination);
    options.title = title;
    options.page = page;
    options.printer = printer;
    options.copies = copies;
    if (options.destination == Destination::PdfFile || options.destination == Destination::RtfFile) {
        const bool pdf = options.destination == Destination::PdfFile;
        const auto path = qel::ui::prompts().chooseSaveFile(
            caption,
            QDir::home().filePath((fileTitle.isEmpty() ? title : fileTitle) + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".rtf"))),
            pdf ? QStringLiteral("PDF files (*.pdf)") : QStringLiteral("Rich Text Format (RTF) (*.rtf)"));
        if (!path)
            return {qel::report::RunOutcome::Cancelled, QString(), 0, {}};
        options.filePath = *path;
    }
    // The preview shows and prints on the session's printer choice; a label run puts its own in
    // place while it lasts.
    std::optional<qel::report::PrinterChoiceGuard> labelPrinter;
    if (printer && options.destination == Destination::Preview)
        labelPrinter.emplace(*printer);
    qel::report::ReportRun run(options);
    if (preview)
        run.setPreviewHandler(preview);
    const qel::report::RunResult result = run.execute(body);
    if (result.outcome == qel::report::RunOutcome::Failed)
        qel::ui::prompts().error(caption, result.message);
    return result;
}

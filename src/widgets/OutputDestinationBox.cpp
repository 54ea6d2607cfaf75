/*
 * A combo box whose items carry a report Destination as their int data, so choosing, reading and
 * running all go through findData and currentData. Without an installed printer, the Printer item
 * is disabled and the screen preview is chosen instead. Run() forwards the box's choice, with its
 * stored file title and copies, to RunTo(), which packs them into one request for RunReport.
 */
#include "widgets/OutputDestinationBox.h"

#include "platform/report/PrinterChoice.h"
#include "widgets/ReportRequest.h"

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
        // The Printer item was added first, so it is item 0 of the combo's default standard item
        // model.
        QStandardItem* printer = qobject_cast<QStandardItemModel*>(model())->item(0);
        printer->setEnabled(false);
        printer->setToolTip(qel::report::noPrinterText());
        SetDestination(Destination::Preview);
    }
}

void OutputDestinationBox::OfferRtf()
{
    // Checking for the item first lets repeated calls add RTF only once.
    if (findData(int(Destination::RtfFile)) < 0)
        addItem(QStringLiteral("Rich Text Format (RTF)"), int(Destination::RtfFile));
}

Destination OutputDestinationBox::Destination() const
{
    return qel::report::Destination(currentData().toInt());
}

void OutputDestinationBox::SetDestination(qel::report::Destination destination)
{
    // For a destination not in the list, findData gives -1 and the box is left with no item
    // chosen.
    setCurrentIndex(findData(int(destination)));
}

qel::report::RunResult OutputDestinationBox::Run(const QString& caption, const QString& title,
                                                 const qel::report::PageSetup& page,
                                                 const qel::report::ReportRun::Body& body,
                                                 const std::optional<qel::report::PrinterChoice>& printer)
{
    // No preview handler is passed, so the preview window is used.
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
    return RunReport(destination, {caption, title, fileTitle, page, printer, copies, preview}, body);
}

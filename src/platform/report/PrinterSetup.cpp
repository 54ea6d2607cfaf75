/*
 * Runs Qt's print dialog on a printer prepared from a PrinterChoice and reads back the printer and
 * paper chosen there. choosePrinterForSession stores the result as the session's choice.
 * findPrinterContaining picks an installed printer by part of its name.
 */
#include "platform/report/PrinterSetup.h"

#include "platform/report/PrinterOutput.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace qel::report {

std::optional<PrinterChoice> askPrinterSetup(QWidget* parent, const PrinterChoice& current)
{
    // Without installed printers the dialog is not shown.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return std::nullopt;
    PreparedPrinter prepared = preparePrinter(current);
    if (!prepared.printer)
        return std::nullopt;
    QPrintDialog dialog(prepared.printer.get(), parent);
    // Print-to-file is turned off so the dialog cannot send the job to a file.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QPrinter& printer = *prepared.printer;
    // Bin and orientation are carried over from current; only the name and the paper come from the
    // dialog.
    PrinterChoice chosen = current;
    chosen.printerName = printer.printerName();
    chosen.paperName = printer.pageLayout().pageSize().name();
    return chosen;
}

bool choosePrinterForSession(QWidget* parent)
{
    const auto chosen = askPrinterSetup(parent, currentPrinterChoice());
    if (chosen)
        selectPrinter(*chosen);
    return chosen.has_value();
}

std::optional<QString> findPrinterContaining(const QString& part)
{
    if (part.trimmed().isEmpty())
        return std::nullopt;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name.contains(part.trimmed(), Qt::CaseInsensitive))
            return name;
    }
    return std::nullopt;
}

} // namespace qel::report

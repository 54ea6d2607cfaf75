#include "platform/report/PrinterChoice.h"

#include <QPrinterInfo>

namespace qel::report {

namespace {
PrinterChoice& sessionChoice()
{
    static PrinterChoice choice;
    return choice;
}
} // namespace

PrinterChoice currentPrinterChoice()
{
    return sessionChoice();
}

void selectPrinter(const PrinterChoice& choice)
{
    sessionChoice() = choice;
}

QString currentPrinterName()
{
    const QString chosen = sessionChoice().printerName.trimmed();
    return chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen;
}

QString currentPrinterText()
{
    const QString name = currentPrinterName();
    return name.isEmpty() ? QStringLiteral("No printers installed!") : name;
}

PrinterChoiceGuard::PrinterChoiceGuard(const PrinterChoice& choice)
    : previous_(currentPrinterChoice())
{
    selectPrinter(choice);
}

PrinterChoiceGuard::~PrinterChoiceGuard()
{
    selectPrinter(previous_);
}

} // namespace qel::report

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
    if (name.isEmpty())
        return QStringLiteral("No printers installed!");
    const QString location = QPrinterInfo::printerInfo(name).location();
    return location.isEmpty() ? name : QStringLiteral("%1 on %2").arg(name, location);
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

#include "platform/report/PrinterChoice.h"

#include "platform/text/ProcessState.h"

#include <QPrinterInfo>

namespace qel::report {

namespace {
PrinterChoice& sessionChoice()
{
    static PrinterChoice choice;
    return choice;
}

std::optional<bool>& assumedInstalled()
{
    static std::optional<bool> installed;
    return installed;
}

// Each state is registered under a name with a reset that returns it to its start: an empty
// choice, and no assumed answer.
const qel::text::ProcessState printerChoiceState("report::selectPrinter", [] { sessionChoice() = PrinterChoice{}; });
const qel::text::ProcessState printerInstalledState("report::assumePrinterInstalled", [] { assumedInstalled().reset(); });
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
    // A blank or whitespace-only name uses the system default, which is itself empty when no
    // printer is installed.
    return chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen;
}

QString currentPrinterText()
{
    const QString name = currentPrinterName();
    if (name.isEmpty())
        return noPrinterText();
    const QString location = QPrinterInfo::printerInfo(name).location();
    return location.isEmpty() ? name : QStringLiteral("%1 on %2").arg(name, location);
}

bool printerInstalled()
{
    // Asked only when nothing stands in for it: the printer list is a round trip to the print system.
    if (const std::optional<bool> assumed = assumedInstalled())
        return *assumed;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void assumePrinterInstalled(std::optional<bool> installed)
{
    assumedInstalled() = installed;
}

QString noPrinterText()
{
    return QStringLiteral("No printers installed!");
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

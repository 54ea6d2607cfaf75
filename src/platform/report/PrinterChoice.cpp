#include "platform/report/PrinterChoice.h"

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

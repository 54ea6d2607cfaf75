#pragma once

#include <QString>

#include <optional>

#include "platform/report/PageSetup.h"

namespace qel::report {

// A printer as the printouts choose it: by name, with a paper and an input bin named as the
// printer's driver names them. Empty texts mean the system's default printer, the paper of the
// report's pages and the automatic bin.
struct PrinterChoice {
    QString printerName;
    QString paperName;
    QString binName;
    std::optional<Orientation> orientation;  // else each page's own

    friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

// The printer choice of the session, which printing uses when it is given none. A window that
// picks the label printer while it is open holds a PrinterChoiceGuard, which puts the previous
// choice back when it ends.
PrinterChoice currentPrinterChoice();
void selectPrinter(const PrinterChoice& choice);

// The name of the printer that printing uses now: the chosen one, else the system's default
// printer; empty when no printer is installed.
QString currentPrinterName();
// The printer as report windows show it: "<name> on <where it is>" (the name alone where the
// system knows no place), or "No printers installed!".
QString currentPrinterText();
// Whether the system has a printer at all; without one the windows offer the preview and PDF files.
bool printerInstalled();
// Tests of the printer paths stand in a printer where the machine has none (or take it away);
// nothing gives the system's answer again.
void assumePrinterInstalled(std::optional<bool> installed);
// Why "Printer" cannot be chosen: the text the windows show when no printer is installed.
QString noPrinterText();

class PrinterChoiceGuard {
public:
    explicit PrinterChoiceGuard(const PrinterChoice& choice);
    ~PrinterChoiceGuard();
    PrinterChoiceGuard(const PrinterChoiceGuard&) = delete;
    PrinterChoiceGuard& operator=(const PrinterChoiceGuard&) = delete;

private:
    PrinterChoice previous_;
};

} // namespace qel::report

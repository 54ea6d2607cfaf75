#pragma once

#include <QString>

#include <optional>

#include "platform/report/PrinterChoice.h"

class QWidget;

namespace qel::report {

// The printer set-up dialog, preset with `current`: the printer and paper chosen there (each
// report keeps its own orientation), nothing on Cancel or when no printer is installed.
std::optional<PrinterChoice> askPrinterSetup(QWidget* parent, const PrinterChoice& current);

// Shows the dialog on the session's printer choice and makes the printer chosen there the
// session's; false on Cancel.
bool choosePrinterForSession(QWidget* parent);

// The first installed printer whose name contains `part`, without regard to case; nothing when
// none does or `part` is empty.
std::optional<QString> findPrinterContaining(const QString& part);

} // namespace qel::report

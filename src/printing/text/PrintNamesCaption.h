#pragma once

#include <QString>

namespace qel::printing {

// The caption of the print-names window and of its run's messages.
inline const QString PrintNamesCaption = QStringLiteral("Print Names");

} // namespace qel::printing

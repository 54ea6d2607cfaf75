#pragma once

#include <QString>

namespace qel::modules {

// The caption of the office terms and nominating committee window and of its print page's messages and
// previews.
inline const QString OfficesAndNomComCaption = QStringLiteral("Church Office Terms and Nominating Committee Functions");

} // namespace qel::modules

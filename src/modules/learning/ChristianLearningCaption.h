#pragma once

#include <QString>

namespace qel::modules {

// The caption of the learning window and of its print page's messages and previews.
inline const QString ChristianLearningCaption = QStringLiteral("Christian Learning");

} // namespace qel::modules

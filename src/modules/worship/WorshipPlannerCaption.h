#pragma once

#include <QString>

namespace qel::modules {

// The caption of the worship planner and of its print page's messages and previews.
inline const QString WorshipPlannerCaption = QStringLiteral("Worship Planner");

} // namespace qel::modules

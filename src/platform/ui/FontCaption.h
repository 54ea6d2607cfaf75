#pragma once

#include <QString>

namespace qel::ui {

// A printer font as the report windows show it: the name, ", ", the size, "pt ", then "Bold ",
// "Italic " and "Underline" for its styles.
QString FontCaption(const QString& family, int pointSize, bool bold, bool italic, bool underline);

} // namespace qel::ui

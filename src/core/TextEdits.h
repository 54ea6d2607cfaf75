#pragma once

// Small edits of a text: the ampersand a caption shows, a leading blank, apostrophes.

#include <QString>

namespace qel::core {

// The text with its first "&" doubled, so that a caption shows it.
QString DoubleFirstAmpersand(const QString& text);
// The text without its first character when that is a blank (one blank at most).
QString DropLeadingBlank(const QString& text);
// The text without any apostrophe.
QString RemoveApostrophes(const QString& text);

} // namespace qel::core

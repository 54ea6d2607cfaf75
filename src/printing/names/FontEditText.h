#pragma once

// The printer font as the print-names window's FontEdit shows it: "name, size pt " and its style
// words ("Bold", "Italic", "Underline").

#include <QString>

#include <optional>

namespace qel::printing {

struct FontEditText {
    QString family;
    int pointSize = 0;  // as written: 0 where the size is no number
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The font `text` names; none where it names no face.
std::optional<FontEditText> ParseFontEditText(const QString& text);

} // namespace qel::printing

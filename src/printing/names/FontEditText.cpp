/*
 * Splits the text at its last ", ". For "Arial, 10pt Bold" the family is "Arial", the size is the
 * 10 before "pt", and bold is set. Text with no separator, or nothing before it, gives none.
 */
#include "printing/names/FontEditText.h"

namespace qel::printing {

std::optional<FontEditText> ParseFontEditText(const QString& text)
{
    const int comma = text.lastIndexOf(QStringLiteral(", "));
    if (comma <= 0)
        return std::nullopt;
    const QString rest = text.mid(comma + 2);
    return FontEditText{.family = text.left(comma),
                        .pointSize = rest.section(QStringLiteral("pt"), 0, 0).toInt(),
                        .bold = rest.contains(QLatin1String("Bold")),
                        .italic = rest.contains(QLatin1String("Italic")),
                        .underline = rest.contains(QLatin1String("Underline"))};
}

} // namespace qel::printing

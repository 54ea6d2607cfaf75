#pragma once

#include <QString>

#include <vector>

namespace qel::report {

// Codes that a text may carry to switch styles in the middle of a line, e.g.
//   "Smith, John" + StyleCodes::superscriptOn() + "M" + StyleCodes::superscriptOff()
// Each code is the escape character followed by one letter; upper case switches on.
namespace StyleCodes {
inline constexpr QChar kEscape = QChar(0x1B);
QString boldOn();
QString boldOff();
QString italicOn();
QString italicOff();
QString underlineOn();
QString underlineOff();
QString superscriptOn();
QString superscriptOff();

// The text without any style code.
QString strip(const QString& text);
} // namespace StyleCodes

// The styles in force for one run of text.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledRun {
    QString text;
    TextStyle style;
};

// Splits a text at its style codes, starting from the given style; `style` is left at the style
// in force after the text. A text without codes gives one run (or none when empty).
std::vector<StyledRun> splitStyledRuns(const QString& text, TextStyle& style);

} // namespace qel::report

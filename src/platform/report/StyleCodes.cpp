/*
 * Style codes are the escape character followed by one letter. strip drops each escape along with
 * the character after it. splitStyledRuns cuts text at the codes: each run gets the style in force
 * before the code, and each code updates the caller's style, so a style can carry on into the next
 * text split with it.
 */
#include "platform/report/StyleCodes.h"

namespace qel::report {

namespace StyleCodes {
namespace {
QString code(char letter)
{
    return QString(kEscape) + QLatin1Char(letter);
}
} // namespace

QString boldOn() { return code('B'); }
QString boldOff() { return code('b'); }
QString italicOn() { return code('I'); }
QString italicOff() { return code('i'); }
QString underlineOn() { return code('U'); }
QString underlineOff() { return code('u'); }
QString superscriptOn() { return code('S'); }
QString superscriptOff() { return code('s'); }

QString strip(const QString& text)
{
    // Text without escapes is handed back as it is, with no copy made.
    if (!text.contains(kEscape))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kEscape) {
            ++i;  // skip the letter as well
            continue;
        }
        result.append(text[i]);
    }
    return result;
}
} // namespace StyleCodes

std::vector<StyledRun> splitStyledRuns(const QString& text, TextStyle& style)
{
    std::vector<StyledRun> runs;
    if (!text.contains(StyleCodes::kEscape)) {
        if (!text.isEmpty())
            runs.push_back({text, style});
        return runs;
    }
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != StyleCodes::kEscape) {
            current.append(text[i]);
            continue;
        }
        // An escape as the last character has no letter, so it is dropped; the text before it
        // still becomes a run after the loop.
        if (i + 1 >= text.size())
            break;
        // A run ends at every code, even an unknown one, so "ab" + escape + "X" + "cd" gives two
        // runs with the same style. Two codes in a row make no empty run.
        if (!current.isEmpty()) {
            runs.push_back({current, style});
            current.clear();
        }
        switch (text[++i].unicode()) {
        case 'B': style.bold = true; break;
        case 'b': style.bold = false; break;
        case 'I': style.italic = true; break;
        case 'i': style.italic = false; break;
        case 'U': style.underline = true; break;
        case 'u': style.underline = false; break;
        case 'S': style.superscript = true; break;
        case 's': style.superscript = false; break;
        default: break;  // unknown codes are dropped
        }
    }
    if (!current.isEmpty())
        runs.push_back({current, style});
    return runs;
}

} // namespace qel::report

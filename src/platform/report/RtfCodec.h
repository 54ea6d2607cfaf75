#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/report/Justify.h"
#include "platform/report/StyleCodes.h"

namespace qel::report {

// Rich text as RTF carries it: paragraphs of runs of one font and style. The report's RTF back
// end and the message files of the postcard window both read and write RTF through here.
//
// A run's text may hold tab characters ("\t"), written as \tab. A paragraph without runs is an
// empty line.
struct RtfRun {
    QString text;
    QString font;            // empty: the document's first font
    double pointSize = 12;
    TextStyle style;

    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfTabStop {
    int twips = 0;           // from the left margin
    Justify justify = Justify::Left;

    friend bool operator==(const RtfTabStop&, const RtfTabStop&) = default;
};

struct RtfParagraph {
    std::vector<RtfTabStop> tabs;
    std::vector<RtfRun> runs;
    bool pageBreakBefore = false;

    QString plainText() const;
    friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

// The paper and margins, in twips.
struct RtfPage {
    int width = 12240;
    int height = 15840;
    int marginLeft = 1800, marginRight = 1800, marginTop = 1440, marginBottom = 1440;
    bool landscape = false;

    friend bool operator==(const RtfPage&, const RtfPage&) = default;
};

struct RtfText {
    // Fonts in the order of the font table; the fonts of the runs not named here follow.
    QStringList fonts;
    std::optional<RtfPage> page;
    std::vector<RtfParagraph> paragraphs;

    // The paragraphs' texts, one line each.
    QStringList plainLines() const;
};

QByteArray writeRtf(const RtfText& text);

// Whether the bytes begin as an RTF document does ("{\rtf").
bool looksLikeRtf(const QByteArray& bytes);

// The largest rich text readRtf reads: far beyond a message or a report, and small enough to read
// in a moment.
inline constexpr qsizetype MaxRtfBytes = 4 * 1024 * 1024;

// Reads what writeRtf writes, and the common part of what word processors write: fonts, sizes,
// bold, italic, underline, superscript, tab stops, tabs, paragraphs and page breaks. Pictures,
// tables, headers and other groups it does not know are passed over. A text that is not RTF,
// whose groups do not close or nest too deeply, or that is larger than MaxRtfBytes gives nothing
// and, when asked for, the reason. Any bytes are read in time proportional to their length.
std::optional<RtfText> readRtf(const QByteArray& bytes, QString* error = nullptr);

} // namespace qel::report

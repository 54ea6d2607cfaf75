#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "platform/report/ReportFont.h"

namespace qel::report {

// Vertical measures of a font in inches.
struct FontMeasures {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;  // ascent + descent + leading
};

// Turns report font names into installed families and measures text in inches. Widths come from
// unhinted outlines at a fine resolution, so they are the same on screen, paper and PDF.
class FontResolver {
public:
    FontResolver();
    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

    // The installed family for a requested name: the name itself when installed, else a
    // metric-compatible stand-in (Arial -> Liberation Sans, ...), else Liberation Sans.
    static QString resolveFamily(const QString& requested);

    // A QFont at the report font's effective size (superscript already shrunk), unhinted.
    static QFont makeFont(const ReportFont& wanted);

    double textWidth(const ReportFont& wanted, const QString& text);
    FontMeasures measures(const ReportFont& wanted);

private:
    struct Entry;
    Entry& entry(const ReportFont& wanted);

    QHash<ReportFont, std::shared_ptr<Entry>> cache_;
    std::optional<ReportFont> lastSpec_;
    Entry* lastEntry_ = nullptr;
};

} // namespace qel::report

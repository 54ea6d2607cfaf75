#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "platform/report/FontSpec.h"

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

    // A QFont for the spec at its effective size (superscript already shrunk), unhinted.
    static QFont makeFont(const FontSpec& spec);

    double textWidth(const FontSpec& spec, const QString& text);
    FontMeasures measures(const FontSpec& spec);

private:
    struct Entry;
    Entry& entry(const FontSpec& spec);

    QHash<FontSpec, std::shared_ptr<Entry>> cache_;
    std::optional<FontSpec> lastSpec_;
    Entry* lastEntry_ = nullptr;
};

} // namespace qel::report

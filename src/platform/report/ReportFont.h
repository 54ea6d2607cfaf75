#pragma once

#include <QHashFunctions>
#include <QString>

namespace qel::report {

// A font as a report asks for it: the requested name (kept for RTF), the installed family that
// stands in for it, the size in points and the styles. A superscript run keeps the size of the
// text around it; the renderers shrink it by kSuperscriptScale.
struct ReportFont {
    QString name;
    QString family;
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;

    double effectivePointSize() const { return superscript ? pointSize * kSuperscriptScale : pointSize; }

    static constexpr double kSuperscriptScale = 0.6;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

inline size_t qHash(const ReportFont& font, size_t seed = 0)
{
    return qHashMulti(seed, font.name, font.pointSize, font.bold, font.italic, font.underline, font.superscript);
}

} // namespace qel::report

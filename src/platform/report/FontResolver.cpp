/*
 * Resolves report font names to installed families and measures text for layout in inches. Every
 * font is bound to a one-pixel image set to 1200 dpi, so its metrics are read in dots at that
 * resolution and then divided by it. Entries are cached per ReportFont for the resolver's
 * lifetime. The entry looked up last is remembered, so runs of the same font skip the hash, and
 * each entry also keeps a memo of text widths.
 */
#include "platform/report/FontResolver.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <array>
#include <utility>

namespace qel::report {

namespace {

// Resolution at which text is measured; 1200 dots per inch keeps rounding far below a printer dot.
constexpr double kMeasureDpi = 1200.0;

// Built once on first use and shared by every Entry; the image only serves as a paint device that
// gives the metrics their resolution.
const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        // 1200 dots per inch divided by 0.0254 metres per inch is about 47244 dots per metre.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Stand-ins that keep the widths of the fonts the printouts name.
constexpr std::array<std::pair<const char*, const char*>, 9> kStandIns{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
}};

} // namespace

// `metrics` is built from `font`, which is declared before it and is therefore constructed first.
struct FontResolver::Entry {
    QFont font;
    QFontMetricsF metrics;
    FontMeasures measures;
    QHash<QString, double> widths;

    explicit Entry(const QFont& f)
        : font(f, &measureDevice())
        , metrics(font, &measureDevice())
    {
        measures.ascent = metrics.ascent() / kMeasureDpi;
        measures.descent = metrics.descent() / kMeasureDpi;
        measures.lineSpacing = metrics.lineSpacing() / kMeasureDpi;
    }
};

FontResolver::FontResolver() = default;
FontResolver::~FontResolver() = default;

QString FontResolver::resolveFamily(const QString& requested)
{
    // Shared by all resolvers and keyed by the trimmed, lower-case name, so "Arial " and "arial"
    // are resolved only once.
    static QHash<QString, QString> resolved;
    const QString key = requested.trimmed().toLower();
    const auto found = resolved.constFind(key);
    if (found != resolved.constEnd())
        return found.value();

    QString family;
    for (const auto& [name, standIn] : kStandIns) {
        if (key == QString::fromLatin1(name).toLower()) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                family = QString::fromLatin1(name);
            else
                family = QString::fromLatin1(standIn);
            break;
        }
    }
    // A name not in the list is kept when installed ("Verdana" stays Verdana); otherwise it
    // becomes Liberation Sans.
    if (family.isEmpty())
        family = QFontDatabase::hasFamily(requested.trimmed()) ? requested.trimmed() : QStringLiteral("Liberation Sans");
    resolved.insert(key, family);
    return family;
}

QFont FontResolver::makeFont(const ReportFont& wanted)
{
    // An explicit family in the ReportFont wins over resolving its name.
    QFont font(wanted.family.isEmpty() ? resolveFamily(wanted.name) : wanted.family);
    font.setPointSizeF(wanted.effectivePointSize());
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    // Hinting would bend advances to the device's pixel grid and kerning would make widths depend
    // on letter pairs; both are off so widths stay the same on every output.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

FontResolver::Entry& FontResolver::entry(const ReportFont& wanted)
{
    // Consecutive calls with the same font return the remembered entry without hashing. Entries
    // sit behind shared pointers in cache_, so the raw pointer stays valid when the hash grows.
    if (lastEntry_ && lastSpec_ && *lastSpec_ == wanted)
        return *lastEntry_;
    auto found = cache_.find(wanted);
    if (found == cache_.end())
        found = cache_.insert(wanted, std::make_shared<Entry>(makeFont(wanted)));
    lastSpec_ = wanted;
    lastEntry_ = found.value().get();
    return *lastEntry_;
}

double FontResolver::textWidth(const ReportFont& wanted, const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    Entry& e = entry(wanted);
    // Report lines repeat the same labels and figures; a small per-font memo saves the layout.
    const auto found = e.widths.constFind(text);
    if (found != e.widths.constEnd())
        return found.value();
    // The advance is in 1200-dpi dots; for example, 600 dots is half an inch.
    const double width = e.metrics.horizontalAdvance(text) / kMeasureDpi;
    // A full memo starts over rather than stopping: the texts that keep coming back (amounts,
    // dates, labels) are then found again however long the run.
    if (e.widths.size() >= 4096)
        e.widths.clear();
    e.widths.insert(text, width);
    return width;
}

FontMeasures FontResolver::measures(const ReportFont& wanted)
{
    return entry(wanted).measures;
}

} // namespace qel::report

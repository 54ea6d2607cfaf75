#include "platform/report/RtfWriter.h"

#include <QHash>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <limits>

#include "platform/report/FlowLines.h"

namespace qel::report {

namespace {

constexpr int kTwipsPerInch = 1440;

int twips(double inches)
{
    return static_cast<int>(std::lround(inches * kTwipsPerInch));
}

// RTF is 7-bit: markup characters are escaped, everything beyond ASCII goes as \u with a '?'
// for readers that do not know it.
void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == u'\t') {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= 0x80) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(code)) + '?';
        }
    }
}

struct FontTable {
    QStringList names;
    QHash<QString, int> index;

    int of(const QString& name)
    {
        const auto found = index.constFind(name);
        if (found != index.constEnd())
            return found.value();
        names.append(name);
        index.insert(name, static_cast<int>(names.size()) - 1);
        return static_cast<int>(names.size()) - 1;
    }
};

void appendRun(QByteArray& out, const Primitive& item, const ReportFont& font, int fontNumber)
{
    out += "{\\f" + QByteArray::number(fontNumber) + "\\fs" + QByteArray::number(std::lround(font.pointSize * 2));
    if (font.bold)
        out += "\\b";
    if (font.italic)
        out += "\\i";
    if (font.underline)
        out += "\\ul";
    if (font.superscript)
        out += "\\super";
    out += ' ';
    appendEscaped(out, item.text);
    out += '}';
}

} // namespace

QByteArray documentRtf(const ReportDocument& document)
{
    double leftEdge = std::numeric_limits<double>::max();
    FontTable fonts;
    for (const ReportFont& font : document.fonts())
        fonts.of(font.name);
    for (const ReportPage& page : document.pages()) {
        for (const Primitive& item : page.items) {
            if (item.kind == PrimitiveKind::Text)
                leftEdge = std::min(leftEdge, item.x);
        }
    }
    if (leftEdge == std::numeric_limits<double>::max())
        leftEdge = 0.5;

    const PageSetup setup = document.pageCount() > 0 ? document.page(0).setup : PageSetup();
    QByteArray body;
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0)
            body += "\\page\n";
        const std::vector<FlowLine> lines = flowLines(document.page(p));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                for (int blank = blankLinesBetween(lines[i - 1], lines[i]); blank > 0; --blank)
                    body += "\\pard\\par\n";
            }
            // Each piece of text that does not continue the one before gets a tab stop at its
            // anchor, except a left-justified piece at the left margin.
            QByteArray stops;
            QByteArray text;
            int lastStop = 0;
            const Primitive* previous = nullptr;
            for (const Primitive* item : lines[i].items) {
                const bool continues = previous && continuesRun(*previous, *item);
                if (!continues) {
                    const int stop = twips(item->anchor - leftEdge);
                    const bool atMargin = item->justify == Justify::Left && stop <= 0 && previous == nullptr;
                    if (!atMargin) {
                        if (stop > lastStop) {
                            if (item->justify == Justify::Center)
                                stops += "\\tqc";
                            else if (item->justify == Justify::Right)
                                stops += "\\tqr";
                            stops += "\\tx" + QByteArray::number(stop);
                            lastStop = stop;
                        }
                        text += "\\tab ";
                    }
                }
                appendRun(text, *item, document.font(item->font), fonts.of(document.font(item->font).name));
                previous = item;
            }
            body += "\\pard" + stops + ' ' + text + "\\par\n";
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    if (fonts.names.isEmpty())
        fonts.of(QStringLiteral("Arial"));
    for (qsizetype i = 0; i < fonts.names.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendEscaped(out, fonts.names[i]);
        out += ";}";
    }
    out += "}\n";
    out += "\\paperw" + QByteArray::number(twips(setup.width())) + "\\paperh" + QByteArray::number(twips(setup.height()));
    out += "\\margl" + QByteArray::number(twips(leftEdge)) + "\\margr720\\margt720\\margb720";
    if (setup.orientation == Orientation::Landscape)
        out += "\\landscape";
    out += '\n';
    out += body;
    out += "}\n";
    return out;
}

OutputResult writeRtfFile(const ReportDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be created: %2").arg(path, file.errorString()));
    const QByteArray bytes = documentRtf(document);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return OutputResult::failure(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return OutputResult::success();
}

} // namespace qel::report

/*
 * Turns a recorded document into text, one page at a time. dumpDocument writes each page's header
 * line, with the page number counted from 1, its paper and orientation, and the fed stock when
 * there is one. It then writes each item of that page indented by two spaces. itemText chooses a
 * layout by the primitive's kind, writes every length through inches() and every text font through
 * fontText(). The lines are joined with newlines and the result ends in one newline.
 */
#include "platform/report/ReportDump.h"

#include <QStringList>

namespace qel::report {

namespace {

// Every length has exactly three decimals, so 8.5 prints as "8.500" and 0.0004 as "0.000".
QString inches(double value)
{
    return QString::number(value, 'f', 3);
}

QString fontText(const ReportFont& font)
{
    // The size is the requested pointSize in the default number format, so 10.0 prints as "10".
    // Styles follow in a fixed order: "Arial 10 bold italic".
    QString text = font.name + QLatin1Char(' ') + QString::number(font.pointSize);
    if (font.bold)
        text += QStringLiteral(" bold");
    if (font.italic)
        text += QStringLiteral(" italic");
    if (font.underline)
        text += QStringLiteral(" underline");
    if (font.superscript)
        text += QStringLiteral(" superscript");
    return text;
}

QString itemText(const ReportDocument& document, const Primitive& item)
{
    switch (item.kind) {
    case PrimitiveKind::Text: {
        // An item with a negative font index gets empty brackets "[]" and no font lookup.
        QString line = QStringLiteral("text %1 %2 [%3]").arg(inches(item.anchor), inches(item.y),
                                                              item.font >= 0 ? fontText(document.font(item.font))
                                                                             : QString());
        // Left adds nothing. Right adds " right", and every other value adds " center".
        if (item.justify != Justify::Left)
            line += item.justify == Justify::Right ? QStringLiteral(" right") : QStringLiteral(" center");
        // Only a set tabIndex is written, for example " tab2".
        if (item.tabIndex)
            line += QStringLiteral(" tab%1").arg(*item.tabIndex);
        return line + QStringLiteral(" \"") + item.text + QLatin1Char('"');
    }
    case PrimitiveKind::Line:
        // A line is listed by its two end points, (x, y) and (x2, y2), not by a size.
        return QStringLiteral("line %1 %2 %3 %4").arg(inches(item.x), inches(item.y), inches(item.x2), inches(item.y2));
    case PrimitiveKind::Rect: {
        QString line = QStringLiteral("rect %1 %2 %3 %4").arg(inches(item.x), inches(item.y), inches(item.width),
                                                               inches(item.height));
        // Only a rounded rectangle adds its corner sizes and pen width; a square one leaves the
        // pen out.
        if (item.cornerWidth > 0 || item.cornerHeight > 0)
            line += QStringLiteral(" round %1x%2 pen %3")
                        .arg(inches(item.cornerWidth), inches(item.cornerHeight), inches(item.penWidth));
        return line;
    }
    case PrimitiveKind::Shade:
        // The first arg() fills %1 to %4, and the second fills %5 with the shade, followed by a
        // literal percent sign, as in "25%".
        return QStringLiteral("shade %1 %2 %3 %4 %5%").arg(inches(item.x), inches(item.y), inches(item.width),
                                                           inches(item.height))
            .arg(item.shade);
    case PrimitiveKind::Image:
        return QStringLiteral("image %1 %2 %3 %4").arg(inches(item.x), inches(item.y), inches(item.width),
                                                       inches(item.height));
    case PrimitiveKind::Vector:
        return QStringLiteral("vector %1 %2 %3 %4").arg(inches(item.x), inches(item.y), inches(item.width),
                                                        inches(item.height));
    case PrimitiveKind::Barcode:
        // The barcode's data is looked up through its resource index, not read from the item's
        // text.
        return QStringLiteral("barcode %1 %2 \"%3\"").arg(inches(item.x), inches(item.y),
                                                          document.barcode(item.resource).data);
    }
    // A kind outside the switch yields an empty string, so its line holds only the two-space
    // indent.
    return QString();
}

} // namespace

QString dumpDocument(const ReportDocument& document)
{
    QStringList lines;
    // One buffer is declared outside the loop and handed to every items() call, so packed pages
    // can be read through it.
    std::vector<Primitive> unpacked;
    for (int p = 0; p < document.pageCount(); ++p) {
        const ReportPage& page = document.page(p);
        // arg(p + 1) fills %1, and the four-string arg() fills %2 to %5, for example "page 1
        // Letter 8.500x11.000 portrait". Any orientation other than Landscape prints as portrait.
        lines << QStringLiteral("page %1 %2 %3x%4 %5")
                     .arg(p + 1)
                     .arg(page.setup.paperName, inches(page.setup.paperWidth), inches(page.setup.paperHeight),
                          page.setup.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                                           : QStringLiteral("portrait"));
        // Fed stock goes on the end of the same header line, not on a line of its own.
        if (const std::optional<FedStock>& stock = page.setup.fedStock)
            lines.last() += QStringLiteral(" stock %1 %2x%3 at %4 %5")
                                .arg(stock->paperName, inches(stock->paperWidth), inches(stock->paperHeight),
                                     inches(stock->left), inches(stock->top));
        for (const Primitive& item : document.items(p, unpacked))
            lines << QStringLiteral("  ") + itemText(document, item);
    }
    // A document with no pages still returns a single "\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace qel::report

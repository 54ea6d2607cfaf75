/*
 * Decodes text bytes as UTF-8, else as ANSI; splits text at any kind of line break; encodes lines
 * as ANSI, each ended by CR LF.
 */
#include "platform/text/PlainText.h"

#include "platform/text/Ansi.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace qel::text {

QString decodePlainText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole input to the ANSI decoding, so the result is
    // never part UTF-8 and part ANSI.
    if (utf8.hasError())
        text = fromAnsi(bytes);
    return text;
}

QStringList plainTextLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray ansiLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toAnsi(line) + "\r\n";
    return bytes;
}

} // namespace qel::text

/*
 * Converts between a message box's QTextDocument and the report system's RtfText, and reads and
 * writes message files through that conversion. MessageRtf turns each block into a paragraph and
 * each fragment into a styled run; SetMessageRtf rebuilds the document from such paragraphs.
 * ReadMessageFile reads through the guarded file reader, then parses RTF or, when the bytes do not
 * look like RTF, takes them as plain text lines. WriteMessageFile writes MessageRtf's output
 * through the guarded file writer.
 */
#include "printing/stationery/MessageFile.h"

#include "platform/text/PlainText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace qel::printing {

using qel::report::RtfParagraph;
using qel::report::RtfRun;
using qel::report::RtfText;

namespace {

// A plain text file: UTF-8 when it is valid UTF-8, else the ANSI code page.
RtfText plainText(const QByteArray& bytes)
{
    const QStringList lines = qel::text::plainTextLines(qel::text::decodePlainText(bytes));
    RtfText result;
    for (const QString& line : lines) {
        RtfParagraph paragraph;
        // An empty line stays as a paragraph with no runs, so blank lines survive; text runs get
        // 12 points with no font name and default styles.
        if (!line.isEmpty())
            paragraph.runs.push_back(RtfRun{line, {}, 12, {}});
        result.paragraphs.push_back(paragraph);
    }
    return result;
}

} // namespace

RtfText MessageRtf(const QTextDocument& message)
{
    RtfText text;
    const QString defaultFont = message.defaultFont().family();
    // Every block, empty ones included, becomes one paragraph, so a three-line box gives three
    // paragraphs.
    for (QTextBlock block = message.begin(); block.isValid(); block = block.next()) {
        RtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QFont font = format.font();
            RtfRun run;
            run.text = fragment.text();
            // A fragment with no family of its own takes the document's default family; the size
            // falls back to the default when pointSizeF is not positive, as it is for a
            // pixel-sized font.
            run.font = font.family().isEmpty() ? defaultFont : font.family();
            run.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : message.defaultFont().pointSizeF();
            run.style.bold = font.bold();
            run.style.italic = font.italic();
            run.style.underline = font.underline();
            run.style.superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
            paragraph.runs.push_back(run);
        }
        text.paragraphs.push_back(paragraph);
    }
    return text;
}

void SetMessageRtf(QTextDocument& message, const RtfText& text)
{
    // Clearing first makes this a replacement; without it the runs would be appended to the old
    // message.
    message.clear();
    QTextCursor cursor(&message);
    bool first = true;
    for (const RtfParagraph& paragraph : text.paragraphs) {
        // The cleared document already holds one empty block, so a block is inserted only between
        // paragraphs: three paragraphs give three blocks.
        if (!first)
            cursor.insertBlock();
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            QTextCharFormat format;
            // An empty font name leaves the family to the document's default.
            if (!run.font.isEmpty())
                format.setFontFamilies({run.font});
            format.setFontPointSize(run.pointSize);
            format.setFontWeight(run.style.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.style.italic);
            format.setFontUnderline(run.style.underline);
            if (run.style.superscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            cursor.insertText(run.text, format);
        }
    }
}

std::optional<RtfText> ReadMessageFile(const QString& path, QString* error)
{
    const qel::text::FileRead file = qel::text::readGuardedFile(path, MessageFileKind);
    if (!file) {
        if (error)
            *error = file.message;
        return std::nullopt;
    }
    if (!qel::report::looksLikeRtf(file.bytes))
        return plainText(file.bytes);
    QString why;
    std::optional<RtfText> text = qel::report::readRtf(file.bytes, &why);
    // A failed RTF parse returns nothing; the message names the path and the parser's reason, and
    // is set only when the caller gave an error string.
    if (!text && error)
        *error = QStringLiteral("The message file \"%1\" could not be read. %2").arg(path, why);
    return text;
}

std::optional<QString> WriteMessageFile(const QString& path, const QTextDocument& message)
{
    return qel::text::replaceGuardedFile(path, qel::report::writeRtf(MessageRtf(message)), MessageFileKind);
}

} // namespace qel::printing

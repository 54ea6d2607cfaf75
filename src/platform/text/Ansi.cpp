#include "platform/text/Ansi.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <optional>

namespace qel::text {

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 controls of the same value, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> encode(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The code point at `i` and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codeAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

bool encodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [code, units] = codeAt(text, i);
        if (!encode(code))
            return false;
        i += units;
    }
    return true;
}

bool isWordPart(QChar c)
{
    return c.isLetter() || c.isMark();
}

void append(QByteArray& bytes, QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [code, units] = codeAt(text, i);
        bytes.append(encode(code).value_or('?'));
        i += units;
    }
}

} // namespace

AnsiText encodeAnsi(QStringView text)
{
    AnsiText out;
    if (encodable(text)) {
        out.bytes.reserve(text.size());
        append(out.bytes, text);
        return out;
    }
    // A letter typed as a base letter and its marks is one letter of the code page more often.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    const QStringView view(composed);
    out.bytes.reserve(view.size());
    for (qsizetype i = 0; i < view.size();) {
        const auto [code, units] = codeAt(view, i);
        if (const std::optional<char> byte = encode(code)) {
            out.bytes.append(*byte);
            i += units;
            continue;
        }
        // The whole word goes into plain letters ("Dao", not "Dào"), together with what follows
        // that the code page lacks: a word of another script is spelt whole. The letters of the
        // word before this one were each one byte.
        qsizetype start = i;
        while (start > 0 && isWordPart(view[start - 1]))
            --start;
        out.bytes.chop(i - start);
        qsizetype end = i + units;
        while (end < view.size()) {
            const auto [next, nextUnits] = codeAt(view, end);
            if (encode(next) && !isWordPart(view[end]))
                break;
            end += nextUnits;
        }
        append(out.bytes, inPlainLetters(view.sliced(start, end - start)));
        out.plainLetters = true;
        i = end;
    }
    return out;
}

QString inPlainLetters(QStringView text)
{
    thread_local const std::unique_ptr<icu::Transliterator> toPlain = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Russian-Latin/BGN; Any-Latin; Latin-ASCII; [:Nonspacing Mark:] Remove", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!toPlain)
        return text.toString();
    icu::UnicodeString letters(text.utf16(), int32_t(text.size()));
    toPlain->transliterate(letters);
    return QString(reinterpret_cast<const QChar*>(letters.getBuffer()), letters.length());
}

QByteArray toAnsi(QStringView text)
{
    return encodeAnsi(text).bytes;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(u >= 0x80 && u < 0xA0 ? QChar(highControls[u - 0x80]) : QChar(u));
    }
    return text;
}

} // namespace qel::text

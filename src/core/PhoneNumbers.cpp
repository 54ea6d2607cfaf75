#include "core/PhoneNumbers.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace qel::core {

namespace {

// What may stand between the digits of a number written the usual ways.
const QString PhonePunctuation = QStringLiteral(" ()-./");

constexpr qsizetype DomesticDigits = 10;

// The digits of `text` when it holds nothing but digits and the usual punctuation, with the
// places (counted in digits) where punctuation splits them into groups.
struct WrittenDigits {
    QString digits;
    QList<qsizetype> splits;
};

std::optional<WrittenDigits> writtenDigits(const QString& text)
{
    WrittenDigits written;
    bool apart = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            if (apart && !written.digits.isEmpty())
                written.splits << written.digits.size();
            written.digits += c;
            apart = false;
        } else if (PhonePunctuation.contains(c)) {
            apart = true;
        } else {
            return std::nullopt;
        }
    }
    return written;
}

// Whether `written`, complete or being typed, keeps to a domestic number: an area code and an
// exchange that begin with 2 to 9 (after a leading 1, the country's own code), and digits grouped
// only where the usual forms split them (1, 217, 555, 1234). "020 7946 095" has ten digits but is
// a number abroad written its own way, never "020-794-6095".
bool keepsToDomestic(const WrittenDigits& written)
{
    const QString& digits = written.digits;
    const qsizetype country = digits.startsWith(QLatin1Char('1')) ? 1 : 0;
    if (digits.size() > DomesticDigits + country)
        return false;
    for (const qsizetype start : {country, country + 3})
        if (digits.size() > start && digits.at(start) < QLatin1Char('2'))
            return false;
    return std::all_of(written.splits.cbegin(), written.splits.cend(), [country](qsizetype at) {
        return at == country || at == country + 3 || at == country + 6;
    });
}

// A number followed by its extension written out ("(217) 555-1234 ext. 12", "... extension 12",
// "... # 12") written with a bare "x" ("(217) 555-1234 x12"); any other text as it is.
QString withShortExtension(const QString& text)
{
    static const QRegularExpression extension(QStringLiteral("(\\d)\\s*(?:ext\\.?|extension|x|#)\\s*(\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString shorter = text;
    return shorter.replace(extension, QStringLiteral("\\1 x\\2"));
}

} // namespace

std::optional<QString> DomesticPhoneDigits(const QString& text)
{
    const auto written = writtenDigits(text);
    if (!written || !keepsToDomestic(*written))
        return std::nullopt;
    // A leading 1 is the country's code: the number follows it.
    const qsizetype country = written->digits.startsWith(QLatin1Char('1')) ? 1 : 0;
    if (written->digits.size() != DomesticDigits + country)
        return std::nullopt;
    return written->digits.mid(country);
}

bool MayBecomeDomesticPhone(const QString& text)
{
    const auto written = writtenDigits(text);
    return written && keepsToDomestic(*written);
}

QString StoredPhoneForm(const QString& text)
{
    const auto form = [](const QString& digits) {
        return digits.left(3) + QLatin1Char('-') + digits.mid(3, 3) + QLatin1Char('-') + digits.right(4);
    };
    const QString trimmed = text.trimmed();
    if (const auto digits = DomesticPhoneDigits(trimmed))
        return form(*digits);
    // A domestic number followed by an extension or a note ("(217) 555-1234 ext. 12"): the number
    // takes the program's form, what follows its last digit stays as typed.
    const auto tail = std::find_if(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
        return !c.isDigit() && !PhonePunctuation.contains(c);
    });
    const auto number = std::find_if(std::make_reverse_iterator(tail), trimmed.crend(), [](QChar c) { return c.isDigit(); });
    if (tail != trimmed.cend() && number != trimmed.crend()) {
        const qsizetype end = trimmed.crend() - number;
        if (const auto digits = DomesticPhoneDigits(trimmed.left(end)))
            return form(*digits) + trimmed.mid(end);
    }
    return trimmed;
}

QString StoredPhoneForm(const QString& text, int width)
{
    const QString stored = StoredPhoneForm(text);
    return stored.size() <= width ? stored : withShortExtension(stored);
}

std::optional<QString> PhoneWithinWidth(const QString& text, int width)
{
    for (const QString& form : {text, withShortExtension(text), StoredPhoneForm(withShortExtension(text))})
        if (form.size() <= width)
            return form;
    return std::nullopt;
}

} // namespace qel::core

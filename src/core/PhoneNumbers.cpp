#include "core/PhoneNumbers.h"

#include <algorithm>
#include <iterator>

namespace qel::core {

namespace {

// What may stand between the digits of a number written the usual ways.
const QString PhonePunctuation = QStringLiteral(" ()-./");

// The digits of `text` when it holds nothing but digits and the usual punctuation.
std::optional<QString> digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (!PhonePunctuation.contains(c))
            return std::nullopt;
    }
    return digits;
}

} // namespace

std::optional<QString> DomesticPhoneDigits(const QString& text)
{
    auto digits = digitsOnly(text);
    if (digits && digits->size() == 11 && digits->startsWith(QLatin1Char('1')))
        digits->remove(0, 1);
    if (!digits || digits->size() != 10)
        return std::nullopt;
    return digits;
}

bool MayBecomeDomesticPhone(const QString& text)
{
    const auto digits = digitsOnly(text);
    return digits && digits->size() <= (digits->startsWith(QLatin1Char('1')) ? 11 : 10);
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

} // namespace qel::core

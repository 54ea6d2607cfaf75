#include "core/PhoneNumbers.h"

namespace qel::core {

namespace {

// The digits of `text` when it holds nothing but digits and the usual punctuation.
std::optional<QString> digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (!QStringLiteral(" ()-./").contains(c))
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
    const QString trimmed = text.trimmed();
    if (const auto digits = DomesticPhoneDigits(trimmed))
        return digits->left(3) + QLatin1Char('-') + digits->mid(3, 3) + QLatin1Char('-') + digits->right(4);
    return trimmed;
}

} // namespace qel::core

/*
 * Turns stored phone texts into the forms that printouts use. A phone is hidden when it is
 * confidential, split into an area code and a local number, and its area code is kept or dropped
 * by the area-code choice. Each entry point trims the text and returns nothing for four characters
 * or fewer. It then splits the text with phoneParts and asks dropsAreaCode whether to drop the
 * code. The list forms print either the whole text or the local number. The directory forms print
 * a "(217) " prefix and then the local number.
 */
#include "printing/text/PrintedPhones.h"

#include "core/PhoneNumbers.h"

#include <QRegularExpression>

namespace qel::printing {

namespace {

// The area code a phone carries ("217", or empty) and its local number.
struct PhoneParts {
    QString areaCode;
    QString local;
};

// For a domestic number, digits "2175551234" give the area code "217" (the first three digits) and
// the local number "555-1234" (digits four to six, a dash, then the last four).
PhoneParts phoneParts(const QString& text)
{
    if (const auto digits = qel::core::DomesticPhoneDigits(text))
        return {digits->left(3), digits->mid(3, 3) + QLatin1Char('-') + digits->right(4)};
    // "217-555-1234 x 12": an area code of three before a local number "555-1234" and more.
    static const QRegularExpression areaInFront(QStringLiteral("^\\d{3}-\\d{3}-\\d{4}(?!\\d)"));
    if (areaInFront.match(text).hasMatch())
        return {text.left(3), text.mid(4)};
    return {{}, text};
}

// Whether the area-code choice drops the area code a number carries; one without has none to drop.
bool dropsAreaCode(const QString& areaCode, AreaCodeMode mode, const QString& defaultAreaCode)
{
    if (areaCode.isEmpty())
        return false;
    switch (mode) {
    case AreaCodeMode::All: return false;
    // Only the default is trimmed before the compare. The number's own code is always three
    // characters from phoneParts, so a default of " 217 " still matches "217".
    case AreaCodeMode::Different: return areaCode == defaultAreaCode.trimmed();
    case AreaCodeMode::None: return true;
    }
    // This is reached only for a mode value outside the enum's three cases.
    return false;
}

// The number is read whole and only what is printed is cut: a cut never makes another number.
QString phoneAsListed(const QString& phone, int width, int localWidth, AreaCodeMode mode, const QString& defaultAreaCode)
{
    const QString text = phone.trimmed();
    if (text.size() <= 4)
        return {};
    const PhoneParts parts = phoneParts(text);
    // Example: "(217) 555-1234" under None prints "555-1234". Under All it prints the trimmed text
    // with its punctuation as stored, cut to 20 characters.
    return dropsAreaCode(parts.areaCode, mode, defaultAreaCode) ? parts.local.left(localWidth) : text.left(width);
}

} // namespace

QString ShownPhone(const QString& phone, bool confidential, bool overridePhones)
{
    return confidential && !overridePhones ? QString() : phone;
}

PersonPhoneTexts ShownPersonPhones(const PersonNameRecord& person, bool overridePhones)
{
    const auto shown = [&](const QString& phone, size_t at) {
        return ShownPhone(phone, person.phoneConfidential[at], overridePhones);
    };
    return {shown(person.workPhone, 0), shown(person.fax, 1), shown(person.cell, 2), shown(person.pager, 3),
            shown(person.otherPhone, 4)};
}

QString HomePhoneForPrint(const QString& homePhone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    // Home phones follow the same rules and the same 20/18 widths as every other phone.
    return PhoneForPrint(homePhone, mode, defaultAreaCode);
}

QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    return phoneAsListed(phone, 20, 18, mode, defaultAreaCode);
}

SplitPhone SplitHomePhone(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    const QString text = phone.trimmed();
    if (text.size() <= 4)
        return {};
    const PhoneParts parts = phoneParts(text);
    // A number without an area code, or with one that is dropped, gets an empty prefix, so the
    // directory prints the local number alone.
    if (parts.areaCode.isEmpty() || dropsAreaCode(parts.areaCode, mode, defaultAreaCode))
        return {{}, parts.local};
    return {QLatin1Char('(') + parts.areaCode + QStringLiteral(") "), parts.local};
}

SplitPhone SplitOtherPhone(const QString& phone, int maxLength, AreaCodeMode mode, const QString& defaultAreaCode)
{
    SplitPhone split = SplitHomePhone(phone, mode, defaultAreaCode);
    // Only the number part is cut. The "(217) " prefix stays whole, so the two parts together can
    // reach maxLength plus six characters.
    split.number = split.number.left(maxLength);
    return split;
}

RowPhoneTexts PhoneTextsForPrint(const QString& homePhone, const PersonPhoneTexts& phones, AreaCodeMode mode,
                                 const QString& defaultAreaCode)
{
    const auto phone = [&](const QString& number) { return PhoneForPrint(number, mode, defaultAreaCode); };
    return {HomePhoneForPrint(homePhone, mode, defaultAreaCode), phone(phones.work), phone(phones.fax),
            phone(phones.cell), phone(phones.pager), phone(phones.other)};
}

} // namespace qel::printing

#include "printing/text/PrintedPhones.h"

namespace qel::printing {

namespace {

QString phoneAsPrinted(const QString& phone, int width, int localWidth, AreaCodeMode mode,
                       const QString& defaultAreaCode)
{
    const QString text = phone.left(width);
    if (text.size() <= 4)
        return {};
    QString areaCode;
    QString local = text;
    if (text.size() > 8) {
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            local = text.left(localWidth);
        } else {
            areaCode = text.left(std::min<qsizetype>(dash, 3));
            local = text.mid(dash + 1, localWidth);
        }
    }
    switch (mode) {
    case AreaCodeMode::All: return text;
    case AreaCodeMode::Different: return areaCode == defaultAreaCode ? local : text;
    case AreaCodeMode::None: return local;
    }
    return text;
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
    return phoneAsPrinted(homePhone, 12, 8, mode, defaultAreaCode);
}

QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    return phoneAsPrinted(phone, 20, 18, mode, defaultAreaCode);
}

RowPhoneTexts PhoneTextsForPrint(const QString& homePhone, const PersonPhoneTexts& phones, AreaCodeMode mode,
                                 const QString& defaultAreaCode)
{
    const auto phone = [&](const QString& number) { return PhoneForPrint(number, mode, defaultAreaCode); };
    return {HomePhoneForPrint(homePhone, mode, defaultAreaCode), phone(phones.work), phone(phones.fax),
            phone(phones.cell), phone(phones.pager), phone(phones.other)};
}

} // namespace qel::printing

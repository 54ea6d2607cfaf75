#include "printing/text/PrintedPhones.h"

#include "platform/db/Dataset.h"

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

QString HomePhoneForPrint(const QString& homePhone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    return phoneAsPrinted(homePhone, 12, 8, mode, defaultAreaCode);
}

QString PhoneForPrint(const QString& phone, AreaCodeMode mode, const QString& defaultAreaCode)
{
    return phoneAsPrinted(phone, 20, 18, mode, defaultAreaCode);
}

RowPhoneTexts LoadRowPhoneTexts(const qel::db::Dataset& row, const QString& homePhone, AreaCodeMode mode,
                                const QString& defaultAreaCode)
{
    const auto phone = [&](const char* field) {
        return PhoneForPrint(row.value(QString::fromLatin1(field)).toString(), mode, defaultAreaCode);
    };
    return {HomePhoneForPrint(homePhone, mode, defaultAreaCode),
            phone("Work Phone"), phone("Fax"), phone("Cell"), phone("Pager"), phone("Other Phone")};
}

} // namespace qel::printing

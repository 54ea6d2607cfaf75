#pragma once

// The address of one household as envelopes, labels and the clipboard block print it.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::members {

// The city line of an address, "City, ST" + `beforeZip` + "Zip", each separator only between the
// parts there are: an address without city, state and ZIP gives an empty line, which the
// printouts leave out rather than print a lone ",".
QString CityStateZip(const QString& city, const QString& state, const QString& zip,
                     const QString& beforeZip = QStringLiteral(" "));

// The lines of an address abroad as stored ("IntlAddress"), trimmed, without the empty ones.
QStringList InternationalLines(const QString& text);

struct HouseholdAddress {
    QString labelText;
    QString homePhone;
    QString resAddress1, resAddress2, resCity, resState, resZip;
    QString mailAddress1, mailAddress2, mailCity, mailState, mailZip;

    // "resAddress1" (also when empty), "resAddress2" when there is one, "City, ST Zip" (with
    // `beforeZip` between the state and the ZIP) when there is one.
    QStringList ResidenceBlock(const QString& beforeZip = QStringLiteral(" ")) const;
    // The mailing address when "mailAddress1" is filled in, else the residence block.
    QStringList MailBlock(const QString& beforeZip = QStringLiteral(" ")) const;
    // Whether the block MailBlock() gives has a second street line (label placement).
    bool MailBlockHasSecondLine() const;
};

// Nothing when there is no such household.
std::optional<HouseholdAddress> LoadHouseholdAddress(qel::db::Connection& connection, qint32 familyId);

// What "Send data to clipboard..." puts on the clipboard, by its option.
enum class ClipboardData { NameHomeAddress, NameAddressPhone, NamePhone, NameMailAddress, NameMailAddressPhone };

// The block's lines joined by the platform's line break.
QString ClipboardText(ClipboardData data, const QString& name, const HouseholdAddress& address);

} // namespace qel::members

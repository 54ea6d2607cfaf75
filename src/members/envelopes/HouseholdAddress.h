#pragma once

// The address of one household as envelopes, labels and the clipboard block print it, and which
// of its addresses an output prints.

#include <QList>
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

// How many of the last lines of an address abroad (InternationalLines) deliver it and stay when a
// label is short of room: from its postcode-and-city line (the last one with a digit) down, the
// country included; the last two when no line but the country has a digit.
int AbroadLinesThatDeliver(const QStringList& lines);

// The last line of an address in `country` (a block's "Country" box): the country as typed, or
// nothing for the church's own. No setting names the church's country: the United States, by any
// of its usual names, and an empty box are home.
std::optional<QString> CountryLine(const QString& country);

// Whether an address line names a post-office box ("PO Box 12", "P.O. Box 12", "Box 12"), where
// the mail goes rather than to the street line beside it.
bool IsPostOfficeBox(const QString& line);

// The addresses a household may be mailed at.
enum class AddressKind { Residence, Mailing, Alternate, Abroad };

// Which of them a household has: a block when its first line is filled, the address abroad when
// its text is.
struct FilledAddresses {
    bool residence = false, mailing = false, alternate = false, abroad = false;
    bool Has(AddressKind kind) const;
    // From the first lines of the residence, mailing and alternate blocks and the text abroad, as
    // stored: a text of blanks is empty.
    static FilledAddresses Of(const QString& resAddress1, const QString& mailAddress1, const QString& altAddress1,
                              const QString& intlAddress);
};

// An order an output takes a household's address by: the first kind in it the household has.
using AddressOrder = QList<AddressKind>;

// Where mail goes (labels, envelopes, postcards, the bulk-mail presort, the mail merge and ASCII
// files, and the lists that print the address of a name): the address abroad, then `chosen` (the
// run's address priority), then the residence, the mailing address and the alternate, so that
// every piece of one run goes to one place.
AddressOrder MailOrder(AddressKind chosen);
// Where a statement goes: the mailing address, the residence, the alternate, then abroad.
inline const AddressOrder StatementOrder{AddressKind::Mailing, AddressKind::Residence, AddressKind::Alternate,
                                         AddressKind::Abroad};
// Where visitors go, and what describes a household (full information, visitation reports and
// cards, the offices rap sheet, the child registry): the residence, else the address abroad.
inline const AddressOrder VisitOrder{AddressKind::Residence, AddressKind::Abroad};
// What a directory lists: the address "Address for Directory" names (`named`), else the first
// the household has.
AddressOrder DirectoryOrder(AddressKind named);

// The address an output prints for a household: the first kind of `order` it has, nothing when
// it has none of them.
std::optional<AddressKind> AddressToPrint(const FilledAddresses& filled, const AddressOrder& order);

// The residence as the printouts that describe or visit a household print it: `address1` (also
// when empty), `address2` when there is one, `cityLine` when there is one, the country when it is
// not home (CountryLine). A household without a residence has the lines of its address abroad
// (`abroad` as stored) in its place.
QStringList ResidenceOrAbroadLines(const QString& address1, const QString& address2, const QString& cityLine,
                                   const QString& country, const QString& abroad);

struct HouseholdAddress {
    QString labelText;
    QString homePhone;
    QString resAddress1, resAddress2, resCity, resState, resZip, resCountry;
    QString mailAddress1, mailAddress2, mailCity, mailState, mailZip, mailCountry;

    // "resAddress1" (also when empty), "resAddress2" when there is one, "City, ST Zip" (with
    // `beforeZip` between the state and the ZIP) when there is one, the country when it is not
    // home (CountryLine).
    QStringList ResidenceBlock(const QString& beforeZip = QStringLiteral(" ")) const;
    // The mailing address when "mailAddress1" is filled in, else the residence block.
    QStringList MailBlock(const QString& beforeZip = QStringLiteral(" ")) const;
    // Whether the block MailBlock() gives has a second street line (label placement).
    bool MailBlockHasSecondLine() const;
    // How many of the last lines of MailBlock() deliver it and stay when a label is short of
    // room: the city line, and the country below it when the block prints one.
    int MailBlockLinesThatDeliver() const;
};

// Nothing when there is no such household.
std::optional<HouseholdAddress> LoadHouseholdAddress(qel::db::Connection& connection, qint32 familyId);

// What "Send data to clipboard..." puts on the clipboard, by its option.
enum class ClipboardData { NameHomeAddress, NameAddressPhone, NamePhone, NameMailAddress, NameMailAddressPhone };

// The block's lines joined by the platform's line break.
QString ClipboardText(ClipboardData data, const QString& name, const HouseholdAddress& address);

} // namespace qel::members

/*
 * Builds the printed lines of a household's addresses and chooses which stored address an output
 * uses. Street blocks come from block, which drops an empty second line, an empty city line and a
 * home country; addresses abroad come from InternationalLines. FilledAddresses records which
 * addresses have a filled first line or text, and AddressToPrint walks an AddressOrder to the
 * first one present. LoadHouseholdAddress reads one FamilyRecords row into a HouseholdAddress,
 * whose MailBlock falls back to the residence when the mailing first line is empty, and
 * ClipboardText puts the chosen block under a name.
 */
#include "members/envelopes/HouseholdAddress.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/text/LineBreak.h"

#include <QRegularExpression>

#include <algorithm>

namespace qel::members {

using namespace qel::core;

namespace {

// The parts that hold more than blanks, joined by `separator`.
QString joined(std::initializer_list<QString> parts, const QString& separator)
{
    // A part of only blanks is dropped, but the parts kept are not trimmed.
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part;
    return present.join(separator);
}

QStringList block(const QString& line1, const QString& line2, const QString& city, const QString& state,
                  const QString& zip, const QString& country, const QString& beforeZip)
{
    // The first line stays even when empty, so a block always has at least one line.
    QStringList lines{line1};
    if (!line2.isEmpty())
        lines << line2;
    if (const QString last = CityStateZip(city, state, zip, beforeZip); !last.isEmpty())
        lines << last;
    if (const auto abroad = CountryLine(country))
        lines << *abroad;
    return lines;
}

} // namespace

QString CityStateZip(const QString& city, const QString& state, const QString& zip, const QString& beforeZip)
{
    // The state and ZIP are joined by beforeZip first, then the city and that result by ", ", each
    // separator used only between non-blank parts: "Springfield", "IL", "62701" gives
    // "Springfield, IL 62701", and with no state "Springfield, 62701".
    return joined({city, joined({state, zip}, beforeZip)}, QStringLiteral(", "));
}

QStringList InternationalLines(const QString& text)
{
    // The CRLF pair is listed first so it counts as one break.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : text.split(breaks))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

int AbroadLinesThatDeliver(const QStringList& lines)
{
    static const QRegularExpression digit(QStringLiteral("\\d"));
    const auto count = lines.size();
    // Scans from the last line up for a digit: ["Name", "12 Rue X", "75001 Paris", "France"] finds
    // it at index 2 and gives 4 - 2 = 2; with no digit the answer is 2, or the line count when
    // smaller, so an empty list gives 0.
    for (auto i = count - 1; i >= 0; --i)
        if (lines.at(i).contains(digit))
            return int(count - i);
    return int(std::min<qsizetype>(count, 2));
}

std::optional<QString> CountryLine(const QString& country)
{
    static const QRegularExpression blanksAndDots(QStringLiteral("[\\s.]"));
    static const QStringList home{QStringLiteral("US"), QStringLiteral("USA"), QStringLiteral("UNITEDSTATES"),
                                  QStringLiteral("UNITEDSTATESOFAMERICA"), QStringLiteral("AMERICA")};
    // Upper-casing and removing blanks and dots lets "u.s.a." and "United States" match "USA" and
    // "UNITEDSTATES".
    QString bare = country.toUpper();
    bare.remove(blanksAndDots);
    if (bare.isEmpty() || home.contains(bare))
        return std::nullopt;
    // A foreign country comes back trimmed, in the case it was typed in.
    return country.trimmed();
}

bool IsPostOfficeBox(const QString& line)
{
    // Case-insensitive, from the line's start after optional blanks: an optional "PO", "P.O.", "P
    // O" or "Post Office", then the word "box"; "Boxwood Lane" fails at the word boundary.
    static const QRegularExpression box(QStringLiteral("^\\s*(?:p\\.?\\s*o\\.?\\s*|post\\s+office\\s+)?box\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return box.match(line).hasMatch();
}

bool FilledAddresses::Has(AddressKind kind) const
{
    switch (kind) {
    case AddressKind::Residence: return residence;
    case AddressKind::Mailing: return mailing;
    case AddressKind::Alternate: return alternate;
    case AddressKind::Abroad: return abroad;
    }
    // Reached only for a value outside the four kinds.
    return false;
}

FilledAddresses FilledAddresses::Of(const QString& resAddress1, const QString& mailAddress1,
                                    const QString& altAddress1, const QString& intlAddress)
{
    // Only the first lines and the abroad text decide: a block with a second line but a blank
    // first line counts as absent.
    return {!resAddress1.trimmed().isEmpty(), !mailAddress1.trimmed().isEmpty(), !altAddress1.trimmed().isEmpty(),
            !intlAddress.trimmed().isEmpty()};
}

AddressOrder MailOrder(AddressKind chosen)
{
    // Abroad goes ahead of the run's chosen kind; chosen appears again later in the list, but as
    // it was checked already the repeat never matches.
    return {AddressKind::Abroad, chosen, AddressKind::Residence, AddressKind::Mailing, AddressKind::Alternate};
}

AddressOrder DirectoryOrder(AddressKind named)
{
    return {named, AddressKind::Residence, AddressKind::Mailing, AddressKind::Alternate, AddressKind::Abroad};
}

std::optional<AddressKind> AddressToPrint(const FilledAddresses& filled, const AddressOrder& order)
{
    // An empty order, or a household with none of its kinds, gives nullopt.
    for (const AddressKind kind : order)
        if (filled.Has(kind))
            return kind;
    return std::nullopt;
}

QStringList ResidenceOrAbroadLines(const QString& address1, const QString& address2, const QString& cityLine,
                                   const QString& country, const QString& abroad)
{
    // Only the residence's first line and the abroad text are passed, and VisitOrder tries the
    // residence first, so the abroad lines are used only when address1 is blank and abroad is not.
    if (AddressToPrint(FilledAddresses::Of(address1, {}, {}, abroad), VisitOrder) == AddressKind::Abroad)
        return InternationalLines(abroad);
    // Unlike block, the city line comes ready-made and address1 is kept even when empty.
    QStringList lines{address1};
    for (const QString& line : {address2, cityLine, CountryLine(country).value_or(QString())})
        if (!line.isEmpty())
            lines << line;
    return lines;
}

QStringList HouseholdAddress::ResidenceBlock(const QString& beforeZip) const
{
    return block(resAddress1, resAddress2, resCity, resState, resZip, resCountry, beforeZip);
}

QStringList HouseholdAddress::MailBlock(const QString& beforeZip) const
{
    // The fallback tests isEmpty, not blanks, so a mailing first line of spaces still selects the
    // mailing block.
    if (mailAddress1.isEmpty())
        return ResidenceBlock(beforeZip);
    return block(mailAddress1, mailAddress2, mailCity, mailState, mailZip, mailCountry, beforeZip);
}

bool HouseholdAddress::MailBlockHasSecondLine() const
{
    // Makes the same choice as MailBlock, so it describes the block a label actually prints.
    return !(mailAddress1.isEmpty() ? resAddress2 : mailAddress2).isEmpty();
}

int HouseholdAddress::MailBlockLinesThatDeliver() const
{
    // 2 when the chosen block prints a country under its city line, else 1.
    return CountryLine(mailAddress1.isEmpty() ? resCountry : mailCountry) ? 2 : 1;
}

std::optional<HouseholdAddress> LoadHouseholdAddress(qel::db::Connection& connection, qint32 familyId)
{
    qel::db::Table families(connection, *schema::findTable(QStringLiteral("FamilyRecords")));
    families.setIndexName(QStringLiteral("FAMILY ID NUM ORDER"));
    families.open();
    if (!families.findKey({familyId}))
        return std::nullopt;
    const auto text = [&families](const char* field) { return families.fieldByName(QLatin1String(field)).asString(); };
    HouseholdAddress a;
    // Fields not read stay empty, such as homePhone when the group may not read it.
    a.labelText = text("Label Text");
    // A group that may not read phone numbers copies none.
    if (const auto phone = families.fieldIndex(QStringLiteral("Home Phone")); phone && families.canRead(*phone))
        a.homePhone = text("Home Phone");
    a.resAddress1 = text("resAddress1");
    a.resAddress2 = text("resAddress2");
    a.resCity = text("resCity");
    a.resState = text("resState");
    a.resZip = text("resZip");
    a.resCountry = text("resCountry");
    a.mailAddress1 = text("mailAddress1");
    a.mailAddress2 = text("mailAddress2");
    a.mailCity = text("mailCity");
    a.mailState = text("mailState");
    a.mailZip = text("mailZip");
    a.mailCountry = text("mailCountry");
    return a;
}

QString ClipboardText(ClipboardData data, const QString& name, const HouseholdAddress& address)
{
    // The name is the first line of every option.
    QStringList lines{name};
    switch (data) {
    case ClipboardData::NameHomeAddress:
        lines << address.ResidenceBlock();
        break;
    case ClipboardData::NameAddressPhone:
        // The phone follows as its own line, empty when it was not read.
        lines << address.ResidenceBlock() << address.homePhone;
        break;
    case ClipboardData::NamePhone:
        // NamePhone is one line, the name and phone separated by two spaces, without the line
        // join.
        return name + QStringLiteral("  ") + address.homePhone;
    case ClipboardData::NameMailAddress:
        lines << address.MailBlock();
        break;
    case ClipboardData::NameMailAddressPhone:
        lines << address.MailBlock() << address.homePhone;
        break;
    }
    // Empty lines in the list, such as an empty first street line, are joined too.
    return qel::text::joinPlatformLines(lines);
}

} // namespace qel::members

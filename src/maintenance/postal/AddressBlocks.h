#pragma once

// The three address blocks of a household as the postal clean-up reads and writes them, and the
// household rows read for it.

#include <QString>

#include <array>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

struct AddressBlock {
    const char* address1;
    const char* address2;
    const char* city;
    const char* state;
    const char* zip;
    const char* deliveryPoint;
    const char* typeWord; // names the block in the exchange files
    const char* caption;  // over the block in the address update window
    const char* country;  // read, never written, by the postal clean-up
};

// Residence, mail, alternate: the order every walk takes them in.
inline constexpr std::array<AddressBlock, 3> AddressBlocks{{
    {"resAddress1", "resAddress2", "resCity", "resState", "resZip", "resDPBC", "Residence", "(Residence address)",
     "resCountry"},
    {"mailAddress1", "mailAddress2", "mailCity", "mailState", "mailZip", "mailDPBC", "Mail", "(Mail address)",
     "mailCountry"},
    {"altAddress1", "altAddress2", "altCity", "altState", "altZip", "altDPBC", "Alt Add", "(alternate address)",
     "altCountry"},
}};

// The stored widths of a block's values.
inline constexpr int NameWidth = 40;
inline constexpr int AddressWidth = 40;
inline constexpr int CityWidth = 20;
inline constexpr int StateWidth = 4;
inline constexpr int ZipWidth = 10;
inline constexpr int DeliveryPointWidth = 4;

struct BlockValues {
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString deliveryPoint;
    bool operator==(const BlockValues&) const = default;
};

struct HouseholdAddresses {
    qint32 familyId = 0;
    QString familyName;
    std::array<BlockValues, 3> blocks;
    std::array<QString, 3> countries;  // each block's "Country" box
};

// Every household with its three blocks, in "Family Name Order", read once into memory: a walk
// that writes as it goes then never re-reads what it walks.
std::vector<HouseholdAddresses> ReadHouseholdAddresses(qel::db::Connection& connection);

// The fields of a block in the order of BlockValues.
QStringList BlockFields(const AddressBlock& block);

} // namespace qel::maintenance

#pragma once

#include "printing/outputs/DirectoryFamily.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::printing {

class PrintRunContext;

// The family walk of the directory outputs (the printed directory, the directory file, the
// electronic directory, rotary cards and pictorial directories) and the readers of a household
// and its people.

// The size every directory prints a family picture at, in inches.
inline constexpr double DirectoryPictureWidth = 2.22;
inline constexpr double DirectoryPictureHeight = 1.85;

// One of the three address blocks of a family row.
struct DirectoryAddressBlock {
    QString address1, address2, city, state, zip, country;
    friend bool operator==(const DirectoryAddressBlock&, const DirectoryAddressBlock&) = default;
};

// What a directory entry reads of the family row.
struct DirectoryHousehold {
    enum class Block { Residence = 0, Mail = 1, Alternate = 2 };
    QString familyName;
    // "Address for Directory": "Residence", "Mail" and "Alternate" list their block and
    // "International" the "IntlAddress" text; any other value ("None", empty) lists no address.
    // A household without the address it names is listed with the first one it has: residence,
    // mail, alternate, then the text abroad.
    bool international = false;
    std::optional<Block> block;                   // the block listed, when one is
    std::array<DirectoryAddressBlock, 3> blocks;  // residence, mail, alternate, as stored
    QString intlAddress;                          // "IntlAddress" as stored
    QString homePhone;  // "Home Phone", or "Alt Home Phone" for "Alternate"; empty when confidential
    QString mainHomePhone;  // "Home Phone" whatever the address listed; empty when confidential
    QString picFile;
    QString comments;  // "Family Comments", read only by a reader made to read them

    // The address as listed: line 1, line 2 when not empty, "City, ST ZIP"; nothing when line 1
    // of the listed block is empty or no address is listed; the lines of the international text.
    QStringList addressLines() const;
    // The block listed; an empty one when the text abroad or no address is listed.
    DirectoryAddressBlock listedBlock() const { return block ? blocks[size_t(*block)] : DirectoryAddressBlock{}; }
    // The household's picture, read from its file in the pictures folder when it is there; a file
    // there that is no picture (a link, a FIFO, a folder, gigabytes) is left out with its line
    // noted on `canvas`.
    std::optional<QByteArray> picture(qel::report::ReportCanvas& canvas) const;
    friend bool operator==(const DirectoryHousehold&, const DirectoryHousehold&) = default;
};

// Reads households and their people with statements prepared once for the whole run, or all of
// them at the start.
class DirectoryReader {
public:
    // `withComments` reads the family comments with the household, in the same statement.
    explicit DirectoryReader(qel::db::Connection& connection, bool withComments = false);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Reads every household and person at once, in two statements, and answers the calls below
    // from them: for a run that goes through many households one by one.
    void readAll();

    // A confidential home phone is read only with `overridePhones` (ShownPhone); `upper`
    // upper-cases the address ("Name & Address in Upper Case").
    DirectoryHousehold household(qint32 familyId, bool overridePhones, bool upper);
    // The family's people in rank order.
    QList<DirectoryPerson> people(qint32 familyId);

private:
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

// The name style of a run: the window's choices and the preferences' formal-name parts.
DirectoryNameStyle DirectoryNameStyleOf(const PrintRunChoices& choices);

// Walks the selection once per household: rows the filters refuse and further rows of a
// household already met are counted and passed over; for each new household the name is counted
// and `entry` is called with its "Family ID Num" and the row's "Family Name". Two households of
// one family name are two entries.
void WalkDirectoryFamilies(PrintRunContext& run,
                           const std::function<void(qint32 familyId, const QString& familyName)>& entry);

} // namespace qel::printing

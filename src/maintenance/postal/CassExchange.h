#pragma once

// The exchange files of the outside address-certification program: "CASS.EXP", one line per
// address block sent, and its corrected answer "Cass2.EXP" in the same layout. Both are
// Windows-1252 text of lines ended by CR LF; every value stands in double quotes, separated by
// commas with nothing between:
//
//     "Name","Address","City","State","Zip","RecNum","Add Type","DP"
//     "Baker, Tom","12 Elm St","Salem","OR","97301","7","Residence","1234"
//
// RecNum (the household's key) and Add Type ("Residence", "Mail", "Alt Add") carry the block's
// identity through the outside program. A block sends its second address line when it has one,
// and its answer goes back into that line.

#include "maintenance/postal/AddressBlocks.h"
#include "platform/text/GuardedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::maintenance {

inline const QString CassExportFileName = QStringLiteral("CASS.EXP");
inline const QString CassImportFileName = QStringLiteral("Cass2.EXP");
// What the export sent, kept beside it: the answer is read back against it, whatever the outside
// program does to the export file itself.
inline const QString CassSentFileName = QStringLiteral("CASS Sent.EXP");
inline constexpr qel::text::FileKind CassFileKind{"address exchange file", 64 * 1024 * 1024};

// Whether a block is sent: never a block abroad (BlockAbroad), which the certification program
// would read as an address at home; else when its zip is 5 or 10 characters long as stored, or it
// is empty beside a first address line, a city and a state.
bool ExportsBlock(const BlockValues& block, const QString& country);
// Whether a block is an address abroad: it has a first line and its "Country" box names a country
// not home (CountryLine), whatever its postcode looks like.
bool BlockAbroad(const BlockValues& block, const QString& country);
// The line of one block, without its line break.
QString ExportBlock(const HouseholdAddresses& household, size_t block);
// The whole export file of every household, in name order, how many blocks it sends, and the
// blocks abroad it leaves out ("Müller (Residence address)").
struct CassExport {
    QByteArray bytes;
    int blocks = 0;
    QStringList abroad;
};
CassExport ExportCass(qel::db::Connection& connection);

// One line of the answer file.
struct CassLine {
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    qint32 recNum = 0;
    QString addType;
    QString deliveryPoint;
};
// The line's values, or nothing when it is longer than 255 characters, is not eight quoted values
// separated by commas, or its RecNum is no whole number.
std::optional<CassLine> ParseCassLine(const QString& line);

struct CassAnswer {
    std::vector<CassLine> lines;
    int unreadable = 0;
};
// Every line after the title line, parsed before anything is written.
CassAnswer ParseCassFile(const QByteArray& bytes);

struct CassWriteBack {
    int changed = 0;     // blocks the answer changed, written back
    int unchanged = 0;   // blocks that came back as they were sent, left as stored
    int noFamily = 0;    // lines whose RecNum names no household
    int unknownType = 0; // lines whose Add Type is none of the three
    int notSent = 0;     // lines of a block that the export did not send, left as stored
    // Blocks changed in the set since the export, left as stored: "Anderson (Residence address)".
    QStringList changedSinceExport;
};
// Writes the lines back into their households' blocks, in file order, in one transaction that
// keeps other writers off those households: the address into the second line when the block has
// one, else the first; city, state, zip and delivery point. Each answer is read against what the
// export sent for its block (`sent`, the lines of the kept copy): a value that differs from it
// only in case or in letters written plain (accents, "SS" for "ß") stays as stored, so that an
// answer in capitals writes nothing. A block whose stored values no longer send what was sent was
// changed since the export and is left as it is stored now. Throws a dataset error; then nothing
// is written.
CassWriteBack WriteBackCass(qel::db::Connection& connection, const std::vector<CassLine>& lines,
                            const std::vector<CassLine>& sent);

} // namespace qel::maintenance

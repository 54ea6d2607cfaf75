#pragma once

// Gifts whose giver is no longer on file: their "Indiv ID Num" names no person (the person was
// deleted, perhaps archived first), or they name no one at all. They stay on file, count in the
// reports that read gifts without their givers (the general system reports, the deposit
// registers) and are on no statement until they are moved to a person on file (Scan for orphaned
// contributions).

#include "platform/db/Currency.h"
#include "platform/db/Filter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct GiverNotOnFile {
    std::optional<qint32> indivID;  // nothing: gifts that name no giver
    QString archivedName;           // "Last, First" of the newest archive row of the number; empty when none
    qint64 gifts = 0;
    qel::db::Currency given;        // over the gifts' lines, as every report adds them

    // "1728 (archived as Anderson, Karen): 42 gifts, $3,361.02", "(no giver number): 1 gift, $5.00".
    QString text() const;
};

// The name the newest archive row of each number keeps ("Last, First"; by "Archive Date", then the
// row entered last); a number the archive does not hold is not in it. Archive rows numbered 0 or
// less are people archived before numbers were kept: they name no giver.
QHash<qint32, QString> ArchivedNames(qel::db::Connection& connection, const QVariantList& numbers);

// One line a giver (GiverNotOnFile::text()), each after a line break: the first 20, then how many
// more.
QString GiversNotOnFileLines(const QList<GiverNotOnFile>& givers);

// The line a report that counts gifts or pledges by person prints under its total for what it
// leaves out: "Not counted: 3 gifts, $330.17, of givers no longer on file" (`one` "gift", `many`
// "gifts", `whose` "of givers no longer on file"); empty when `count` is 0. A report whose total
// runs over the year so far and the report period in it says the period's part too, when it is
// not the whole: "... of givers no longer on file ($110.00 in the report period)".
QString NotCountedLine(qint64 count, const QString& one, const QString& many, const qel::db::Currency& sum,
                       const QString& whose, const std::optional<qel::db::Currency>& inPeriod = std::nullopt);
// NotCountedLine of the gifts of `givers`; `ofPeriod`, when given, those of the report period.
// When some of the gifts name no giver number, the line says "... without a giver on file".
QString GiversNotCountedLine(const QList<GiverNotOnFile>& givers,
                             const std::optional<QList<GiverNotOnFile>>& ofPeriod = std::nullopt);

// By giver number (the gifts that name no giver first), of the gifts dated `from` to `to`; of every
// date when both are empty. With `account`, only their splits to it (matched as AccountKey does)
// count. Refuses (RightsError) a group that may not open the contributions.
QList<GiverNotOnFile> GiversNotOnFile(qel::db::Connection& connection, const std::optional<QDate>& from = std::nullopt,
                                      const std::optional<QDate>& to = std::nullopt,
                                      const std::optional<QString>& account = std::nullopt);
// Of the gifts that `gifts` selects (a filter of the gifts' "g." columns), those whose giver is not
// on file, counted and added up by giver as GiversNotOnFile() does, without their archived names,
// in no order.
QList<GiverNotOnFile> GiftsOfGiversNotOnFile(qel::db::Connection& connection, const qel::db::Filter& gifts);
// `givers`, counted and added up by the caller, with their archived names, in the order of
// GiversNotOnFile().
QList<GiverNotOnFile> NamedGiversNotOnFile(qel::db::Connection& connection, QList<GiverNotOnFile> givers);

} // namespace qel::contributions

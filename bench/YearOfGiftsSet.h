#pragma once

// A sample set with a year of gifts for the statement benchmarks, by number of families: a folder
// made once with `sampledata --families N --year-of-gifts <sets>/N` under the folder that
// QEL_STATEMENT_SETS names (or, for 10,000 families, the set QEL_STATEMENT_SET names), else a
// fresh fill (a two-hundredth of the size in the test run's small runs). Opened as the programs
// open a set, with the catalogue declared and the accounts list read. A prepared set's file is read
// through once first, so that the first run at a size does not alone pay for a cold disk cache.

#include "SampleSetFill.h"

#include "core/data/SetDatabase.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <memory>

struct YearOfGiftsSet {
    std::unique_ptr<qel::test::DataSetFixture> filled;  // none when a prepared set is used
    QString folder;                                     // the data folder
    qel::db::Connection connection;
    QStringList accounts;

    explicit YearOfGiftsSet(int families)
    {
        folder = preparedFolder(families);
        if (folder.isEmpty()) {
            SampleOptions options;
            options.yearOfGifts = true;
            filled = std::make_unique<qel::test::DataSetFixture>();
            FillSampleSet(*filled, BenchSize(families), options);
            folder = filled->dataPath();
        } else {
            readThrough(dictionary());
        }
        open();
    }

    // The set in `dataFolder`, made beforehand (by another process of the benchmark).
    explicit YearOfGiftsSet(const QString& dataFolder) : folder(dataFolder) { open(); }

    QString dictionary() const { return QDir(folder).filePath(QStringLiteral("QEL2009.ADD")); }

private:
    void open()
    {
        qel::core::SetDatabase::Open(connection, dictionary(), QStringLiteral("Local"), qel::db::OpenMode::ReadWrite);
        connection.declareTables(qel::core::schema::dataSetTables());
        accounts = connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""))
                       .toString()
                       .split(QStringLiteral("\r\n"));
    }

    static void readThrough(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        while (!file.read(1 << 20).isEmpty()) {
        }
    }

public:
    // The folder of a set made beforehand for `families`; empty when there is none.
    static QString preparedFolder(int families)
    {
        if (SmallBenchRun())
            return {};
        QStringList candidates;
        if (const QString sets = qEnvironmentVariable("QEL_STATEMENT_SETS"); !sets.isEmpty())
            candidates << QDir(sets).filePath(QString::number(families));
        if (const QString set = qEnvironmentVariable("QEL_STATEMENT_SET"); !set.isEmpty() && families == 10000)
            candidates << set;
        for (const QString& candidate : candidates)
            if (QFileInfo(QDir(candidate).filePath(QStringLiteral("QEL2009.ADD"))).isFile())
                return candidate;
        return {};
    }
};

// The sets opened so far, by families; emptied before the application ends, as their connections
// need it.
inline std::map<int, std::unique_ptr<YearOfGiftsSet>>& YearOfGiftsSets()
{
    static std::map<int, std::unique_ptr<YearOfGiftsSet>> sets;
    return sets;
}

inline YearOfGiftsSet& YearOfGiftsSample(int families)
{
    auto& set = YearOfGiftsSets()[families];
    if (!set)
        set = std::make_unique<YearOfGiftsSet>(families);
    return *set;
}

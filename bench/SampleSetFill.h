#pragma once

// Fills a fresh data-file set with the made-up congregation for a benchmark; a failure ends the
// program with its reason.

#include "sampledata/SampleCongregation.h"
#include "support/DataSetFixture.h"

#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

// Returns the number of people written.
inline int FillSampleSet(const qel::test::DataSetFixture& set, int families, const SampleOptions& options = {})
{
    if (!set.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(set.error()));
        std::exit(1);
    }
    SampleCounts counts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench.sample"));
        db.setDatabaseName(set.dictionaryPath());
        QString error;
        if (!db.open() || !WriteSampleCongregation(db, families, 2009, counts, error, options)) {
            std::fprintf(stderr, "sample set: %s\n", qPrintable(error));
            std::exit(1);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench.sample"));
    return counts.individuals;
}

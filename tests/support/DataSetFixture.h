#pragma once

// A data-file set for tests: a fresh set unzipped from the data template into a temporary folder,
// optionally seeded with a small congregation. The folder is removed when the fixture ends.

#include <QString>
#include <QTemporaryDir>

namespace qel::test {

// The data template made by the build beside the programs (build/bin/QEL2009Data.Zip).
QString dataTemplatePath();

class DataSetFixture {
public:
    // Unzips the template; check isValid() (or use ASSERT_TRUE(set.isValid()) << set.error()).
    DataSetFixture();

    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The data folder, ending in a separator, and its "QEL2009.ADD".
    QString dataPath() const;
    QString dictionaryPath() const;

    // Adds the small congregation described below through a private connection, with bound values.
    // Returns false (and sets error()) when a statement fails.
    //   Families (Family ID Num 1..3): "Anderson" (3 people), "Baker" (2 people), "Carter" (1 person),
    //   all with residence addresses and home phones; Individuals 1..6 ranked within their families.
    //   Offices, talents and attendance rows for a few people; two gifts with splits over "Tithe" and
    //   "Building Fund"; one pledge.
    bool seedSmallCongregation();

    static constexpr int SeededFamilies = 3;
    static constexpr int SeededIndividuals = 6;

private:
    QTemporaryDir dir_;
    QString error_;
};

} // namespace qel::test

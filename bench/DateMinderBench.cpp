// The date minder opening on the 10,000-family sample set: the window built, the birthdays of the
// coming fortnight queried and shown; the goal is under half a second. With QEL_TEST_PG naming a
// server (scripts/with-postgres.sh) the same set is put on the server and timed there too.

#include "SampleSetFill.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "modules/dateminder/TDateFlagsForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/DataSetFixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qel::modules;

namespace {

const int kFamilies = BenchSize(10000);
constexpr int kRuns = 5;
constexpr double kGoalMs = 500;

void timeRuns(const char* engine, const std::function<void(qel::db::Connection&)>& open)
{
    qel::db::Connection connection;
    open(connection);
    connection.declareTables(qel::core::schema::dataSetTables());
    qel::core::TPreferences preferences;
    preferences.setDateMinderDefaultDate(0);
    preferences.setDateMinderDays(0, 14);
    std::vector<double> ms;
    int listed = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        TDateFlagsForm window(connection, preferences, nullptr, QDate(2009, 3, 10));
        window.FormShow();
        listed = window.Results().recordCount();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-10s median %8.1f ms  worst %8.1f ms  (goal %.0f ms: %s)  %d people listed\n", engine,
                ms[ms.size() / 2], ms.back(), kGoalMs, ms.back() < kGoalMs ? "met" : "MISSED", listed);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qel::test::DataSetFixture set;
    FillSampleSet(set, kFamilies);
    std::printf("Date minder opening on birthdays of 10-24 March, %d families, %d runs each\n", kFamilies, kRuns);
    OnBothEngines(set.dictionaryPath(), timeRuns);
    return 0;
}

// The phone-number kiosk on the 10,000-family sample set: four digits typed on its keypad and the
// time from the Find button to the household's members in the list. The goal is a quarter of a
// second; the program prints the slowest ending of the run against it.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "AttendanceSampleSet.h"

#include "attendance/entry/TAttPhoneNumEntryForm.h"
#include "attendance/entry/TAttendanceUpdateForm.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace qel::core;
using namespace qel::attendance;

namespace {

const int kFamilies = AttendanceSampleSet::kFamilies;
constexpr double kGoalMs = 250.0;

struct SampleSet : AttendanceSampleSet {
    QStringList endings;  // the last four digits of some households' home phones

    SampleSet()
    {
        QSqlQuery rows = connection.exec(QStringLiteral("SELECT \"Home Phone\" FROM \"FamilyRecords\" "
                                                        "ORDER BY (\"Family ID Num\" * 7919) % 10007"));
        while (rows.next()) {
            const QString phone = rows.value(0).toString().trimmed();
            if (phone.size() >= 4 && endings.size() < 500)
                endings << phone.right(4);
        }
    }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

double slowestMs = 0;

void Kiosk_Find(benchmark::State& state)
{
    SampleSet& s = sample();
    TAttendanceUpdateForm entry(s.connection);
    entry.SetForAllNames();
    entry.DateEdit->setDate(QDate(2009, 12, 27));
    entry.EventCombo->setEditText(QStringLiteral("Church"));
    TAttPhoneNumEntryForm kiosk(entry, s.connection);
    kiosk.show();
    int next = 0;
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kiosk.ClearButton->click();
        for (const QChar digit : s.endings[next++ % s.endings.size()])
            kiosk.DigitButtons[digit.digitValue()]->click();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        kiosk.FindButton->click();
        slowestMs = std::max(slowestMs, clock.nsecsElapsed() / 1e6);
        listed += kiosk.pnNamesList->count();
    }
    state.counters["listed"] = benchmark::Counter(listed, benchmark::Counter::kAvgIterations);
    kiosk.hide();
}

class GoalReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double find = times_["Kiosk_Find"];
        std::printf("\n%d people of %d families: %.1f ms per Find, slowest %.1f ms; goal %.0f ms: %s\n",
                    sample().people, kFamilies, find, slowestMs, kGoalMs, slowestMs < kGoalMs ? "met" : "MISSED");
    }
};

} // namespace

BENCHMARK(Kiosk_Find)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    GoalReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}

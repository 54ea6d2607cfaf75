// Marking attendance by scanned ID on the 10,000-family sample set (its attendance table holds
// some 325,000 rows): the digits of a person's ID go into the search box of attendance entry and
// the time runs from Enter to the row stored and the marked list updated. Beside it, a plain
// prepared INSERT of the same row into the same SQLite file. Prints scan/plain per mark.
#include <benchmark/benchmark.h>

#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "AttendanceSampleSet.h"

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "support/DataSetFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace qel::core;
using namespace qel::attendance;

namespace {

const int kFamilies = AttendanceSampleSet::kFamilies;
const QDate kSunday{2009, 12, 27};
// An event the sample set never holds: a scan marks, never meets a mark already stored.
const QString kEvent = QStringLiteral("Vespers");

struct SampleSet : AttendanceSampleSet {
    QList<qint32> ids;  // every person, in a fixed shuffled order
    int attendance = 0;
    int scanned = 0;    // over every run: a person is marked once per date, so each round of
                        // the people takes the next Sunday

    SampleSet()
    {
        attendance = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\"")).toInt();
        QSqlQuery rows = connection.exec(QStringLiteral("SELECT \"Indiv ID Num\" FROM \"Individuals\" "
                                                        "ORDER BY (\"Indiv ID Num\" * 7919) % 10007"));
        while (rows.next())
            ids << rows.value(0).toInt();
    }
};

SampleSet& sample()
{
    static SampleSet s;
    return s;
}

void Entry_ScanId(benchmark::State& state)
{
    SampleSet& s = sample();
    TAttendanceUpdateForm form(s.connection);
    form.SetForAllNames();
    form.show();
    form.EventCombo->setEditText(kEvent);
    for (auto _ : state) {
        state.PauseTiming();
        const int next = s.scanned++;
        if (const QDate sunday = kSunday.addDays(7 * (next / s.ids.size())); form.DateEdit->date() != sunday)
            form.DateEdit->setDate(sunday);
        form.SearchEdit->setText(QString::number(s.ids[next % s.ids.size()]));
        state.ResumeTiming();
        QTest::keyClick(form.SearchEdit, Qt::Key_Return);
    }
    state.counters["marked"] = double(form.MarkedIDs().size());
    form.hide();
}

void Plain_Insert(benchmark::State& state)
{
    SampleSet& s = sample();
    QSqlQuery insert(s.connection.database());
    insert.prepare(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") "
                                  "VALUES (?, ?, ?)"));
    int next = 0;
    for (auto _ : state) {
        insert.addBindValue(s.ids[next++ % s.ids.size()]);
        insert.addBindValue(kSunday.toString(Qt::ISODate));
        insert.addBindValue(kEvent);
        insert.exec();
    }
}

class RatioReporter : public RunTimesReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const SampleSet& s = sample();
        const double scan = times_["Entry_ScanId"];
        const double plain = times_["Plain_Insert"];
        if (plain > 0)
            std::printf("\n%d people of %d families, %d attendance rows: %.1f us per scanned mark, %.1f us per "
                        "plain insert: %.1fx\n",
                        s.people, kFamilies, s.attendance, scan, plain, scan / plain);
    }
};

} // namespace

BENCHMARK(Entry_ScanId)->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain_Insert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter);
}

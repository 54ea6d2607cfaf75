// "Find family" of the records window on a 10,000-family set with a year of gifts: the time from
// the click until the family lookup is on screen with its first rows painted, at the first opening
// of a run (the first family shown) and after a family was chosen (the lookup stands on the one
// after it, in the middle of the names). Each once more while another desk runs the year's detail
// statements to PDF on the same set (a second process, its own connection). Goal: under 0.5 s.
// The set is made once with `sampledata --families 10000 --year-of-gifts <folder>` and named by
// QEL_FIND_FAMILY_SET (the bench leaves lock files beside it: name a copy); without it the bench
// fills a 10,000-family set of its own first.

#include "BenchStatementChoices.h"
#include "SampleSetFill.h"
#include "WidgetBenchMain.h"

#include "contributions/statements/ContributionRun.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/state/MembersState.h"
#include "members/lookup/NameLookups.h"
#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ModalShow.h"
#include "support/TempFolder.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <memory>

using namespace qel::members;

namespace {

// The variable that makes this program the other desk's statement run on the set it names.
constexpr const char* StatementDesk = "QEL_FIND_FAMILY_STATEMENT_DESK";

QString setDictionary(std::unique_ptr<qel::test::DataSetFixture>& filled)
{
    const QString folder = qEnvironmentVariable("QEL_FIND_FAMILY_SET");
    if (!folder.isEmpty())
        return folder + QStringLiteral("/QEL2009.ADD");
    filled = std::make_unique<qel::test::DataSetFixture>();
    SampleOptions options;
    options.yearOfGifts = true;
    FillSampleSet(*filled, BenchSize(10000), options);
    return filled->dictionaryPath();
}

// The records window over the set, its lookups made as the main window makes them.
struct RecordsDesk {
    std::unique_ptr<qel::test::DataSetFixture> filled;
    qel::test::TempFolder programFolder;
    QString dictionary = setDictionary(filled);
    qel::db::Connection db;
    std::unique_ptr<qel::core::TDM> dm;
    std::unique_ptr<TEnterModifyNamesForm> form;
    qint32 middleFamily = -1;

    RecordsDesk()
    {
        db.openSqlite(dictionary);
        qel::core::Program().SystemDir = programFolder.path();
        qel::core::Program().UserGroup = QStringLiteral("Administrators");
        qel::core::Program().ActiveModule = qel::core::amMainWindow;
        dm = std::make_unique<qel::core::TDM>(db);
        qel::core::InstallRecordRules(*dm);
        dm->tbFamilyInfo->open();
        dm->tbIndivInfo->open();
        CreateNameLookups(db, nullptr);
        form = std::make_unique<TEnterModifyNamesForm>();
        form->ActivateTables();
        form->FormActivate();
        form->show();
        const int families = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\"")).toInt();
        middleFamily = db.scalar(QStringLiteral("SELECT \"Family ID Num\" FROM \"FamilyRecords\" "
                                                "ORDER BY \"Family Name\", \"Family ID Num\" LIMIT 1 OFFSET ?"),
                                 {families / 2})
                           .toInt();
    }

    ~RecordsDesk()
    {
        form.reset();
        delete Members().FamilyNameLookupForm.data();
        delete Members().IndividualNameLookupForm.data();
        dm.reset();
        db.close();
    }
};

std::unique_ptr<RecordsDesk>& deskHolder()
{
    static std::unique_ptr<RecordsDesk> desk;
    return desk;
}

RecordsDesk& desk()
{
    if (!deskHolder())
        deskHolder() = std::make_unique<RecordsDesk>();
    return *deskHolder();
}

// The other desk: this program again, running the year's statements on the set over and over.
class StatementDeskProcess {
public:
    explicit StatementDeskProcess(const QString& dictionary)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(StatementDesk), dictionary);
        process_.setProcessEnvironment(environment);
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QCoreApplication::applicationFilePath(), {});
        // It says when its run has begun; the lookup opens once the run is into its givers.
        running_ = process_.waitForReadyRead(120000);
        QThread::sleep(SmallBenchRun() ? 0 : 2);
    }
    ~StatementDeskProcess()
    {
        process_.kill();
        process_.waitForFinished();
    }
    bool running() const { return running_ && process_.state() == QProcess::Running; }

private:
    QProcess process_;
    bool running_ = false;
};

int RunStatementDesk(const QString& dictionary)
{
    qel::db::Connection connection;
    connection.openSqlite(dictionary);
    connection.declareTables(qel::core::schema::dataSetTables());
    const QStringList accounts = connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""))
                                     .toString()
                                     .split(QStringLiteral("\r\n"));
    const qel::test::TempFolder folder;
    for (bool first = true;; first = false) {
        qel::report::RunOptions options;
        options.destination = qel::report::Destination::PdfFile;
        options.filePath = folder.file(QStringLiteral("statements.pdf"));
        options.streamPages = true;
        qel::report::ReportRun report(options);
        if (first) {
            std::printf("running\n");
            std::fflush(stdout);
        }
        RunContributionStatements(connection, BenchStatementChoices(0, accounts, QDate(2008, 7, 1)), report, {});
    }
}

// Argument 0: the first opening of the run; 1: after a family was chosen.
void findFamily(benchmark::State& state, bool statementsRunning)
{
    RecordsDesk& d = desk();
    std::unique_ptr<StatementDeskProcess> otherDesk;
    if (statementsRunning) {
        otherDesk = std::make_unique<StatementDeskProcess>(d.dictionary);
        if (!otherDesk->running())
            return state.SkipWithError("the other desk's statement run did not start");
    }
    const bool afterChoice = state.range(0) != 0;
    QElapsedTimer clock;
    double shown = 0;
    // The window shown and painted whole, as its first screen; then the user closes it.
    qel::ui::ModalShowOverride user([&](QDialog& lookup) {
        lookup.show();
        const QPixmap screen = lookup.grab();
        shown = clock.nsecsElapsed() / 1e9;
        return int(QDialog::Rejected);
    });
    for (auto _ : state) {
        Members().LastLookupFamilyID = afterChoice ? d.middleFamily : -1;
        shown = 0;
        clock.start();
        d.form->FindFamilyButton->click();
        if (shown == 0)
            return state.SkipWithError("the family lookup was not shown");
        state.SetIterationTime(shown);
    }
    if (otherDesk && !otherDesk->running())
        state.SkipWithError("the other desk's statement run ended early");
}

void BM_FindFamily(benchmark::State& state)
{
    findFamily(state, false);
}

void BM_FindFamilyBesideStatements(benchmark::State& state)
{
    findFamily(state, true);
}

const int kOpenings = SmallBenchRun() ? 1 : 9;
BENCHMARK(BM_FindFamily)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kOpenings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFamilyBesideStatements)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kOpenings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const QString dictionary = qEnvironmentVariable(StatementDesk); !dictionary.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return RunStatementDesk(dictionary);
    }
    return RunWidgetBenchmarks(argc, argv, nullptr, [] { deskHolder().reset(); });
}

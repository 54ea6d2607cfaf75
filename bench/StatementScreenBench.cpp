// What the treasurer waits for in the statements window on a display: the first Begin after the
// program starts, "Detail statement", June 2009 ("Current Period" 6/1/2009 to 6/30/2009, prior
// period from 1/1/2009), "Screen", and then "Next page" (the page box's Up key) ten times while
// the run goes on. The window runs in a process of its own (this program started again with
// `--window <folder>`) on the X display of the benchmark, or on an Xvfb server it starts where there
// is none (BenchDisplay.h); Begin is clicked and the keys typed as a user does, and the screen is
// read every 10 ms: page 1 counts from the click until the page shows printed on the screen, and
// each answer from the key until the page on the screen changes. At 2,500, 20,000 and 100,000
// families, three runs a size (one in the test run's small runs). Goals: page 1 within 0.5 s, each
// answer within 0.2 s. Beside each run, the plain program on the same road: a window of Qt alone
// (`--plain-window <folder>`) whose button reads the first giver's statement of the same run with
// Qt SQL and paints it, and whose Up key paints the next giver's. The sets: YearOfGiftsSet.h.

#include "BenchSize.h"
#include "PlainStatementLoop.h"
#include "RunTimesReporter.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "contributions/statements/TStatementsForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListNames.h"
#include "platform/report/PreviewPages.h"
#include "platform/ui/DateEdit.h"
#include "support/TempFolder.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "BenchDisplay.h"

namespace {

const char* const WindowOption = "--window";
const char* const PlainWindowOption = "--plain-window";

constexpr int ScreenFamilies[] = {2500, 20000, 100000};
constexpr double PageOneGoal = 0.5;
constexpr double AnswerGoal = 0.2;

// --- The window, in a process of its own ---------------------------------------------------------

// A line for the benchmark: `what` and the global rectangle of `widget`.
void tell(const char* what, const QWidget& widget)
{
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", what, at.x(), at.y(), widget.width(), widget.height());
    std::fflush(stdout);
}

// Tells where the preview's page and its page box are, at the page's first paint.
class PreviewPlaces : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (told_ || event->type() != QEvent::Paint)
            return false;
        auto* pages = qobject_cast<qel::report::PreviewPages*>(watched->parent());
        if (!pages || pages->viewport() != watched)
            return false;
        told_ = true;
        tell("page", *pages->viewport());
        if (auto* box = pages->window()->findChild<QSpinBox*>(QStringLiteral("PageNumber")))
            tell("pagebox", *box);
        return false;
    }

private:
    bool told_ = false;
};

int showStatementsWindow(const QString& folder)
{
    using namespace qel::contributions;
    qel::test::TempFolder program;
    qel::core::Program().SystemDir = program.path();
    YearOfGiftsSet set(folder);
    qel::core::Program().DataPath = set.folder;
    qel::core::Program().DictionaryPath = set.dictionary();
    qel::core::ContribAccountsList = set.accounts;
    PreviewPlaces places;
    qApp->installEventFilter(&places);
    TStatementsForm form(set.connection);
    form.show();
    form.FormShow();
    form.StatementsCombo->setCurrentIndex(int(StatementType::Detail));
    form.ReportDateEdit->setDate(QDate(2009, 6, 30));
    form.FromEdit->setDate(QDate(2009, 6, 1));
    form.ToEdit->setDate(QDate(2009, 6, 30));
    form.PriorEdit->setDate(QDate(2009, 1, 1));
    form.Column->Destination->rbScreen->click();
    // Told once the window is on the screen.
    QTimer::singleShot(500, &form, [&form] { tell("begin", *form.Column->Begin); });
    return qApp->exec();
}

// The plain window: a button, then a page a giver, painted as the plain loop paints a statement.
class PlainWindow : public QWidget {
public:
    explicit PlainWindow(const QString& folder) : db_(plain::openSet(folder))
    {
        resize(900, 960);
        begin_ = new QPushButton(QStringLiteral("Begin"), this);
        begin_->move(10, 10);
        connect(begin_, &QPushButton::clicked, this, [this] {
            begin_->hide();
            setFocus();
            showGiver(0);
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up && page_)
            showGiver(shown_ + 1);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!page_)
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, *page_);
    }

private:
    // The giver `number` of the run's order with the gifts of the period, one statement in the window.
    void showGiver(int number)
    {
        const QList<plain::Giver> givers = plain::readGivers(db_, QDate(2009, 6, 1), QDate(2009, 6, 30), number + 1);
        if (givers.size() <= number)
            return;
        const plain::Giver& giver = givers.at(number);
        QImage page(size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(4252);  // 108 dots an inch: a letter page across the window
        page.setDotsPerMeterY(4252);
        QPainter painter(&page);
        const plain::Fonts fonts(&page);
        plain::Page drawn(painter, fonts);
        plain::drawJuneDetail(drawn, db_, giver, {});
        painter.end();
        page_ = std::move(page);
        shown_ = number;
        update();
    }

    QSqlDatabase db_;
    QPushButton* begin_ = nullptr;
    std::optional<QImage> page_;
    int shown_ = 0;
};

int showPlainWindow(const QString& folder)
{
    PlainWindow window(folder);
    window.show();
    QTimer::singleShot(500, &window, [&window] {
        tell("page", window);
        tell("pagebox", window);
        tell("begin", *window.findChild<QPushButton*>());
    });
    return qApp->exec();
}

// --- The benchmark: the user at the display -------------------------------------------------------

struct Waits {
    double pageOne = -1;
    std::vector<double> answers;
};

// Starts `option` on the set of state.range(0) families, clicks Begin and types Up ten times.
Waits watch(benchmark::State& state, const char* option)
{
    YearOfGiftsSet& set = YearOfGiftsSample(int(state.range(0)));
    const BenchDisplay& display = BenchDisplay::get();
    QProcess window;
    window.setProcessEnvironment(display.environment());
    window.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), set.folder});
    std::map<QString, ScreenArea> places;
    QByteArray told;
    const auto readTold = [&] {
        window.waitForReadyRead(0);
        told += window.readAllStandardOutput();
        while (told.contains('\n')) {
            const QList<QByteArray> words = told.left(told.indexOf('\n')).split(' ');
            told.remove(0, told.indexOf('\n') + 1);
            if (words.size() == 5)
                places[QString::fromLatin1(words[0])] = {words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()};
        }
    };
    const auto waitFor = [&](const QString& place) {
        for (int tries = 0; tries < 6000 && !places.count(place); ++tries) {
            readTold();
            if (window.state() == QProcess::NotRunning)
                break;
            QThread::msleep(10);
        }
        return places.count(place) > 0;
    };
    Waits waits;
    const auto end = qScopeGuard([&window] {
        window.kill();
        window.waitForFinished();
    });
    if (!waitFor(QStringLiteral("begin"))) {
        state.SkipWithError(qPrintable(QStringLiteral("the window did not open: ")
                                       + QString::fromLocal8Bit(window.readAllStandardError())));
        return waits;
    }
    const ScreenArea begin = places[QStringLiteral("begin")];
    QElapsedTimer sinceClick;
    sinceClick.start();
    display.click(begin.x + begin.width / 2, begin.y + begin.height / 2);
    if (!waitFor(QStringLiteral("page")) || !waitFor(QStringLiteral("pagebox"))) {
        state.SkipWithError("no page was shown");
        return waits;
    }
    const ScreenArea page = places[QStringLiteral("page")];
    const auto shown = display.secondsUntil(page, [](const ScreenLook& look) { return look.showsPrintedPage(); }, 60,
                                            readTold);
    if (!shown) {
        state.SkipWithError("page 1 never showed");
        return waits;
    }
    waits.pageOne = double(sinceClick.nsecsElapsed()) / 1e9;
    const ScreenArea box = places[QStringLiteral("pagebox")];
    display.click(box.x + 6, box.y + box.height / 2);
    const int keys = SmallBenchRun() ? 2 : 10;
    for (int key = 0; key < keys; ++key) {
        QThread::msleep(200);
        const quint64 before = display.look(page).print;
        QElapsedTimer sinceKey;
        sinceKey.start();
        display.key(QStringLiteral("Up"));
        if (!display.secondsUntil(page, [before](const ScreenLook& look) { return look.print != before; }, 30, readTold))
            break;  // the last page
        waits.answers.push_back(double(sinceKey.nsecsElapsed()) / 1e9);
    }
    return waits;
}

template <const char* Option>
void BM_Screen(benchmark::State& state)
{
    Waits waits;
    for (auto _ : state)
        waits = watch(state, Option);
    state.counters["page1_s"] = waits.pageOne;
    state.counters["answer_max_s"] = waits.answers.empty() ? -1 : *std::max_element(waits.answers.begin(), waits.answers.end());
    std::vector<double> sorted = waits.answers;
    std::sort(sorted.begin(), sorted.end());
    state.counters["answer_median_s"] = sorted.empty() ? -1 : sorted[sorted.size() / 2];
}

constexpr char StatementsRoad[] = "--window";
constexpr char PlainRoad[] = "--plain-window";

// Each run beside its plain program, with the load when the pair ended.
class ScreenReporter : public RunTimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto figure = [&run](const char* name) {
                const auto found = run.counters.find(name);
                return found == run.counters.end() ? -1.0 : found->second.value;
            };
            const std::string name = run.benchmark_name();
            Row row{name.substr(0, name.find("/iterations")), figure("page1_s"), figure("answer_median_s"),
                    figure("answer_max_s"), loadAverage()};
            rows_.push_back(row);
        }
        RunTimesReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        RunTimesReporter::Finalize();
        std::printf("\nOn the display, seconds from the click to page 1 and from each Up key to the next page "
                    "(goals: %.1f s and %.1f s):\n", PageOneGoal, AnswerGoal);
        for (const Row& row : rows_)
            std::printf("  %-36s page 1 %6.3f  answers median %6.3f, most %6.3f  (load %s)\n", row.name.c_str(),
                        row.pageOne, row.median, row.most, row.load.c_str());
    }

private:
    struct Row {
        std::string name;
        double pageOne;
        double median;
        double most;
        std::string load;
    };
    std::vector<Row> rows_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && (std::strcmp(argv[1], WindowOption) == 0 || std::strcmp(argv[1], PlainWindowOption) == 0)) {
        QApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        try {
            return std::strcmp(argv[1], WindowOption) == 0 ? showStatementsWindow(folder) : showPlainWindow(folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    const int runs = SmallBenchRun() ? 1 : 3;
    for (const int families : ScreenFamilies)
        for (int run = 0; run < runs; ++run) {
            benchmark::RegisterBenchmark("BM_Screen/statements", BM_Screen<StatementsRoad>)->Arg(families)->Iterations(1)->UseRealTime();
            benchmark::RegisterBenchmark("BM_Screen/plain", BM_Screen<PlainRoad>)->Arg(families)->Iterations(1)->UseRealTime();
        }
    ScreenReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}

#include "widgets/PrintStatusWidgets.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qel::widgets;

namespace {

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct StatusRow {
    QWidget window;
    QLabel* status = new QLabel(QStringLiteral("  Printing Status"), &window);
    QLabel* count = new QLabel(QStringLiteral("  Idle"), &window);
    QProgressBar* bar = new QProgressBar(&window);
    QPushButton* abort = new QPushButton(QStringLiteral("&Abort Printing"), &window);
    PaintCounter counter;
    PrintStatusWidgets display{status, count, bar, abort};

    StatusRow()
    {
        auto* layout = new QHBoxLayout(&window);
        for (QWidget* part : {static_cast<QWidget*>(status), static_cast<QWidget*>(count), static_cast<QWidget*>(bar),
                              static_cast<QWidget*>(abort)})
            layout->addWidget(part);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        count->installEventFilter(&counter);
        bar->installEventFilter(&counter);
    }

    // A run that holds the event loop and counts `names` as it goes.
    qint64 countNames(int names)
    {
        QElapsedTimer run;
        run.start();
        display.setProgressMaximum(names);
        for (int done = 1; done <= names; ++done) {
            display.setCountText(QStringLiteral("  %1").arg(done));
            display.setProgress(done);
        }
        return run.elapsed();
    }
};

// A run counting thousands of names paints the count and the bar a few times a second, not once a
// name, and what it held back shows at once where the run next says something.
TEST(PrintStatusWidgetsTest, TheCountAndTheBarArePaintedAtAHumanPace)
{
    StatusRow row;
    const qint64 ms = row.countNames(20000);
    // The first name paints at once, then one paint of each (count and bar) per interval.
    EXPECT_LE(row.counter.paints, 2 * (2 + int(ms / PrintStatusWidgets::PaintIntervalMs))) << ms << " ms";
    EXPECT_GE(row.counter.paints, 2);

    row.display.setStatusText(QStringLiteral("  Finished."));
    EXPECT_EQ(row.count->text(), QStringLiteral("  20000"));
    EXPECT_EQ(row.bar->value(), 20000);
    EXPECT_EQ(row.status->text(), QStringLiteral("  Finished."));
}

// The count's text is the label's at once; where the run says nothing more, what was held back is
// painted when the event loop next turns, or when the run ends.
TEST(PrintStatusWidgetsTest, WhatWasHeldBackShowsWhenTheLoopTurnsOrTheRunEnds)
{
    for (const bool loopTurns : {true, false}) {
        SCOPED_TRACE(loopTurns);
        StatusRow row;
        row.countNames(3);
        EXPECT_EQ(row.count->text(), QStringLiteral("  3"));
        EXPECT_LT(row.bar->value(), 3);  // held back
        const int paints = row.counter.paints;
        if (loopTurns)
            QTest::qWait(PrintStatusWidgets::PaintIntervalMs + 200);
        else
            row.display.showRunEnd({qel::report::RunOutcome::Delivered, QString(), 1, {}});
        EXPECT_EQ(row.count->text(), QStringLiteral("  3"));
        EXPECT_EQ(row.bar->value(), 3);
        EXPECT_GE(row.counter.paints, paints + 2);  // the count and the bar
    }
}

} // namespace

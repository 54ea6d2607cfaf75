#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include <functional>
#include <stdexcept>

#include "platform/report/PreviewPages.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ModalShow.h"

using namespace qel::report;

namespace {

constexpr int kPages = 12;

// The preview window on screen, if any.
ReportPreviewDialog* shownPreview()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<ReportPreviewDialog*>(window); preview && preview->isVisible())
            return preview;
    }
    return nullptr;
}

bool anyPreviewLeft()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<ReportPreviewDialog*>(window))
            return true;
    }
    return false;
}

QAction* action(ReportPreviewDialog& preview, const char* name)
{
    return preview.findChild<QAction*>(QLatin1String(name));
}

QString pageCountText(ReportPreviewDialog& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("PageCount"))->text().trimmed();
}

// Lets the run turn the event loop as a long run does between its rows, until `done` holds or a
// few seconds have passed.
void keepRunning(ReportRun& run, const std::function<bool()>& done)
{
    for (int tries = 0; tries < 100 && !done(); ++tries) {
        QThread::msleep(60);  // past the run's pace of letting events through
        run.keepGoing();
    }
}

// A list of kPages pages of 30 names, the run asked before each name whether to go on;
// `onPage(page, run)` is called as each page's first name is due.
ReportRun::Body pagedList(std::function<void(int page, ReportRun& run)> onPage)
{
    return [onPage = std::move(onPage)](ReportCanvas& canvas, ReportRun& run) {
        for (int page = 1; page <= kPages; ++page) {
            if (page > 1)
                canvas.newPage();
            for (int row = 0; row < 30; ++row) {
                if (!run.keepGoing())
                    return;
                if (row == 0)
                    onPage(page, run);
                canvas.println(QStringLiteral("Name %1 %2").arg(page).arg(row));
            }
        }
    };
}

// Stands in for the user who closes the preview once the run is over.
qel::ui::ModalShowOverride closedAtTheEnd()
{
    return qel::ui::ModalShowOverride([](QDialog&) { return int(QDialog::Accepted); });
}

RunOptions toPreview()
{
    RunOptions options;
    options.destination = Destination::Preview;
    options.title = QStringLiteral("Names Preview");
    return options;
}

} // namespace

// The preview opens on page 1 while the run goes on drawing, takes the later pages as they are
// finished, and keeps "Last page" and "Print" for the end of the run; then the same window shows
// every page and is waited for until it closes.
TEST(RunPreviewTest, ThePreviewOpensOnTheFirstPageAndTakesTheLaterPagesAsTheRunDrawsThem)
{
    const auto closed = closedAtTheEnd();
    ReportRun run(toPreview());
    QPointer<ReportPreviewDialog> opened;
    int paintedEarly = 0;
    std::vector<int> counts;  // the preview's page count while page 4, 8 and 12 are drawn
    const RunResult result = run.execute(pagedList([&](int page, ReportRun& r) {
        if (page == 1) {
            EXPECT_EQ(shownPreview(), nullptr) << "no page is finished yet";
            return;
        }
        if (page == 2) {
            opened = shownPreview();
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->windowTitle(), QStringLiteral("Names Preview"));
            EXPECT_TRUE(opened->isModal());
            EXPECT_TRUE(opened->running());
            EXPECT_EQ(opened->pages().pageCount(), 1);
            EXPECT_EQ(opened->pages().currentPage(), 1);
            keepRunning(r, [&] { return opened->pages().paintedPages() > 0; });
            paintedEarly = opened->pages().paintedPages();
            EXPECT_FALSE(action(*opened, "LastPage")->isEnabled());
            EXPECT_FALSE(action(*opened, "PrintPages")->isEnabled());
            EXPECT_TRUE(action(*opened, "AbortRun")->isVisible());
        }
        if (page % 4 == 0 && opened) {
            keepRunning(r, [&] { return opened->pages().pageCount() == page - 1; });
            counts.push_back(opened->pages().pageCount());
            EXPECT_EQ(pageCountText(*opened), QStringLiteral("of %1").arg(page - 1));
            EXPECT_EQ(opened->pages().currentPage(), 1);
        }
    }));
    EXPECT_GT(paintedEarly, 0);
    EXPECT_EQ(counts, (std::vector<int>{3, 7, 11}));
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    EXPECT_EQ(result.pages, kPages);
    EXPECT_FALSE(anyPreviewLeft());
}

TEST(RunPreviewTest, AtTheEndTheSameWindowShowsEveryPageAndLastPageAndPrintServe)
{
    ReportRun run(toPreview());
    QPointer<ReportPreviewDialog> opened;
    int waitedFor = 0;
    const qel::ui::ModalShowOverride modal([&](QDialog& dialog) {
        ++waitedFor;
        auto* preview = qobject_cast<ReportPreviewDialog*>(&dialog);
        EXPECT_EQ(preview, opened.data());
        if (preview) {
            EXPECT_FALSE(preview->running());
            EXPECT_EQ(preview->pages().pageCount(), kPages);
            EXPECT_EQ(pageCountText(*preview), QStringLiteral("of %1").arg(kPages));
            EXPECT_TRUE(action(*preview, "PrintPages")->isEnabled());
            EXPECT_FALSE(action(*preview, "AbortRun")->isVisible());
            action(*preview, "LastPage")->trigger();
            EXPECT_EQ(preview->pages().currentPage(), kPages);
        }
        return int(QDialog::Accepted);
    });
    bool openedEarly = false;
    const RunResult result = run.execute(pagedList([&](int page, ReportRun&) {
        if (page == 2) {
            opened = shownPreview();
            openedEarly = opened != nullptr;
        }
    }));
    EXPECT_TRUE(openedEarly);
    EXPECT_EQ(waitedFor, 1);
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    EXPECT_FALSE(anyPreviewLeft());
}

// "Abort" in the preview and closing the preview while the run draws both stop the run after the
// row under way, through the window's own Abort where the run was given one. An aborted run's
// preview stays open on what was drawn; a closed one is not opened again, and the run ends cleanly
// with the pages it drew.
TEST(RunPreviewTest, AbortInThePreviewOrClosingItStopsTheRun)
{
    struct Case {
        const char* name;
        bool close;
        bool windowAbort;
    };
    for (const Case c : {Case{"abort", false, false}, Case{"abort through the window's", false, true},
                         Case{"close", true, false}, Case{"close through the window's", true, true}}) {
        SCOPED_TRACE(c.name);
        ReportRun run(toPreview());
        int windowAborts = 0;
        if (c.windowAbort) {
            run.setAbortHandler([&] {
                ++windowAborts;
                run.abort();
            });
        }
        int waitedFor = 0;
        int pagesAtTheEnd = 0;
        const qel::ui::ModalShowOverride modal([&](QDialog& dialog) {
            ++waitedFor;
            pagesAtTheEnd = qobject_cast<ReportPreviewDialog*>(&dialog)->pages().pageCount();
            return int(QDialog::Accepted);
        });
        int lastPage = 0;
        const RunResult result = run.execute(pagedList([&](int page, ReportRun&) {
            lastPage = page;
            if (page != 4)
                return;
            ReportPreviewDialog* preview = shownPreview();
            ASSERT_NE(preview, nullptr);
            if (c.close)
                preview->close();
            else
                action(*preview, "AbortRun")->trigger();
        }));
        EXPECT_EQ(lastPage, 4);
        EXPECT_TRUE(run.aborted());
        EXPECT_EQ(windowAborts, c.windowAbort ? 1 : 0);
        EXPECT_EQ(result.outcome, RunOutcome::Delivered);
        EXPECT_EQ(result.pages, 4);
        ASSERT_NE(run.document(), nullptr);
        EXPECT_EQ(run.document()->pageCount(), 4);
        EXPECT_EQ(waitedFor, c.close ? 0 : 1);
        if (!c.close) {
            EXPECT_EQ(pagesAtTheEnd, 4);
        }
        EXPECT_FALSE(anyPreviewLeft());
    }
}

// A run that fails or is cancelled after its preview opened closes the preview and shows nothing.
TEST(RunPreviewTest, APreviewOpenWhenTheRunFailsOrIsCancelledCloses)
{
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "failed" : "cancelled");
        ReportRun run(toPreview());
        int waitedFor = 0;
        const qel::ui::ModalShowOverride modal([&](QDialog&) {
            ++waitedFor;
            return int(QDialog::Accepted);
        });
        bool wasOpen = false;
        const RunResult result = run.execute(pagedList([&](int page, ReportRun& r) {
            if (page != 3)
                return;
            wasOpen = shownPreview() != nullptr;
            if (fail)
                throw std::runtime_error("The table is locked.");
            r.cancel();
        }));
        EXPECT_TRUE(wasOpen);
        EXPECT_EQ(result.outcome, fail ? RunOutcome::Failed : RunOutcome::Cancelled);
        EXPECT_EQ(waitedFor, 0);
        EXPECT_FALSE(anyPreviewLeft());
    }
}

// A preview that stays open beside its window is left open, with every page, when the run is over.
TEST(RunPreviewTest, APreviewThatStaysOpenIsLeftOpenOnceTheRunIsOver)
{
    RunOptions options = toPreview();
    options.previewLook = {.maximised = true, .staysOpen = true};
    ReportRun run(options);
    bool modalDuringRun = true;
    const RunResult result = run.execute(pagedList([&](int page, ReportRun&) {
        if (page == 2 && shownPreview())
            modalDuringRun = shownPreview()->isModal();
    }));
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    EXPECT_FALSE(modalDuringRun);
    QPointer<ReportPreviewDialog> left = shownPreview();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->running());
    EXPECT_EQ(left->pages().pageCount(), kPages);
    EXPECT_TRUE(left->windowState() & Qt::WindowMaximized);
    left->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(left, nullptr);
}

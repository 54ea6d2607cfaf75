#include "widgets/PrintColumn.h"

#include "platform/report/ReportCanvas.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using qel::report::RunOutcome;

namespace {

// Abort keeps the pages drawn so far, and the window's closing word ("Finished.") does not
// cover up that the run was aborted; the next run ends as usual.
TEST(PrintColumnTest, AnAbortedRunStillSaysSoAfterItsPagesAreShown)
{
    QWidget page;
    PrintColumn column(&page);
    int shown = 0;
    column.PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
    const ReportRequest request{.caption = QStringLiteral("Report"), .title = QStringLiteral("Preview")};
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort);
        const auto result = column.Run(request, [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
            canvas.println(QStringLiteral("First"));
            if (abort)
                column.Abort->click();
            if (column.KeepGoing())
                canvas.println(QStringLiteral("Second"));
        });
        EXPECT_EQ(result.outcome, RunOutcome::Delivered);
        EXPECT_TRUE(column.ShowDelivered(QStringLiteral("  Finished.")));
        EXPECT_EQ(column.Status.status->text(),
                  abort ? QStringLiteral(" Printing Aborted!") : QStringLiteral("  Finished."));
    }
    EXPECT_EQ(shown, 2);
}

} // namespace

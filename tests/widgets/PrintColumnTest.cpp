#include "widgets/PrintColumn.h"

#include "platform/report/PreviewPages.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qel::widgets;

using qel::report::RunOutcome;

namespace {

// Every run, whether the column runs the report or the window drives it, holds Begin: the run lets
// window events through for Abort, and a second click must not start a run inside it. Abort stops
// the run either way, and Begin comes back as it was, with the focus after an abort.
TEST(PrintColumnTest, BeginIsOffWhileARunLastsAndAbortStopsIt)
{
    qel::test::ScriptedPrompts prompts;
    QWidget page;
    PrintColumn column(&page);
    column.PreviewHandler = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};

    bool beginDuringRun = true;
    bool abortDuringRun = false;
    bool keptGoing = true;
    column.Run({.title = QStringLiteral("Names")}, [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
        canvas.println(QStringLiteral("Names"));
        beginDuringRun = column.Begin->isEnabled();
        abortDuringRun = column.Abort->isEnabled();
        column.Abort->click();
        keptGoing = column.KeepGoing();
    });
    EXPECT_FALSE(beginDuringRun);
    EXPECT_TRUE(abortDuringRun);
    EXPECT_FALSE(keptGoing);
    EXPECT_TRUE(column.Begin->isEnabled());
    EXPECT_FALSE(column.Abort->isEnabled());
    EXPECT_EQ(column.Status.status->text(), QStringLiteral(" Printing Aborted!"));

    int driverAborts = 0;
    beginDuringRun = true;
    column.RunDriven([&] { ++driverAborts; }, [&] {
        beginDuringRun = column.Begin->isEnabled();
        column.Abort->setEnabled(true);  // the driver enables it
        column.Abort->click();
    });
    EXPECT_FALSE(beginDuringRun);
    EXPECT_EQ(driverAborts, 1);
    EXPECT_TRUE(column.Begin->isEnabled());
    column.Abort->setEnabled(true);
    column.Abort->click();  // no run: the driver is not called again
    EXPECT_EQ(driverAborts, 1);

    // A Begin the window keeps off stays off after the run.
    column.Begin->setEnabled(false);
    column.Run({.title = QStringLiteral("Names")}, [](qel::report::ReportCanvas&, qel::report::ReportRun&) {});
    EXPECT_FALSE(column.Begin->isEnabled());
}

// A cancelled file choice runs nothing: Abort never served and the status row is as it was.
TEST(PrintColumnTest, ACancelledFileChoiceRunsNothing)
{
    qel::test::ScriptedPrompts prompts;
    QWidget page;
    PrintColumn column(&page);
    column.Destination->Choose(DestinationGroup::Choice::Pdf);
    prompts.thenChooseSaveFile(std::nullopt);
    bool ran = false;
    const auto result = column.Run({.title = QStringLiteral("Names")},
                                   [&](qel::report::ReportCanvas&, qel::report::ReportRun&) { ran = true; });
    EXPECT_EQ(result.outcome, RunOutcome::Cancelled);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(column.Abort->isEnabled());
    EXPECT_TRUE(column.Begin->isEnabled());
    EXPECT_FALSE(column.ShowDelivered(QStringLiteral("  Finished.")));
}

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

// A report that counts what it prints and printed nothing shows its message in place of the
// pages: no preview, no print dialog, no file, whatever frame (headings) it drew; a run that
// printed something, or was aborted, delivers as before.
TEST(PrintColumnTest, ARunThatPrintedNothingSaysSoInPlaceOfItsPages)
{
    const QString nobody = QStringLiteral("No names were found with the choices you selected.");
    struct Case {
        const char* name;
        DestinationGroup::Choice destination;
        int printed;
        bool abort;
        bool says;
    };
    const Case cases[] = {
        {"nothing to the screen", DestinationGroup::Choice::Screen, 0, false, true},
        {"nothing to a PDF file", DestinationGroup::Choice::Pdf, 0, false, true},
        {"nothing to an RTF file", DestinationGroup::Choice::Rtf, 0, false, true},
        {"one name to the screen", DestinationGroup::Choice::Screen, 1, false, false},
        {"one name to a PDF file", DestinationGroup::Choice::Pdf, 1, false, false},
        {"aborted before any name", DestinationGroup::Choice::Screen, 0, true, false},
    };
    const qel::test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qel::test::ScriptedPrompts prompts;
        QWidget page;
        PrintColumn column(&page, {.buttons = {.pdf = true, .rtf = true}});
        int shown = 0;
        column.PreviewHandler = [&shown](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++shown; };
        column.Destination->Choose(c.destination);
        const QString file = folder.file(QString::fromLatin1(c.name));
        const bool toFile = c.destination != DestinationGroup::Choice::Screen;
        if (toFile)
            prompts.thenChooseSaveFile(file);
        const auto result = column.Run({.caption = QStringLiteral("Report"), .title = QStringLiteral("Names"), .nothingPrinted = nobody},
                                       [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
                                           canvas.println(QStringLiteral("Name\tPhone"));
                                           if (c.abort)
                                               column.Abort->click();
                                           run.countPrinted(c.printed);
                                       });
        EXPECT_EQ(result.nothingPrinted, c.says);
        EXPECT_EQ(result.outcome, c.says ? RunOutcome::Empty : RunOutcome::Delivered);
        EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), c.says ? 1 : 0);
        if (c.says) {
            EXPECT_EQ(prompts.lastText(), nobody);
        }
        EXPECT_EQ(shown, !c.says && !toFile ? 1 : 0);
        EXPECT_EQ(QFile::exists(file), !c.says && toFile);
        if (c.says) {
            EXPECT_EQ(column.Status.count->text(), QStringLiteral("  Idle"));
        }
    }
}

// The preview opens while the run draws and covers the window: its own Abort does what the
// window's Abort does, the status row saying so, and the pages drawn stay shown.
TEST(PrintColumnTest, ThePreviewsAbortIsTheWindowsAbort)
{
    QWidget page;
    PrintColumn column(&page);
    column.Destination->Choose(DestinationGroup::Choice::Screen);
    int shownPages = 0;
    const qel::ui::ModalShowOverride closed([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(&dialog))
            shownPages = preview->pages().pageCount();
        return int(QDialog::Accepted);
    });
    int drawn = 0;
    const auto result = column.Run({.title = QStringLiteral("Names")}, [&](qel::report::ReportCanvas& canvas,
                                                                          qel::report::ReportRun& run) {
        for (int sheet = 1; sheet <= 20 && run.keepGoing(); ++sheet) {
            if (sheet > 1)
                canvas.newPage();
            canvas.println(QStringLiteral("Page %1").arg(sheet));
            ++drawn;
            if (sheet < 3)
                continue;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* preview = qobject_cast<qel::report::ReportPreviewDialog*>(window); preview && preview->isVisible())
                    preview->findChild<QAction*>(QStringLiteral("AbortRun"))->trigger();
            }
        }
    });
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(result.outcome, RunOutcome::Delivered);
    EXPECT_EQ(shownPages, 3);
    EXPECT_EQ(column.Status.status->text(), QStringLiteral(" Printing Aborted!"));
    EXPECT_TRUE(column.Begin->isEnabled());
}

} // namespace

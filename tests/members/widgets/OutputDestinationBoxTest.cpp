/*
 * Tests how OutputDestinationBox offers and runs an RTF destination. The box starts with three
 * entries, and RTF joins them only after OfferRtf. The static RunTo with an RtfFile destination
 * asks for a save file through the scripted prompts. It reports Cancelled when no path comes back,
 * and otherwise Delivered with the body written as RTF.
 */
#include "widgets/OutputDestinationBox.h"

#include "platform/report/ReportCanvas.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using qel::report::Destination;
using qel::report::RunOutcome;

namespace {

TEST(OutputDestinationBoxTest, AnRtfFileIsOfferedOnlyWhenAskedFor)
{
    OutputDestinationBox box;
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.findData(int(Destination::RtfFile)), -1);
    // Offering twice still adds one entry, so the count goes from 3 to 4, not 5.
    box.OfferRtf();
    box.OfferRtf();
    EXPECT_EQ(box.count(), 4);
    box.SetDestination(Destination::RtfFile);
    EXPECT_EQ(box.Destination(), Destination::RtfFile);
    EXPECT_EQ(box.currentText(), QStringLiteral("Rich Text Format (RTF)"));
}

TEST(OutputDestinationBoxTest, AnRtfRunAsksForAnRtfFileAndWritesIt)
{
    qel::test::ScriptedPrompts prompts;
    const qel::test::TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/learning.rtf");
    const auto body = [](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { canvas.println(QStringLiteral("Creeds")); };
    // Each scripted answer is queued before the RunTo that takes it; nullopt stands for the save
    // dialog being cancelled.
    prompts.thenChooseSaveFile(std::nullopt);
    EXPECT_EQ(OutputDestinationBox::RunTo(Destination::RtfFile, "Learning", "Report", "Person", {}, body).outcome,
              RunOutcome::Cancelled);
    prompts.thenChooseSaveFile(path);
    EXPECT_EQ(OutputDestinationBox::RunTo(Destination::RtfFile, "Learning", "Report", "Person", {}, body).outcome,
              RunOutcome::Delivered);
    const auto asked = prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 2u);
    // The suggested start name comes from the "Person" argument plus the rtf extension.
    EXPECT_TRUE(asked.back().start.endsWith(QStringLiteral("Person.rtf")));
    EXPECT_TRUE(asked.back().filters.contains(QStringLiteral("*.rtf")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf"));
    EXPECT_TRUE(text.contains("Creeds"));
}

} // namespace

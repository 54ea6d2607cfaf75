/*
 * Checks the RTF choice of the report destination group: the RTF button exists only when the
 * options ask for it, choosing RTF makes a run prompt for a save file and write RTF text there,
 * and the output options form drives the same path through its Print call. Prompts are scripted
 * through ScriptedPrompts and the modal dialog through ModalShowOverride, so no window waits for a
 * user.
 */
#include "widgets/DestinationGroup.h"
#include "widgets/TOutputOptionsForm.h"

#include "platform/report/ReportCanvas.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qel::widgets;

using qel::report::Destination;
using qel::report::RunOutcome;

namespace {

TEST(DestinationGroupTest, AnRtfFileIsOfferedOnlyWhenAskedFor)
{
    // Built without the rtf flag, the group has no RTF button, and choosing Rtf is expected to
    // leave the destination at Preview rather than fail.
    DestinationGroup plain(nullptr, {.pdf = true, .disk = false});
    EXPECT_EQ(plain.rbRtf, nullptr);
    plain.Choose(DestinationGroup::Choice::Rtf);
    EXPECT_EQ(plain.ReportDestination(), Destination::Preview);

    DestinationGroup group(nullptr, {.pdf = true, .rtf = true, .disk = false});
    ASSERT_NE(group.rbRtf, nullptr);
    EXPECT_EQ(group.rbRtf->text(), QStringLiteral("Rich Text Format (RTF)"));
    group.Choose(DestinationGroup::Choice::Rtf);
    EXPECT_EQ(group.Chosen(), DestinationGroup::Choice::Rtf);
    EXPECT_EQ(group.ReportDestination(), Destination::RtfFile);
    EXPECT_EQ(group.SavedCode(), 1);  // a file is kept as the screen

    // The output options offer it where their caller asks.
    EXPECT_EQ(TOutputOptionsForm().findChild<QRadioButton*>(QStringLiteral("rbRtf")), nullptr);
    // The second constructor argument turns the RTF button on; the default form has none, so
    // findChild finds no child of that name.
    EXPECT_NE(TOutputOptionsForm(nullptr, true).findChild<QRadioButton*>(QStringLiteral("rbRtf")), nullptr);
}

TEST(DestinationGroupTest, AnRtfRunAsksForAnRtfFileAndWritesIt)
{
    qel::test::ScriptedPrompts prompts;
    const qel::test::TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/learning.rtf");
    const auto body = [](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { canvas.println(QStringLiteral("Creeds")); };
    DestinationGroup group(nullptr, {.pdf = true, .rtf = true, .disk = false});
    group.Choose(DestinationGroup::Choice::Rtf);
    const ReportRequest request{.caption = "Learning", .title = "Report", .fileTitle = "Person"};
    // Each Run shows one save prompt: the first is scripted to be dismissed, which gives
    // Cancelled, and the second returns the path, which gives Delivered.
    prompts.thenChooseSaveFile(std::nullopt);
    EXPECT_EQ(group.Run(request, body).outcome, RunOutcome::Cancelled);
    prompts.thenChooseSaveFile(path);
    EXPECT_EQ(group.Run(request, body).outcome, RunOutcome::Delivered);
    const auto asked = prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 2u);
    // The suggested start path is the request's fileTitle with .rtf added, and the filter offers
    // *.rtf.
    EXPECT_TRUE(asked.back().start.endsWith(QStringLiteral("Person.rtf")));
    EXPECT_TRUE(asked.back().filters.contains(QStringLiteral("*.rtf")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The file holds RTF text, starting with its header and containing the line the body printed.
    EXPECT_TRUE(text.startsWith("{\\rtf"));
    EXPECT_TRUE(text.contains("Creeds"));
}

// The output options run to the file chosen there, offered under the caller's file title.
TEST(DestinationGroupTest, TheOutputOptionsRunToTheRtfFileChosenThere)
{
    qel::test::ScriptedPrompts prompts;
    const qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("person.rtf"));
    prompts.thenChooseSaveFile(path);
    // Stands in for the modal show of the options dialog: it picks Rtf and accepts, so Print goes
    // on to run the report.
    const qel::ui::ModalShowOverride choose([](QDialog& dialog) {
        dynamic_cast<TOutputOptionsForm&>(dialog).Destination->Choose(DestinationGroup::Choice::Rtf);
        return int(QDialog::Accepted);
    });
    const auto result = TOutputOptionsForm::Print(
        nullptr, QStringLiteral("Christian Learning"), {},
        [](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { canvas.println(QStringLiteral("Creeds")); }, {},
        true);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, RunOutcome::Delivered);
    EXPECT_EQ(result->filePath, path);
    const auto asked = prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1u);
    // The suggested name carries the caption passed to Print, with .rtf added.
    EXPECT_TRUE(asked.back().start.endsWith(QStringLiteral("Christian Learning.rtf")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("{\\rtf"));
}

} // namespace

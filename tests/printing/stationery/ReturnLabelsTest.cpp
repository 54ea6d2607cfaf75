/*
 * Tests how PrintReturnLabels lays return-address labels out on report pages, and how
 * ReadLabelOffsets and WriteLabelOffsets keep printer offsets in an Offsets.QEL file in a data
 * folder. The labels helper runs a job through a fresh ReportCanvas and takes the document.
 * firstLines then finds each label by its stripped first line, so positions can be checked label
 * by label and page by page. The offset tests write the file with WriteLabelOffsets, then read its
 * raw bytes, damage it, rename it or replace it with crafted entries, and read it back. A write
 * returns an empty optional on success and a message otherwise.
 */
#include "printing/stationery/ReturnLabels.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/StyleCodes.h"

#include "support/GoldenFile.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"

#include <QDataStream>
#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

using qel::report::ReportCanvas;
using qel::report::ReportDocument;
using namespace qel::printing;

namespace {

// The four label lines used by every layout test; the fourth is a null QString, so the last label
// line stays empty.
const std::array<QString, 4> Church{QStringLiteral("First Church"), QStringLiteral("100 Church St"),
                                    QStringLiteral("Fairview, OH 44101"), QString()};

// A new canvas on each call keeps pages from earlier jobs out of the returned document.
ReportDocument labels(const ReturnLabelJob& job)
{
    ReportCanvas canvas;
    PrintReturnLabels(canvas, job);
    return canvas.takeDocument();
}

// The first text of each label (its first line), in drawing order, page by page.
std::vector<std::tuple<int, double, double>> firstLines(const ReportDocument& doc)
{
    // Each entry is (page, x, y). StyleCodes::strip removes style codes, such as the bold on the
    // first line, before the comparison, so styled first lines still match.
    std::vector<std::tuple<int, double, double>> found;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const auto* item : doc.texts(page))
            if (qel::report::StyleCodes::strip(item->text) == QLatin1String("First Church"))
                found.emplace_back(page, item->x, item->y);
    return found;
}

} // namespace

TEST(ReturnLabelsTest, ThreeUpSheetsFillColumnsThenPages)
{
    ReturnLabelJob job;
    job.sheet = ReturnLabelSheet::ThreeUp;
    job.pages = 2;
    job.lines = Church;
    const ReportDocument doc = labels(job);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto first = firstLines(doc);
    // 60 labels on 2 pages is 30 per page: three columns of ten.
    ASSERT_EQ(first.size(), 60u);
    // The first label's text starts 0.15 inch from the left and its line 0.7 inch from the top.
    ReportCanvas probe;
    probe.setFont(QStringLiteral("Times New Roman"), 12);
    // A text item's y lies one ascent below its line top for the 12-point font, so subtracting the
    // ascent turns each y back into the line's top.
    const double ascent = probe.y() - probe.lineTop();
    EXPECT_NEAR(std::get<1>(first[0]), 0.15, 0.001);
    EXPECT_NEAR(std::get<2>(first[0]) - ascent, 0.7, 0.001);
    // first[9] is the tenth label and is still in the first column: 0.7 + 9 × 1.0 = 9.7, so the
    // rows are one inch apart.
    EXPECT_NEAR(std::get<2>(first[9]) - ascent, 9.7, 0.001);
    // first[10] opens the second column at 0.15 + 2.75 = 2.9 and starts again at the top row, so
    // columns fill before the next column starts.
    EXPECT_NEAR(std::get<1>(first[10]), 2.9, 0.001);
    EXPECT_NEAR(std::get<2>(first[10]) - ascent, 0.7, 0.001);
    // Indexes 29 and 30 fall on either side of the page break, so a page fills before the next
    // page starts.
    EXPECT_EQ(std::get<0>(first[29]), 0);
    EXPECT_EQ(std::get<0>(first[30]), 1);
}

TEST(ReturnLabelsTest, NoPagesPrintNoLabels)
{
    // Zero and negative page counts both give an empty document.
    for (int pages : {0, -3}) {
        ReturnLabelJob job;
        job.pages = pages;
        job.lines = Church;
        EXPECT_EQ(labels(job).pageCount(), 0) << pages;
    }
}

TEST(ReturnLabelsTest, TwoUpSheetWithOffsets)
{
    ReturnLabelJob job;
    job.sheet = ReturnLabelSheet::TwoUp;
    job.offsets = {0.125, -0.05};
    job.lines = Church;
    const ReportDocument doc = labels(job);
    const auto first = firstLines(doc);
    // 20 labels are two columns of ten, so first[10] is the top of the second column.
    ASSERT_EQ(first.size(), 20u);
    // The 0.125 left offset is added to the first column's 0.25, giving 0.375.
    EXPECT_NEAR(std::get<1>(first[0]), 0.375, 0.001);
    // The same offset moves the second column from 4.4 to 4.525.
    EXPECT_NEAR(std::get<1>(first[10]), 4.525, 0.001);
    // The first line in bold, the others plain.
    const auto texts = doc.texts(0);
    EXPECT_TRUE(doc.font(texts[0]->font).bold);
    EXPECT_FALSE(doc.font(texts[1]->font).bold);
    // The golden dump also covers the -0.05 top offset and every other item, which the checks
    // above don't.
    qel::test::expectGolden(QStringLiteral("printing/golden/ReturnLabels2UpOffsets.txt"), qel::report::dumpDocument(doc));
}

TEST(ReturnLabelsTest, OffsetsFileIsTwoLittleEndianRealsFoundWhateverTheCaseOfItsName)
{
    qel::test::TempFolder folder;
    const QString data = folder.path() + QLatin1Char('/');
    // With no file in the folder, the read gives default offsets.
    EXPECT_EQ(ReadLabelOffsets(data), LabelOffsets{});
    ASSERT_FALSE(WriteLabelOffsets({data, true}, {0.125, 1.5}));
    QFile file(folder.file(QStringLiteral("Offsets.QEL")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // 16 bytes hold two 8-byte doubles, with the left offset first.
    ASSERT_EQ(bytes.size(), 16);
    double left = 0;
    std::memcpy(&left, bytes.constData(), 8);  // the build machines are little-endian
    EXPECT_EQ(left, 0.125);
    EXPECT_EQ(ReadLabelOffsets(data), (LabelOffsets{0.125, 1.5}));

    // A set copied from another system keeps its upper-case name; saving writes that file.
    ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("Offsets.QEL")), folder.file(QStringLiteral("OFFSETS.QEL"))));
    // The read still finds the file after its name has changed case.
    EXPECT_EQ(ReadLabelOffsets(data), (LabelOffsets{0.125, 1.5}));
    ASSERT_FALSE(WriteLabelOffsets({data, true}, {0.25, 0.5}));
    // The save writes into the existing OFFSETS.QEL and doesn't create a second, mixed-case file.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Offsets.QEL"))));
    EXPECT_EQ(ReadLabelOffsets(data), (LabelOffsets{0.25, 0.5}));
}

TEST(ReturnLabelsTest, ShortOrDamagedOffsetsFileGivesNoOffsets)
{
    qel::test::TempFolder folder;
    const QString data = folder.path() + QLatin1Char('/');
    const auto write = [&](const QByteArray& bytes) {
        QFile file(folder.file(QStringLiteral("Offsets.QEL")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Five bytes is shorter than the 16 needed, so the read gives defaults.
    write("12345");
    EXPECT_EQ(ReadLabelOffsets(data), LabelOffsets{});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN in the left slot and zero in the top slot; the read refuses the NaN and gives
    // defaults.
    QByteArray bytes(16, '\0');
    std::memcpy(bytes.data(), &nan, 8);
    write(bytes);
    EXPECT_EQ(ReadLabelOffsets(data), LabelOffsets{});
}

TEST(ReturnLabelsTest, OffsetsOffThePageAreDamageToldAndTakenAsNone)
{
    qel::test::TempFolder folder;
    const QString data = folder.path() + QLatin1Char('/');
    const double inf = std::numeric_limits<double>::infinity();
    // Each case has one value at or past the page edge: a left of magnitude 8.5 or more, or a top
    // of 11 or more, with 8.5 and 11 themselves counted as outside.
    const LabelOffsets cases[] = {{1e308, 0}, {0, -1e308}, {8.5, 0}, {0, 11}, {-9, 1}, {0, inf}};
    for (const LabelOffsets& c : cases) {
        // Writing accepts these values; only the read refuses them.
        ASSERT_FALSE(WriteLabelOffsets({data, true}, c));
        QString problem;
        EXPECT_EQ(ReadLabelOffsets(data, &problem), LabelOffsets{}) << c.fromLeft << " " << c.fromTop;
        // The problem text gives both the reason and the file name.
        EXPECT_TRUE(problem.contains(QStringLiteral("outside the page"))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("Offsets.QEL"))) << problem.toStdString();
    }
    // -0.5 and 10.5 lie inside the page, so they read back unchanged and no problem is reported.
    ASSERT_FALSE(WriteLabelOffsets({data, true}, {-0.5, 10.5}));
    QString problem;
    EXPECT_EQ(ReadLabelOffsets(data, &problem), (LabelOffsets{-0.5, 10.5}));
    EXPECT_TRUE(problem.isEmpty());
}

TEST(ReturnLabelsTest, ACraftedOffsetsFileIsRefusedAtOnceAndASaveNeverGoesThroughALink)
{
    using qel::test::CraftedFile;
    for (const CraftedFile kind : qel::test::AllCraftedFiles) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder folder;
        const QString data = folder.path() + QLatin1Char('/');
        qel::test::CraftedSetup setup;
        // The crafted content puts 1.0 in the left slot and zero in the top slot.
        QByteArray outside(16, '\0');
        const double one = 1;
        std::memcpy(outside.data(), &one, 8);
        qel::test::craft(kind, folder.path(), QStringLiteral("Offsets.QEL"), setup, outside);
        QString problem;
        const LabelOffsets read = ReadLabelOffsets(data, &problem);
        // Binary bytes are offsets on the page or damage; nothing else is read at all.
        EXPECT_LT(std::abs(read.fromLeft), 8.5);
        EXPECT_LT(std::abs(read.fromTop), 11);
        // Only the Binary kind may give offsets other than the defaults; every other kind reads as
        // defaults.
        if (kind != CraftedFile::Binary) {
            EXPECT_EQ(read, LabelOffsets{}) << "nothing outside the folder is read";
        }
        // For links and no-file kinds, the problem names the path that the setup created.
        if (kind == CraftedFile::Link || qel::test::isNoFile(kind)) {
            EXPECT_TRUE(problem.contains(setup.path)) << problem.toStdString();
        }
        const std::optional<QString> saved = WriteLabelOffsets({data, true}, {0.25, 0.5});
        // A save fails, with a message, exactly for the no-file kinds; for the others it succeeds
        // without changing anything outside the folder.
        EXPECT_EQ(saved.has_value(), qel::test::isNoFile(kind));
        EXPECT_TRUE(setup.outsideUnchanged());
        if (!saved) {
            EXPECT_EQ(ReadLabelOffsets(data), (LabelOffsets{0.25, 0.5}));
        }
    }
}

TEST(ReturnLabelsTest, SavingIntoAMissingFolderSaysWhy)
{
    qel::test::TempFolder folder;
    // The data folder path points into a folder that doesn't exist, so the save must fail.
    const std::optional<QString> problem = WriteLabelOffsets({folder.file(QStringLiteral("gone/")), true}, {1, 1});
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("Offsets.QEL")));
}

/*
 * Tests the flow writers that turn a ReportDocument into plain text, RTF and PDF. statement()
 * builds a two-page document on a ReportCanvas with tab stops, bold, superscript, text at
 * positions and a line. documentText and documentRtf are checked for their layout, and the file
 * writers are checked to either write the whole file or report failure. On failure, including a
 * disk too small, an existing file must be left untouched with nothing else beside it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/report/PdfOutput.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/RtfWriter.h"
#include "platform/report/TextWriter.h"
#include "platform/text/Ansi.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>

#include <functional>

using namespace qel::report;

namespace {

// A small statement: a bold heading, figures under left and right tab stops, a blank line, a
// line printed at positions, and a second page.
ReportDocument statement()
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Arial"), 10);
    canvas.home();
    canvas.clearTabs();
    // Tab stops are set before printing. The second stop follows the first by 1.5 inches and
    // right-justifies, which puts "110.00" under it.
    canvas.addTab(TabStop::at(0.4, 2.85));
    canvas.addTab(TabStop::following(1.5, Justify::Right));
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tStatement Summary"));
    canvas.setBold(false);
    canvas.println(QStringLiteral("\tGeneral Fund\t110.00"));
    canvas.println(QStringLiteral("\t\t40.00"));
    canvas.newLine();
    canvas.printLeft(0.5, QStringLiteral("Smith, John") + StyleCodes::superscriptOn() + QStringLiteral("M")
                              + StyleCodes::superscriptOff());
    // The braces in this text check RTF escaping, and "é" checks non-ASCII output in both text and
    // RTF.
    canvas.printRight(8.0, QStringLiteral("Café {1}"));
    canvas.newLine();
    canvas.drawLine(0.4, 3.0, 7.75, 3.0);
    canvas.newPage();
    canvas.println(QStringLiteral("\tDonations record for Mary - page 2"));
    return canvas.takeDocument();
}

} // namespace

TEST(FlowWritersTest, PlainTextKeepsTabsBlankLinesAndPages)
{
    const QString text = documentText(statement());
    // In plain text, pages are split by form feeds and lines end with CR LF.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("\tStatement Summary"));
    EXPECT_EQ(lines[1], QStringLiteral("\tGeneral Fund\t110.00"));
    EXPECT_EQ(lines[2], QStringLiteral("\t\t40.00"));
    EXPECT_EQ(lines[3], QString());
    // Text at positions: the superscript joins the name; the right-justified text is spaced to
    // about where it ended on the page (10 characters an inch from the leftmost text).
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral(" Smith, JohnM ")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("Café {1}")));
    EXPECT_NEAR(lines[4].indexOf(QStringLiteral("Café")), 70, 1);
    EXPECT_EQ(pages[1], QStringLiteral("\tDonations record for Mary - page 2\r\n"));
}

TEST(FlowWritersTest, RtfCarriesTabStopsStylesAndPageBreaks)
{
    const QByteArray rtf = documentRtf(statement());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Braces must balance once escaped "\{" and "\}" are discounted, since those are literal
    // characters and not groups.
    EXPECT_EQ(rtf.count('{'), rtf.count('}') - rtf.count("\\}") + rtf.count("\\{"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil Arial;}"));
    // 12240 × 15840 twips is an 8.5 × 11 inch page at 1440 twips an inch.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840"));
    // The left margin is the leftmost text (0.4 inch); the right stop ends 2.85 + 1.5 from it.
    EXPECT_TRUE(rtf.contains("\\margl576"));
    EXPECT_TRUE(rtf.contains("\\tqr\\tx6264"));
    // fs20 is 10 point, because RTF font sizes are in half-points.
    EXPECT_TRUE(rtf.contains("\\f0\\fs20\\b Statement Summary}"));
    EXPECT_TRUE(rtf.contains("\\tab {\\f0\\fs20 110.00}"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fs20\\super M}"));
    // "é" is written as the Unicode control word with a "?" fallback, and the braces are escaped.
    EXPECT_TRUE(rtf.contains("Caf\\u233? \\{1\\}"));
    EXPECT_EQ(rtf.count("\\page"), 1);
    EXPECT_EQ(rtf.count("\\pard\\par"), 1);  // the blank line
    EXPECT_FALSE(rtf.contains("\\landscape"));
}

TEST(FlowWritersTest, FilesAreWrittenWholeOrReportTheirFailure)
{
    qel::test::TempFolder folder;
    const ReportDocument doc = statement();
    ASSERT_TRUE(writeTextFile(doc, folder.file(QStringLiteral("list.txt"))).ok());
    ASSERT_TRUE(writeRtfFile(doc, folder.file(QStringLiteral("list.rtf"))).ok());

    QFile text(folder.file(QStringLiteral("list.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    EXPECT_TRUE(bytes.contains(qel::text::toAnsi(u"Caf\u00e9")));  // one byte, Windows-1252
    // Decoding the whole file from Windows-1252 must give back exactly documentText, so nothing is
    // lost or added.
    EXPECT_EQ(qel::text::fromAnsi(bytes), documentText(doc));
    QFile rtf(folder.file(QStringLiteral("list.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf.readAll(), documentRtf(doc));

    const OutputResult missingFolder = writeRtfFile(doc, folder.file(QStringLiteral("no/such/folder/list.rtf")));
    EXPECT_FALSE(missingFolder.ok());
    // The failure message must name the file it could not write.
    EXPECT_TRUE(missingFolder.message().contains(QStringLiteral("list.rtf")));
    EXPECT_FALSE(writeTextFile(doc, folder.file(QStringLiteral("no/such/folder/list.txt"))).ok());
}

TEST(FlowWritersTest, AFileTheDiskCannotHoldWholeFailsAndLeavesTheOldOne)
{
    const ReportDocument document = statement();
    const struct {
        const char* what;
        std::function<OutputResult(const QString&)> write;
    } writers[] = {
        {"text", [&](const QString& path) { return writeTextFile(document, path); }},
        {"RTF", [&](const QString& path) { return writeRtfFile(document, path); }},
        {"PDF", [&](const QString& path) { return writePdf(document, path); }},
        {"PDF by pages", [&](const QString& path) {
             // Pages are added one at a time in order, and finish() returns the overall result.
             PdfPageStream stream(path, QStringLiteral("Statements"));
             for (int page = 0; page < document.pageCount(); ++page)
                 stream.addPage(document, page);
             return stream.finish();
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        qel::test::TempFolder folder;
        const QString path = folder.file(QStringLiteral("out"));
        ASSERT_TRUE(qel::test::writeFile(path, "old"));
        OutputResult result = OutputResult::success();
        {
            // The scope limits SmallDisk to the failing write; the write after the block runs
            // without it.
            const qel::test::SmallDisk small(48);
            result = writer.write(path);
        }
        EXPECT_FALSE(result.ok());
        // A failed write must leave the old contents ("old") untouched.
        EXPECT_EQ(qel::test::readFile(path), QByteArray("old"));
        // The folder must hold only "out", so no partial or temporary file is left behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out")});
        // With room the same writer puts its file in place.
        EXPECT_TRUE(writer.write(path).ok());
        // The successful output is larger than 48 bytes, which is why it could not fit while the
        // SmallDisk was in place.
        EXPECT_GT(qel::test::readFile(path).size(), 48);
    }
}

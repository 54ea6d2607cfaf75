/*
 * Checks the RTF codec four ways. Text built in memory is written with writeRtf and read back by
 * readRtf to equal fonts, page and paragraphs. RTF shaped like a word processor's output is read
 * into plain lines and styled runs. Broken or non-RTF bytes are refused with an error naming the
 * reason. Lines drawn on a ReportCanvas are turned into RTF by documentRtf and read back, so the
 * report back end is checked through the same reader.
 */
#include <gtest/gtest.h>

#include "platform/report/ReportCanvas.h"
#include "platform/report/RtfCodec.h"
#include "platform/report/RtfWriter.h"

using namespace qel::report;

namespace {

RtfRun run(const QString& text, const QString& font, double size, TextStyle style = {})
{
    return RtfRun{text, font, size, style};
}

} // namespace

TEST(RtfCodecTest, WrittenTextReadsBackTheSame)
{
    RtfText text;
    text.fonts = {QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
    RtfParagraph first;
    first.runs = {run(QStringLiteral("Dear friends,"), QStringLiteral("Times New Roman"), 11, {true, false, false, false})};
    RtfParagraph second;
    second.tabs = {{1440, Justify::Left}, {5040, Justify::Right}};
    second.runs = {run(QStringLiteral("\tPlease come on "), QStringLiteral("Arial"), 10),
                   run(QStringLiteral("Sunday"), QStringLiteral("Arial"), 10, {false, true, true, false}),
                   run(QStringLiteral(" {at} 10\\30 \u2014 caf\u00e9 \u20ac5"), QStringLiteral("Arial"), 10)};
    RtfParagraph third;
    third.pageBreakBefore = true;
    third.runs = {run(QStringLiteral("x"), QStringLiteral("Times New Roman"), 14.5),
                  run(QStringLiteral("2"), QStringLiteral("Times New Roman"), 14.5, {false, false, false, true})};
    // The empty paragraph checks that a paragraph with no runs survives the round trip.
    text.paragraphs = {first, RtfParagraph{}, second, third};
    text.page = RtfPage{15840, 12240, 720, 720, 720, 720, true};

    const QByteArray bytes = writeRtf(text);
    QString error;
    const std::optional<RtfText> read = readRtf(bytes, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->fonts, text.fonts);
    EXPECT_EQ(read->page, text.page);
    ASSERT_EQ(read->paragraphs.size(), text.paragraphs.size());
    // Comparing paragraph by paragraph puts the failing index in the message.
    for (size_t i = 0; i < text.paragraphs.size(); ++i)
        EXPECT_EQ(read->paragraphs[i], text.paragraphs[i]) << "paragraph " << i;
}

TEST(RtfCodecTest, ReadsWhatWordProcessorsWrite)
{
    const QByteArray foreign =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Calibri;}"
        "{\\f1\\froman Times New Roman{\\*\\panose 02020603050405020304};}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Caf\\'e9 \\b bold\\b0  and {\\i italic} "
        "\\u8364?5\\par\r\n"
        "{\\header {\\f1 Page header}}\\f1\\fs24 second\\line third\\tab x\\par\r\n}";
    QString error;
    const std::optional<RtfText> read = readRtf(foreign, &error);
    ASSERT_TRUE(read) << error.toStdString();
    // "\b0  and" keeps one space, because the first space only ends the control word.
    EXPECT_EQ(read->plainLines(), (QStringList{QStringLiteral("Caf\u00e9 bold and italic \u20ac5"),
                                               QStringLiteral("second"), QStringLiteral("third\tx")}));
    // The runs split at each style change: "Café ", "bold", " and ", "italic", " €5".
    const RtfParagraph& first = read->paragraphs.at(0);
    ASSERT_GE(first.runs.size(), 4u);
    EXPECT_EQ(first.runs[0].font, QStringLiteral("Calibri"));
    // \fs22 counts half-points, so 22 / 2 = 11 points.
    EXPECT_EQ(first.runs[0].pointSize, 11);
    EXPECT_EQ(first.runs[1].text, QStringLiteral("bold"));
    EXPECT_TRUE(first.runs[1].style.bold);
    EXPECT_TRUE(first.runs[3].style.italic);
    EXPECT_FALSE(first.runs[4].style.italic);
    // The header group's \f1 ends with its group, and the second paragraph's font comes from the
    // \f1 that follows it.
    EXPECT_EQ(read->paragraphs.at(1).runs.at(0).font, QStringLiteral("Times New Roman"));
}

TEST(RtfCodecTest, DamagedOrForeignTextIsRefusedWithItsReason)
{
    // Each case pairs bytes with a phrase the error must hold: a group left open, a brace closing
    // nothing, a destination cut off, and input not starting as RTF.
    const struct {
        const char* bytes;
        const char* reason;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Hello\\par", "ends before"},
        {"{\\rtf1\\ansi Hello}}\\par", "never opened"},
        {"{\\rtf1{\\*\\generator unfinished", "ends before"},
        {"Hello, this is plain text", "not rich text"},
        {"", "not rich text"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(readRtf(QByteArray(c.bytes), &error)) << c.bytes;
        // contains, not equality, so the full message can add detail around the phrase.
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.bytes << " -> " << error.toStdString();
    }
}

TEST(RtfCodecTest, TheReportBackEndWritesThroughTheCodec)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Arial"), 10);
    canvas.home();
    canvas.clearTabs();
    canvas.addTab(TabStop::at(1.0, 2.0));
    canvas.addTab(TabStop::following(1.5, Justify::Right));
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tHeading"));
    canvas.setBold(false);
    canvas.println(QStringLiteral("\tGeneral Fund\t110.00"));
    canvas.newPage();
    canvas.println(QStringLiteral("Second page"));
    // No error pointer is passed, so only success is checked here.
    const std::optional<RtfText> read = readRtf(documentRtf(canvas.document()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->plainLines(), (QStringList{QStringLiteral("\tHeading"), QStringLiteral("\tGeneral Fund\t110.00"),
                                               QStringLiteral("Second page")}));
    EXPECT_TRUE(read->paragraphs.at(0).runs.at(0).style.bold);
    EXPECT_EQ(read->paragraphs.at(1).tabs.back().justify, Justify::Right);
    // newPage shows up as a page break before the following paragraph.
    EXPECT_TRUE(read->paragraphs.at(2).pageBreakBefore);
}

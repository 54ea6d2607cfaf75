/*
 * Checks how a MemoBuffer is wrapped and printed by a ReportCanvas. The buffer holds the text, its
 * left and right limits and how far printing has got. The canvas counts the wrapped lines still
 * due with memoLinesLeft and prints them with printMemo, up to a number of lines when one is
 * given. The tests cover page breaks, explicit line breaks, long words, limits changed halfway, a
 * new text and justification.
 */
#include <gtest/gtest.h>

#include "platform/report/ReportCanvas.h"

using namespace qel::report;

namespace {

// Long enough to wrap into more than six lines between 1.0 and 3.5 inches, which the first test
// asserts before it relies on a page break.
const QString kMessage = QStringLiteral(
    "Thank you for your faithful giving during the past year. Your gifts have supported the ministries "
    "of the church, its missions and the care of its members, and they have made a difference in the "
    "lives of many people in our community and beyond. Please keep this statement for your records.");

// Takes the text of each text primitive on the page, in document order; a blank memo line leaves
// no primitive, so it is not among them.
QStringList printedLines(const ReportDocument& doc, int page)
{
    QStringList lines;
    for (const Primitive* item : doc.texts(page))
        lines.append(item->text);
    return lines;
}

} // namespace

TEST(MemoBufferTest, WrapsBetweenItsLimitsAndContinuesOnTheNextPage)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Times New Roman"), 11);
    canvas.setLinesPerInch(6);
    canvas.setSectionTop(9.5);  // three lines fit on the first page
    // From 9.5 to 10.0 inches at six lines per inch is 0.5 × 6 = 3 lines.
    canvas.setSectionBottom(10.0);
    canvas.home();

    MemoBuffer memo(kMessage, 1.0, 3.5);
    // Counted before anything is printed, so this is every wrapped line of the message.
    const int total = canvas.memoLinesLeft(memo);
    ASSERT_GT(total, 6);

    int pages = 0;
    // The page cap stops the loop if printMemo ever stops making progress.
    while (!memo.finished() && pages < 10) {
        // Passing linesLeft keeps each call inside the section: three lines on the first page, the
        // rest on the second.
        canvas.printMemo(memo, canvas.linesLeft());
        ++pages;
        if (!memo.finished()) {
            canvas.newPage();
            // A higher section top leaves room for the remaining lines on one page; home then puts
            // the line back at that top.
            canvas.setSectionTop(0.5);
            canvas.home();
        }
    }
    const ReportDocument& doc = canvas.document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(printedLines(doc, 0).size(), 3);
    EXPECT_EQ(printedLines(doc, 1).size(), total - 3);
    EXPECT_EQ(memo.printedLines(), total);
    EXPECT_EQ(canvas.memoLinesLeft(memo), 0);

    // Nothing lost or doubled, every line inside the limits, and the first page's lines
    // stop above the section bottom.
    EXPECT_EQ((printedLines(doc, 0) + printedLines(doc, 1)).join(QLatin1Char(' ')), kMessage);
    // Each line starts at the left limit and ends within the right one, allowing 1e-9 for
    // rounding.
    for (int page = 0; page < 2; ++page) {
        for (const Primitive* item : doc.texts(page)) {
            EXPECT_DOUBLE_EQ(item->x, 1.0);
            EXPECT_LE(item->x + item->width, 3.5 + 1e-9) << item->text.toStdString();
        }
    }
    EXPECT_LE(doc.texts(0).back()->y, 10.0);
    // Lines are 1/6 inch apart at six lines per inch, and the first on the page lies above the
    // second.
    EXPECT_NEAR(doc.texts(1).front()->y - canvas.document().texts(1)[1]->y, -1.0 / 6.0, 1e-9);
}

TEST(MemoBufferTest, KeepsLineBreaksAndBreaksWordsWiderThanTheMemo)
{
    struct Case {
        const char* name;
        QString text;
        double width;
        QStringList expected;
    };
    // At 0.1 inch a character, 0.45 holds "aaaa" (0.4) but not "aaaa bbbb", and 0.505 holds
    // exactly five letters, so "abcdefghij" is cut into two halves.
    const std::vector<Case> cases{
        {"CR LF and LF lines", QStringLiteral("First line\r\nSecond\nThird"), 4.0,
         {QStringLiteral("First line"), QStringLiteral("Second"), QStringLiteral("Third")}},
        {"empty line kept, final break adds none", QStringLiteral("a\r\rb\r"), 4.0,
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"blanks between words collapse at a wrap", QStringLiteral("aaaa    bbbb"), 0.45,
         {QStringLiteral("aaaa"), QStringLiteral("bbbb")}},
        {"long word cut at the limit", QStringLiteral("abcdefghij"), 0.505,
         {QStringLiteral("abcde"), QStringLiteral("fghij")}},
        {"empty text", QString(), 4.0, {}},
    };
    for (const Case& c : cases) {
        ReportCanvas canvas;
        canvas.setFont(QStringLiteral("Courier New"), 12);  // 0.1 inch a character
        canvas.home();
        // The extra 1e-4 keeps a line exactly as wide as the width, such as five characters at
        // 0.5, from being pushed over by rounding.
        MemoBuffer memo(c.text, 0.5, 0.5 + c.width + 1e-4);
        EXPECT_EQ(canvas.memoLinesLeft(memo), c.expected.size()) << c.name;
        const double before = canvas.lineTop();
        EXPECT_EQ(canvas.printMemo(memo), c.expected.size()) << c.name;
        // The line moves down one lineHeight for each counted line, blank ones included:
        // "a\r\rb\r" moves it three lines.
        EXPECT_NEAR(canvas.lineTop(), before + c.expected.size() * canvas.lineHeight(), 1e-9) << c.name;
        QStringList got;
        // The empty text prints nothing, so the document has no page to read.
        if (canvas.document().pageCount() > 0)
            got = printedLines(canvas.document(), 0);
        QStringList nonEmpty = c.expected;
        nonEmpty.removeAll(QString());
        EXPECT_EQ(got, nonEmpty) << c.name;
        EXPECT_TRUE(memo.finished()) << c.name;
    }
}

TEST(MemoBufferTest, ChangedLimitsRewrapOnlyWhatIsNotPrintedYet)
{
    ReportCanvas canvas;
    canvas.setFont(QStringLiteral("Courier New"), 12);
    canvas.home();
    // 0.95 inch holds nine characters: "one two" is seven, "one two three" thirteen.
    MemoBuffer memo(QStringLiteral("one two three four\nfive six"), 0.0, 0.95);
    EXPECT_EQ(canvas.printMemo(memo, 1), 1);  // "one two"
    memo.setLimits(0.0, 2.05);
    EXPECT_EQ(canvas.memoLinesLeft(memo), 2);  // "three four" / "five six": the break is kept
    canvas.printMemo(memo);
    EXPECT_EQ(printedLines(canvas.document(), 0),
              (QStringList{QStringLiteral("one two"), QStringLiteral("three four"), QStringLiteral("five six")}));
    // Counts the lines printed by both calls: 1 + 2.
    EXPECT_EQ(memo.printedLines(), 3);

    // A new text starts the buffer over, so nothing counts as printed and it is unfinished again.
    memo.setText(QStringLiteral("again"));
    EXPECT_FALSE(memo.finished());
    EXPECT_EQ(memo.printedLines(), 0);
    EXPECT_EQ(canvas.memoLinesLeft(memo), 1);
}

TEST(MemoBufferTest, CentredAndRightJustifiedLines)
{
    ReportCanvas canvas;
    canvas.home();
    MemoBuffer memo(QStringLiteral("centre\nright"), 1.0, 3.0);
    memo.setJustify(Justify::Center);
    // Justification is read as each line is printed, so the first line is centred and the second
    // right justified.
    canvas.printMemo(memo, 1);
    memo.setJustify(Justify::Right);
    canvas.printMemo(memo);
    const auto texts = canvas.document().texts(0);
    ASSERT_EQ(texts.size(), 2u);
    // The centre of the first line's width falls at 2.0, halfway between the limits 1.0 and 3.0.
    EXPECT_NEAR(texts[0]->x + texts[0]->width / 2.0, 2.0, 1e-9);
    EXPECT_NEAR(texts[1]->x + texts[1]->width, 3.0, 1e-9);
}

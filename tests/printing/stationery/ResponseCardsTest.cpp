/*
 * Checks the stationery printing for message and response cards: pages drawn on a ReportCanvas,
 * the RTF message file written and read back, and the TResponseCardsForm window that loads, saves
 * and draws them. Message files must keep text and formatting through a round trip and read plain
 * text as lines. Damaged, missing or crafted files must leave the memo as it was and raise one
 * error, and saves must leave files outside the temp folder unchanged. ScriptedPrompts answers the
 * file dialogs and counts the error messages the window raises.
 */
#include "printing/stationery/MessageFile.h"
#include "printing/stationery/ResponseCards.h"
#include "printing/stationery/TResponseCardsForm.h"

#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/report/StyleCodes.h"

#include "support/CraftedFiles.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QFile>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using qel::report::ReportCanvas;
using qel::report::ReportDocument;
using namespace qel::printing;

namespace {

// Texts of one page in drawing order with style codes removed, so tests compare words alone.
QStringList texts(const ReportDocument& doc, int page)
{
    QStringList found;
    for (const auto* item : doc.texts(page))
        found << qel::report::StyleCodes::strip(item->text);
    return found;
}

// A message with a bold word, an italic line in another font and size, and an empty line.
void fillMessage(QTextDocument& message)
{
    // Three blocks result: the plain and bold runs, an empty one from the second insertBlock, and
    // the italic line; the round trip test indexes paragraphs 0 and 2 by this layout.
    QTextCursor cursor(&message);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Times New Roman")});
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Join us for the "), plain);
    cursor.insertText(QStringLiteral("Harvest Supper"), bold);
    cursor.insertBlock();
    cursor.insertBlock();
    QTextCharFormat italic;
    italic.setFontFamilies({QStringLiteral("Arial")});
    italic.setFontPointSize(9);
    italic.setFontItalic(true);
    // The line holds non-ASCII characters and braces, so the round trip covers text that RTF must
    // escape.
    cursor.insertText(QStringLiteral("Saturday \u2014 6 pm, caf\u00e9 {hall}"), italic);
}

} // namespace

TEST(ResponseCardsTest, MessageCardsEachOnAPageAtTheFeedsPosition)
{
    ReportCanvas canvas;
    // Three cards on the left feed give three pages of two lines each; the first line starts 0.38
    // across and lies below 0.38 down by less than 0.25.
    PrintMessageCards(canvas, CardFeed::Left, 3, {QStringLiteral("Harvest Supper"), QStringLiteral("Saturday")}, {});
    const ReportDocument doc = canvas.takeDocument();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const auto items = doc.texts(page);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_NEAR(items[0]->x, 0.38, 0.001);
        EXPECT_LT(items[0]->y, 0.38 + 0.25);
        EXPECT_GT(items[0]->y, 0.38);
    }
}

TEST(ResponseCardsTest, ResponseCardWithLinesForTheSender)
{
    ReportCanvas canvas;
    ResponseCardsJob job;
    job.cards = 2;
    job.feed = CardFeed::Right;
    job.address = {QStringLiteral("First Church"), QStringLiteral("100 Church St"), QStringLiteral("Fairview, OH 44101")};
    job.linesForReturnAddress = true;
    job.firstLineBold = true;
    PrintResponseCards(canvas, job);
    const ReportDocument doc = canvas.takeDocument();
    // One page per card.
    ASSERT_EQ(doc.pageCount(), 2);
    // Three rules, then the three address lines; no fourth line.
    const QStringList first = texts(doc, 0);
    // Each line for the sender is a rule of 33 underscores.
    EXPECT_EQ(first.count(QString(33, QLatin1Char('_'))), 3);
    EXPECT_EQ(first.size(), 6);
    const auto items = doc.texts(0);
    // Items 3 and 4 are the first two address lines: only the first is bold, and it starts 2.0
    // across, while the rules start at 0.4.
    EXPECT_TRUE(doc.font(items[3]->font).bold);
    EXPECT_FALSE(doc.font(items[4]->font).bold);
    EXPECT_NEAR(items[3]->x, 2.0, 0.001);
    EXPECT_NEAR(items[0]->x, 0.4, 0.001);
    // The whole page dump is compared with a stored golden file, so positions and fonts not
    // asserted above are checked too.
    qel::test::expectGolden(QStringLiteral("printing/golden/ResponseCard.txt"), qel::report::dumpDocument(doc));
}

TEST(ResponseCardsTest, MessageFileRoundTripKeepsTextAndFormatting)
{
    qel::test::TempFolder folder;
    QTextDocument message;
    fillMessage(message);
    const QString path = folder.file(QStringLiteral("PostcardMessage.msg"));
    // WriteMessageFile returns an error text on failure, so an empty result means the file was
    // written.
    ASSERT_FALSE(WriteMessageFile(path, message));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));

    QString error;
    const std::optional<qel::report::RtfText> read = ReadMessageFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    QTextDocument back;
    // The read RTF is loaded into a fresh document and taken out again, so paragraphs are compared
    // after a full write, read and load.
    SetMessageRtf(back, *read);
    EXPECT_EQ(back.toPlainText(), message.toPlainText());
    const qel::report::RtfText again = MessageRtf(back);
    const qel::report::RtfText original = MessageRtf(message);
    ASSERT_EQ(again.paragraphs.size(), original.paragraphs.size());
    for (size_t i = 0; i < original.paragraphs.size(); ++i)
        EXPECT_EQ(again.paragraphs[i], original.paragraphs[i]) << i;
    // Run 1 of the first paragraph is the bold Harvest Supper; paragraph 2 is the italic line
    // after the empty one.
    EXPECT_TRUE(again.paragraphs[0].runs.at(1).style.bold);
    EXPECT_EQ(again.paragraphs[2].runs.at(0).font, QStringLiteral("Arial"));
    EXPECT_EQ(again.paragraphs[2].runs.at(0).pointSize, 9);
}

TEST(ResponseCardsTest, PlainTextFileIsReadAsText)
{
    qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("OLD.MSG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // CRLF line ends and the single byte 0xE9 must come back as three lines, the last ending in é,
    // so a file that is not RTF is read as plain text in a one-byte character set.
    file.write("Come to the picnic\r\nBring a dish\r\nCaf\xe9\r\n");
    file.close();
    // No error string is asked for here; a null pointer is accepted.
    const std::optional<qel::report::RtfText> read = ReadMessageFile(path, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->plainLines(), (QStringList{QStringLiteral("Come to the picnic"), QStringLiteral("Bring a dish"),
                                               QStringLiteral("Caf\u00e9")}));
}

TEST(ResponseCardsTest, AMessageFileThatCannotBeReadLeavesTheMessageAsItWas)
{
    qel::test::TempFolder folder;
    qel::test::ScriptedPrompts prompts;
    TResponseCardsForm window;
    window.MessageMemo->setPlainText(QStringLiteral("Keep me"));
    const QString damaged = folder.file(QStringLiteral("Damaged.msg"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // RTF cut off in the middle, then below a file that does not exist.
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard half a messa");
    file.close();
    for (const QString& path : {damaged, folder.file(QStringLiteral("Missing.msg"))}) {
        prompts.clear();
        // Each failed load keeps the typed text and raises one error naming the path.
        EXPECT_FALSE(window.LoadMessage(path));
        EXPECT_EQ(window.MessageMemo->toPlainText(), QStringLiteral("Keep me"));
        ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
        EXPECT_TRUE(prompts.lastText().contains(path));
    }
}

TEST(ResponseCardsTest, ACraftedMessageFileIsRefusedAtOnceAndSavesNeverGoThroughALink)
{
    using qel::test::CraftedFile;
    qel::test::ScriptedPrompts prompts;
    TResponseCardsForm window;
    for (const CraftedFile kind : qel::test::AllCraftedFiles) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder folder;
        qel::test::CraftedSetup setup;
        // craft puts a file of the given kind at Picnic.msg; setup holds the path to load and save
        // and what to compare outside the folder afterwards.
        qel::test::craft(kind, folder.path(), QStringLiteral("Picnic.msg"), setup, "{\\rtf1 Outside\\par}");
        prompts.clear();
        window.MessageMemo->setPlainText(QStringLiteral("Keep me"));
        const bool loaded = window.LoadMessage(setup.path);
        // Binary bytes are no RTF: they are read as the plain text they are.
        EXPECT_EQ(loaded, kind == CraftedFile::Binary);
        if (!loaded) {
            EXPECT_EQ(window.MessageMemo->toPlainText(), QStringLiteral("Keep me"));
            ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Error), 1);
            EXPECT_TRUE(prompts.lastText().contains(setup.path)) << prompts.lastText().toStdString();
        }
        // Saving to the same path reports an error exactly for the kinds isNoFile names, and in no
        // case changes the file outside the folder.
        const std::optional<QString> saved = WriteMessageFile(setup.path, *window.MessageMemo->document());
        EXPECT_EQ(saved.has_value(), qel::test::isNoFile(kind));
        EXPECT_TRUE(setup.outsideUnchanged());
    }

    // Fifteen bytes that once held the reader for ever, and a message of nothing but paragraph ends.
    qel::test::TempFolder folder;
    // Both byte strings must load without an error; the second leaves 200000 blocks in the memo,
    // replacing the first message.
    for (const QByteArray& bytes : {QByteArray("{\\rtf1 \\bin-7 }"), "{\\rtf1 " + QByteArray("\\par ").repeated(200000) + "}"}) {
        const QString path = folder.file(QStringLiteral("Crafted.msg"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(window.LoadMessage(path));
    }
    EXPECT_EQ(window.MessageMemo->document()->blockCount(), 200000);
}

TEST(ResponseCardsTest, WindowSavesAndRetrievesAMessageAndAddressesCardsToTheChosenAddress)
{
    qel::test::TempFolder folder;
    qel::test::ScriptedPrompts prompts;
    TResponseCardsForm window;
    // A fresh window starts with the selection combo disabled and the Right feed.
    EXPECT_FALSE(window.PCSelectionCombo->isEnabled());
    EXPECT_EQ(window.PCFeedCombo->currentText(), QStringLiteral("Right"));
    fillMessage(*window.MessageMemo->document());
    const QString typed = window.MessageMemo->toPlainText();
    // The save dialog is answered with a name without extension, and the file is expected as
    // Supper.msg.
    prompts.thenChooseSaveFile(folder.file(QStringLiteral("Supper")));
    window.SaveMessageClick();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Supper.msg"))));
    window.ClearMessageClick();
    EXPECT_TRUE(window.MessageMemo->toPlainText().isEmpty());
    prompts.thenChooseOpenFile(folder.file(QStringLiteral("Supper.msg")));
    window.RetrieveMessageClick();
    EXPECT_EQ(window.MessageMemo->toPlainText(), typed);

    // A return address chosen from the list becomes the delivery address of the response cards.
    window.RetAddCombo->setCurrentIndex(0);
    // Changing the combo copies the chosen return address into AddressMemo; entry 0 gives four
    // lines.
    window.RetAddComboChange();
    EXPECT_EQ(window.AddressMemo->toPlainText().split(QLatin1Char('\n')).size(), 4);

    window.MessageCountSpin->setValue(2);
    ReportCanvas canvas;
    // Message mode draws one page per card from MessageCountSpin; the plain and bold runs of the
    // first paragraph come out as one line on each page.
    window.DrawCards(canvas, TResponseCardsForm::Mode::Message);
    const ReportDocument doc = canvas.takeDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 1).contains(QStringLiteral("Join us for the Harvest Supper")));
}

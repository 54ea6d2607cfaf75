// The statement message files and their editor: what is stored, what a missing or unreadable
// file gives, when the file changes, and the 600 characters a user may type.

#include "contributions/statements/StatementMessages.h"
#include "contributions/statements/TEditMessageForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/ProgramState.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Connection.h"
#include "platform/ui/LimitedTextEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/Controls.h"
#include "support/CraftedFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qel::core;
using namespace qel::contributions;
using qel::test::control;
using Kind = qel::test::ScriptedPrompts::Kind;

namespace {

// Returns the file's bytes, or the literal "<missing>" when the file cannot be opened. This lets a
// missing file and an empty one compare differently.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each test gets its own temporary data folder as the program's data path. The trailing slash is
// added here, and TearDown clears the path so no later test points at the removed folder.
class StatementMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { Program().DataPath = data.path() + QLatin1Char('/'); }
    void TearDown() override { Program().DataPath = QString(); }
    // The full path of a message's file inside the temporary folder.
    QString path(StatementMessage message) const { return data.file(MessageFileName(message)); }

    qel::test::TempFolder data;
    qel::test::ScriptedPrompts prompts;
    qel::db::Connection anyone; // no rights installed: anyone may change the messages
};

TEST_F(StatementMessagesTest, EachMessageHasItsFileAndCaption)
{
    const struct {
        StatementMessage message;
        const char* file;
        const char* caption;
    } cases[] = {
        {StatementMessage::Contribution, "QELContribMessage.ZRV", "Edit Contributions Statement Message"},
        {StatementMessage::Pledge, "QELContribPledgeMessage.ZRV", "Edit Contributions Pledge Message"},
        {StatementMessage::MultiYearPledge, "QELMultiYearPledgeMessage.ZRV", "Edit Multi-Year Pledge Message"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageFileName(c.message), QString::fromLatin1(c.file));
        TEditMessageForm editor(c.message, anyone, data.path());
        EXPECT_EQ(editor.windowTitle(), QString::fromLatin1(c.caption));
    }
}

// `WriteStatementMessage` returns an optional error text, so false means it saved. The '\n' is
// stored as CRLF, é as its single ANSI byte, and a CRLF ends the last line. Reading drops that
// final line end again.
TEST_F(StatementMessagesTest, TheFileHoldsAnsiLinesEndedByCrLfAndReadsBackUtf8OrAnsi)
{
    EXPECT_FALSE(WriteStatementMessage(anyone, data.path(), StatementMessage::Pledge, QStringLiteral("Thank you!\nCafé at ten")));
    EXPECT_EQ(fileBytes(path(StatementMessage::Pledge)), QByteArray("Thank you!\r\nCaf\xE9 at ten\r\n"));
    EXPECT_EQ(ReadStatementMessage(data.path(), StatementMessage::Pledge, nullptr),
              QStringLiteral("Thank you!\nCafé at ten"));

    // Another program's UTF-8 file reads as UTF-8.
    QFile utf8(path(StatementMessage::MultiYearPledge));
    ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
    // UTF-8 bytes with a bare LF and no final line end are read as UTF-8, not as ANSI.
    utf8.write("Caf\xC3\xA9\nline two");
    utf8.close();
    EXPECT_EQ(ReadStatementMessage(data.path(), StatementMessage::MultiYearPledge, nullptr),
              QStringLiteral("Café\nline two"));
}

// A missing file loads as empty text without failing. OK then writes a zero-byte file: an empty
// message gets no CRLF.
TEST_F(StatementMessagesTest, AMissingFileIsEmptyAndOkCreatesIt)
{
    TEditMessageForm editor(StatementMessage::Pledge, anyone, data.path());
    ASSERT_TRUE(editor.LoadMessage());
    EXPECT_TRUE(editor.MessageText().isEmpty());
    control<QPushButton>(editor, "OKButton")->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(fileBytes(path(StatementMessage::Pledge)), QByteArray());
}

TEST_F(StatementMessagesTest, ClearThenOkStoresAnEmptyFile)
{
    ASSERT_FALSE(WriteStatementMessage(anyone, data.path(), StatementMessage::Contribution, QStringLiteral("Old text")));
    TEditMessageForm editor(StatementMessage::Contribution, anyone, data.path());
    ASSERT_TRUE(editor.LoadMessage());
    EXPECT_EQ(editor.MessageText(), QStringLiteral("Old text"));
    control<QPushButton>(editor, "ClearButton")->click();
    control<QPushButton>(editor, "OKButton")->click();
    EXPECT_EQ(fileBytes(path(StatementMessage::Contribution)), QByteArray());
}

// The window reads the contribution message when it is built. The override stands in for showing
// the editor modally: it edits the text and then rejects. The window still takes the edited text,
// while the file keeps "Old text".
TEST_F(StatementMessagesTest, ClosingByTheFrameKeepsTheFileButTheWindowPrintsTheEditedText)
{
    ASSERT_FALSE(WriteStatementMessage(anyone, data.path(), StatementMessage::Contribution, QStringLiteral("Old text")));
    qel::db::Connection connection;
    TStatementsForm window(connection);
    EXPECT_EQ(window.MessageMemo, QStringLiteral("Old text"));
    qel::ui::ModalShowOverride modal([](QDialog& dialog) {
        auto& editor = dynamic_cast<TEditMessageForm&>(dialog);
        editor.MessageMemo->setPlainText(QStringLiteral("New text\nfor this run"));
        editor.reject();  // the frame's close box
        return int(QDialog::Rejected);
    });
    window.findChild<QAction*>(QStringLiteral("EditMessageItem"))->trigger();
    EXPECT_EQ(window.MessageMemo, QStringLiteral("New text\nfor this run"));
    EXPECT_EQ(fileBytes(path(StatementMessage::Contribution)), QByteArray("Old text\r\n"));
}

TEST_F(StatementMessagesTest, AGroupThatMayOnlyReadCannotChangeTheSharedMessages)
{
    qel::db::Connection connection;
    // Only "Full Access" may change the messages. Before each message, the file is reset through
    // `anyone`, which has no rights installed.
    for (const char* group : {"Read Only Full Access", "Full Access"}) {
        const bool mayChange = QLatin1String(group) == QLatin1String("Full Access");
        InstallGroupRights(connection, QString::fromLatin1(group));
        for (const StatementMessage message :
             {StatementMessage::Contribution, StatementMessage::Pledge, StatementMessage::MultiYearPledge}) {
            SCOPED_TRACE(std::string(group) + " " + MessageFileName(message).toStdString());
            ASSERT_FALSE(WriteStatementMessage(anyone, data.path(), message, QStringLiteral("Old text")));
            // Cleared so that the warning count below belongs to this message alone.
            prompts.clear();
            qel::ui::ModalShowOverride user([&](QDialog& dialog) {
                auto& editor = dynamic_cast<TEditMessageForm&>(dialog);
                // A read-only user sees the editor read-only with Clear disabled. OK is still
                // pressed, and it must leave the file unchanged and raise one warning.
                EXPECT_EQ(editor.MessageMemo->isReadOnly(), !mayChange);
                EXPECT_EQ(control<QPushButton>(editor, "ClearButton")->isEnabled(), mayChange);
                editor.MessageMemo->setPlainText(QStringLiteral("New text"));
                editor.OKButtonClick();
                return dialog.result();
            });
            EditStatementMessage(message, connection, nullptr);
            EXPECT_EQ(fileBytes(path(message)), mayChange ? QByteArray("New text\r\n") : QByteArray("Old text\r\n"));
            EXPECT_EQ(prompts.count(Kind::Warning), mayChange ? 0 : 1);
            // The save itself asks, whoever calls it.
            EXPECT_EQ(WriteStatementMessage(connection, data.path(), message, QStringLiteral("Other")).has_value(), !mayChange);
            EXPECT_EQ(fileBytes(path(message)), mayChange ? QByteArray("Other\r\n") : QByteArray("Old text\r\n"));
        }
    }
}

// A folder at the pledge file's name makes the file unreadable. Building the window reports one
// error.
TEST_F(StatementMessagesTest, AFileThatCannotBeReadOrWrittenIsSaidAndKeepsItsText)
{
    // Unreadable: the window keeps its text and no editor opens on it.
    ASSERT_TRUE(QDir(data.path()).mkdir(MessageFileName(StatementMessage::Pledge)));
    qel::db::Connection connection;
    TStatementsForm window(connection);
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    int editorsShown = 0;
    // Counts each modal show and returns Rejected, using the comma operator.
    qel::ui::ModalShowOverride modal([&](QDialog&) { return ++editorsShown, int(QDialog::Rejected); });
    window.PledgeMessageMemo = QStringLiteral("kept");
    // Editing an unreadable message reports a second error and opens no editor, and the window
    // keeps its own text.
    window.findChild<QAction*>(QStringLiteral("EditPledgeMessageItem"))->trigger();
    EXPECT_EQ(editorsShown, 0);
    EXPECT_EQ(window.PledgeMessageMemo, QStringLiteral("kept"));
    EXPECT_EQ(prompts.count(Kind::Error), 2);

    // Unwritable: OK says so and the dialog stays open.
    TEditMessageForm editor(StatementMessage::Pledge, anyone, data.path());
    editor.MessageMemo->setPlainText(QStringLiteral("new"));
    editor.show();
    // Saving over the folder is refused: a third error, the dialog stays shown, and the folder is
    // left in place.
    control<QPushButton>(editor, "OKButton")->click();
    EXPECT_EQ(prompts.count(Kind::Error), 3);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(QFileInfo(path(StatementMessage::Pledge)).isDir());
}

// Typing stops once the text reaches 600 characters.
TEST_F(StatementMessagesTest, TypingStopsAt600CharactersButALongerStoredMessageShowsWhole)
{
    TEditMessageForm editor(StatementMessage::Contribution, anyone, data.path());
    editor.show();
    qel::ui::LimitedTextEdit* memo = editor.MessageMemo;
    memo->setFocus();
    // From 598 characters, "bcd" keeps only "bc" (600). Return is refused. Backspace removes 'c'
    // (599), and Return then fits.
    memo->setPlainText(QString(598, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("bcd"));
    EXPECT_EQ(memo->toPlainText().size(), 600);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText().size(), 600);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("ab\n")));

    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    // Backspace removes the '\n' (599), so the paste inserts only "x" of "xyz".
    QTest::keyClick(memo, Qt::Key_Backspace);
    memo->paste();
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("abx")));

    // A stored 700-character message loads whole. Typing 't' is refused because the text is past
    // the limit, but Backspace still works, leaving 699.
    const QString stored(700, QLatin1Char('s'));
    ASSERT_FALSE(WriteStatementMessage(anyone, data.path(), StatementMessage::Contribution, stored));
    ASSERT_TRUE(editor.LoadMessage());
    EXPECT_EQ(editor.MessageText(), stored);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("t"));
    EXPECT_EQ(editor.MessageText(), stored);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(editor.MessageText().size(), 699);
}

TEST_F(StatementMessagesTest, EachMessageFileIsReadOnlyAsARegularFileOfTheFolderAndSavedInItsOwnPlace)
{
    using qel::test::CraftedFile;
    for (const StatementMessage message :
         {StatementMessage::Contribution, StatementMessage::Pledge, StatementMessage::MultiYearPledge}) {
        // Each message file is replaced in turn by a link, a FIFO, a folder and an oversized file.
        // Reading refuses each one with its path in the error.
        for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Folder, CraftedFile::Huge}) {
            SCOPED_TRACE(MessageFileName(message).toStdString() + " as " + qel::test::craftedName(kind));
            qel::test::TempFolder folder;
            qel::test::CraftedSetup setup;
            qel::test::craft(kind, folder.path(), MessageFileName(message), setup, "Outside text\r\n");

            // Refused at once, with the file named; nothing of the outside file becomes the message.
            QString error;
            EXPECT_EQ(ReadStatementMessage(folder.path(), message, &error), std::nullopt);
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(setup.path))) << error.toStdString();

            // A save replaces what stands at the name, never a link's target; a FIFO or a folder
            // is no file of ours to replace.
            const std::optional<QString> saved = WriteStatementMessage(anyone, folder.path(), message, QStringLiteral("Ours"));
            // Only the link and the oversized file are replaced by a regular file holding "Ours".
            // For every kind, whatever stands outside the name must be left as it was.
            const bool replaceable = kind == CraftedFile::Link || kind == CraftedFile::Huge;
            EXPECT_EQ(saved.has_value(), !replaceable);
            if (replaceable) {
                EXPECT_TRUE(setup.isRegularFileNow());
                EXPECT_EQ(ReadStatementMessage(folder.path(), message, nullptr), QStringLiteral("Ours"));
            }
            EXPECT_TRUE(setup.outsideUnchanged());
        }
    }
}

TEST_F(StatementMessagesTest, ASavedMessageStaysWritableForTheUsersOfItsGroup)
{
    // Under a 022 umask a new file would normally get 0644. The saved file must still be 0664,
    // writable by its group. The umask is restored before any assertion can return early.
    const mode_t before = ::umask(022);
    const std::optional<QString> saved = WriteStatementMessage(anyone, data.path(), StatementMessage::Contribution, QStringLiteral("Hello"));
    ::umask(before);
    // `saved` is only dereferenced when the assertion fails, that is, when it holds an error text.
    ASSERT_FALSE(saved) << saved->toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(StatementMessage::Contribution)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
}

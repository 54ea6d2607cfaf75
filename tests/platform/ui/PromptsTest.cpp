/*
 * Tests the prompt service returned by qel::ui::prompts(). It covers the displayText line-ending
 * helper, the nested override installed by ScriptedPrompts, scripted answers and the test failures
 * they raise, and the real Qt dialogs. Tests against real dialogs queue a zero-delay QTimer before
 * the blocking call. The timer's lambda then runs inside the dialog's modal event loop, finds the
 * dialog as the active modal widget and answers it with keys or clicks. The refusal and
 * while-typing tests wait RefusalBox::TypingPauseMs plus a margin before pressing Enter or Escape,
 * because keys that arrive sooner are dropped.
 */
#include "platform/ui/Prompts.h"
#include "platform/ui/RefusalBox.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::MessageKind;
using qel::ui::Stake;

TEST(Prompts, DisplayTextTurnsCarriageReturnsIntoNewLines)
{
    // A lone \r and a \r\n pair each become one \n, so "A\r\rB\n" yields two breaks before B. A \n
    // already present is kept, and an empty string stays empty.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"One line", "One line"},
        {"First\rSecond", "First\nSecond"},
        {"First\r\nSecond", "First\nSecond"},
        {"A\r\rB\n", "A\n\nB\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qel::ui::displayText(QString::fromLatin1(c.given)), QString::fromLatin1(c.shown));
}

// Each ScriptedPrompts makes itself the current service while it lives and hands back the one it
// replaced when it is destroyed, so inner scopes stack on outer ones.
TEST(Prompts, OverridesNestAndRestoreThePreviousService)
{
    qel::ui::Prompts* outer = nullptr;
    {
        ScriptedPrompts first;
        outer = &qel::ui::prompts();
        EXPECT_EQ(outer, &first);
        {
            ScriptedPrompts second;
            EXPECT_EQ(&qel::ui::prompts(), &second);
        }
        EXPECT_EQ(&qel::ui::prompts(), &first);
    }
    EXPECT_NE(&qel::ui::prompts(), outer);  // back to the Qt dialogs
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryPrompt)
{
    ScriptedPrompts scripted;
    // Scripted entries are used in order by the prompts that take an answer. The text "sure" must
    // appear in the asking prompt's text, and "Are you sure?" contains it. warning and information
    // take no entry.
    scripted.thenAnswer(Answer::No, "sure")
        .thenAnswer(Answer::Yes)
        .thenChooseFolder(QStringLiteral("/data"))
        .thenChooseOpenFile(std::nullopt)
        .thenChooseSaveFile(QStringLiteral("/out.txt"))
        .thenEnterText(QStringLiteral("Smith"));

    auto& p = qel::ui::prompts();
    p.warning(QStringLiteral("Caution"), QStringLiteral("Line 1\rLine 2"));
    EXPECT_FALSE(p.askYesNo(QStringLiteral("Delete"), QStringLiteral("Are you sure?")));
    EXPECT_EQ(p.confirm(QStringLiteral("Path"), QStringLiteral("Not valid"), Buttons::YesNo,
                        MessageKind::Warning, 14),
              Answer::Yes);
    EXPECT_EQ(p.chooseFolder(QStringLiteral("Folder"), QStringLiteral("/home")),
              QStringLiteral("/data"));
    EXPECT_EQ(p.chooseOpenFile(QStringLiteral("Open"), QStringLiteral("/"), QStringLiteral("*.txt")),
              std::nullopt);
    EXPECT_EQ(p.chooseSaveFile(QStringLiteral("Save"), QStringLiteral("/"), QString()),
              QStringLiteral("/out.txt"));
    EXPECT_EQ(p.askText(QStringLiteral("Name"), QStringLiteral("Last name:")),
              QStringLiteral("Smith"));
    p.information(QStringLiteral("Done"), QStringLiteral("Finished."));

    // pending() is false only once every scripted entry has been used.
    EXPECT_FALSE(scripted.pending());
    // Eight prompts are recorded against six scripted entries, because warning and information are
    // recorded without using one. The recorded text keeps its \r unconverted.
    ASSERT_EQ(scripted.shown().size(), 8u);
    EXPECT_EQ(scripted.shown()[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(scripted.shown()[0].text, QStringLiteral("Line 1\rLine 2"));
    EXPECT_EQ(scripted.shown()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(scripted.shown()[2].helpContext, 14);
    EXPECT_EQ(scripted.shown()[3].start, QStringLiteral("/home"));
    EXPECT_EQ(scripted.shown()[4].filters, QStringLiteral("*.txt"));
    EXPECT_EQ(scripted.count(ScriptedPrompts::Kind::Information), 1);
    EXPECT_EQ(scripted.lastText(), QStringLiteral("Finished."));
}

// EXPECT_NONFATAL_FAILURE requires exactly one nonfatal failure whose message contains the given
// words. The blocks that call clear() empty the script so a leftover entry does not raise a second
// failure when the scripted service is destroyed. The cancelling answer is No for YesNo and Cancel
// where the box has Cancel.
TEST(ScriptedPrompts, UnexpectedPromptsFailTheTestAndGetTheCancellingAnswer)
{
    // No script at all.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            EXPECT_EQ(qel::ui::prompts().confirm("Quit", "Quit now?", Buttons::YesNo,
                                                 MessageKind::Confirmation),
                      Answer::No);
        },
        "Unexpected confirmation");
    // A scripted answer of the wrong kind (it stays unused, which fails again at the end).
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            scripted.thenChooseFolder(QStringLiteral("/x"));
            EXPECT_EQ(qel::ui::prompts().confirm("Save", "Save?", Buttons::YesNoCancel,
                                                 MessageKind::Warning),
                      Answer::Cancel);
            scripted.clear();
        },
        "expected a folder choice");
    // A text that does not match the script.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            scripted.thenAnswer(Answer::Yes, "permanent");
            EXPECT_EQ(qel::ui::prompts().confirm("Clear", "Are you sure?", Buttons::OkCancel,
                                                 MessageKind::Warning),
                      Answer::Cancel);
            scripted.clear();
        },
        "text containing \"permanent\"");
    // A scripted button the box does not have.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            scripted.thenAnswer(Answer::Ok);
            EXPECT_EQ(qel::ui::prompts().confirm("Q", "Go?", Buttons::YesNo,
                                                 MessageKind::Confirmation),
                      Answer::No);
        },
        "not a button");
    // Answers left over when the test ends.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts scripted;
            scripted.thenEnterText(QStringLiteral("never asked"));
        },
        "was never asked for");
}

// Enter in a question before something that cannot be taken back leaves everything as it is.
TEST(Prompts, AQuestionBeforeSomethingIrreversibleHasNoOrCancelAsItsDefaultButton)
{
    // With Stake::Irreversible, Enter gives No or Cancel. With Stake::Ordinary, it gives the first
    // accepting button, Yes or Ok.
    const struct {
        Buttons buttons;
        Stake stake;
        Answer onEnter;
    } cases[] = {
        {Buttons::YesNo, Stake::Irreversible, Answer::No},
        {Buttons::YesNoCancel, Stake::Irreversible, Answer::Cancel},
        {Buttons::YesCancel, Stake::Irreversible, Answer::Cancel},
        {Buttons::OkCancel, Stake::Irreversible, Answer::Cancel},
        {Buttons::YesNo, Stake::Ordinary, Answer::Yes},
        {Buttons::YesNoCancel, Stake::Ordinary, Answer::Yes},
        {Buttons::OkCancel, Stake::Ordinary, Answer::Ok},
    };
    for (const auto& c : cases) {
        // Fires once confirm is inside the message box's modal loop, and presses Return on
        // whichever button the box made its default.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(qel::ui::prompts().confirm("Clear", "Erase everything?", c.buttons, MessageKind::Warning, 0, c.stake),
                  c.onEnter);
        // The pure defaultAnswer must agree with what the live dialog returned for the same
        // buttons and stake.
        EXPECT_EQ(qel::ui::defaultAnswer(c.buttons, c.stake), c.onEnter);
    }
}

// A name typed without its extension is saved with the extension of the chosen file type, as the
// secretary's PDF must open where she sends it; a name with an extension of its own keeps it.
TEST(Prompts, SaveFileDialogAddsTheExtensionOfTheFileType)
{
    // A fresh temporary folder is the start folder, so it holds none of the typed names.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* typed;
        const char* filters;
        const char* saved;
    } cases[] = {
        {"totals", "PDF files (*.pdf)", "totals.pdf"},
        {"roster", "Text files (*.txt)", "roster.txt"},
        {"letter", "Rich Text Format (RTF) (*.rtf)", "letter.rtf"},
        {"totals.pdf", "PDF files (*.pdf)", "totals.pdf"},
        {"names.csv", "Text files (*.txt)", "names.csv"},
        {"anything", "All files (*)", "anything"},
    };
    for (const auto& c : cases) {
        // Captures c by reference, which is safe because the lambda runs while chooseSaveFile
        // blocks within the same loop iteration. It finds the name field by its object name, types
        // the name and presses Return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto chosen = qel::ui::prompts().chooseSaveFile(QStringLiteral("Save"), folder.path(),
                                                              QString::fromLatin1(c.filters));
        ASSERT_TRUE(chosen) << c.typed;
        // Only the file name is compared, since the folder part is the temporary path. An
        // extension is added only when the typed name has none and the filter names one, so "*"
        // adds nothing.
        EXPECT_EQ(QFileInfo(*chosen).fileName(), QString::fromLatin1(c.saved)) << c.typed << " " << c.filters;
    }
}

// A refusal comes up while the user may still be typing. The keys that reach it are dropped: a
// letter (the "o" of its OK), a space or an Enter among them presses nothing. Once the keyboard
// has rested, Enter closes it; a click on OK closes it at any time.
TEST(Prompts, TypingCannotAnswerARefusal)
{
    // The window must be shown and active so typeAtFocus has a focused window to type into while
    // the modal box is up.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Records"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    enum class Closing { EnterAfterARest, ClickOnOk };
    for (const Closing closing : {Closing::EnterAfterARest, Closing::ClickOnOk}) {
        // Tags failures with 0 for the Enter run and 1 for the click run.
        SCOPED_TRACE(int(closing));
        bool upAfterTyping = false;
        bool closedByTheAnswer = false;
        QTimer::singleShot(0, [&] {
            // A QPointer, so a box deleted when it closes reads as null instead of dangling.
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_FALSE(box.isNull());
            // If the box never takes the keyboard, it is rejected so refusal() returns and the
            // loop continues instead of hanging.
            if (!qel::test::waitForKeyboard(*box)) {
                ADD_FAILURE() << "the refusal did not come to the front";
                box->reject();
                return;
            }
            qel::test::typeAtFocus(window, QStringLiteral("o k\rmore "));
            // Still visible after typing means none of the typed keys closed it.
            upAfterTyping = box->isVisible();
            if (closing == Closing::EnterAfterARest) {
                // Adds a 100 ms margin past the typing pause so this Enter counts as a deliberate
                // answer.
                QTest::qWait(int(qel::ui::RefusalBox::TypingPauseMs) + 100);
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            } else {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
            // Read before the cleanup reject below, so a box closed only by that reject counts as
            // not answered.
            closedByTheAnswer = !box->isVisible();
            if (box->isVisible())
                box->reject();
        });
        // Blocks until the box closes, and so runs the queued lambda above.
        qel::ui::prompts().refusal(QStringLiteral("Records"), QStringLiteral("Your change was not taken."));
        EXPECT_TRUE(upAfterTyping) << "typing answered the refusal";
        EXPECT_TRUE(closedByTheAnswer);
    }
}

// A question raised while typing takes no answer from the keys that were coming ("y", a space, an
// Enter among them). Once they have rested, Enter and Escape answer No; a click on Yes answers Yes.
TEST(Prompts, TypingCannotAnswerAQuestionAskedWhileTyping)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Roster"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each case gives a way to answer and the result askIrreversibleWhileTyping must return.
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool yes;
    } cases[] = {
        {"Enter after a rest",
         [](QMessageBox& box) {
             QTest::qWait(int(qel::ui::RefusalBox::TypingPauseMs) + 100);
             QTest::keyClick(box.windowHandle(), Qt::Key_Return);
         },
         false},
        {"Escape after a rest",
         [](QMessageBox& box) {
             QTest::qWait(int(qel::ui::RefusalBox::TypingPauseMs) + 100);
             QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
         },
         false},
        {"click on Yes", [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool upAfterTyping = false;
        // The lambda refers to the current c by reference. It runs before
        // askIrreversibleWhileTyping returns, so c is still the case being tested.
        QTimer::singleShot(0, [&] {
            const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_FALSE(box.isNull());
            if (!qel::test::waitForKeyboard(*box)) {
                ADD_FAILURE() << "the question did not come to the front";
                box->reject();
                return;
            }
            qel::test::typeAtFocus(window, QStringLiteral("y es\rno "));
            upAfterTyping = box->isVisible();
            c.answer(*box);
            // The null check covers a box deleted on closing, and the visibility check catches an
            // answer that left the question open.
            if (box && box->isVisible()) {
                ADD_FAILURE() << "the answer did not close the question";
                box->reject();
            }
        });
        // Returns true only when Yes is clicked. Enter and Escape after the pause both return
        // false.
        const bool yes = qel::ui::prompts().askIrreversibleWhileTyping(QStringLiteral("Roster"),
                                                                       QStringLiteral("Replace the marks?"));
        EXPECT_TRUE(upAfterTyping) << "typing answered the question";
        EXPECT_EQ(yes, c.yes);
    }
}

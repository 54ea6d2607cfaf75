/*
 * Checks that runShowingErrors runs an action and turns each refusal it throws into at most one
 * error box, captioned with the given name, while a declined question shows no box. It also checks
 * that showError keeps the message kind it is given, and that a database error's driver text and
 * statement go to the Qt message log rather than into the box. Each test creates a ScriptedPrompts
 * before the calls under test and then reads what it recorded through count, shown and lastText.
 */
#include "platform/ui/ErrorBox.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>

using qel::test::ScriptedPrompts;
using Kind = ScriptedPrompts::Kind;

TEST(ErrorBox, EveryRefusalButADeclinedQuestionShowsOneBoxWithText)
{
    // Each case gives a name for the trace, an action that always throws, the number of error
    // boxes expected and the box text expected; a refusal with an empty message falls back to a
    // fixed sentence.
    const struct {
        const char* name;
        std::function<void()> fail;
        int boxes;
        const char* text;
    } cases[] = {
        {"message", [] { throw qel::db::ValidationError(QStringLiteral("You cannot save a blank account name!")); },
         1, "You cannot save a blank account name!"},
        {"no message", [] { throw qel::db::ValidationError(QString()); }, 1, "The data file refused this change."},
        {"engine", [] { throw qel::db::DatabaseError(QStringLiteral("Saving failed."), QStringLiteral("disk I/O")); },
         1, "Saving failed."},
        {"declined", [] { throw qel::db::DeclinedError(); }, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        // Every action throws, so false is expected whether or not a box was shown.
        EXPECT_FALSE(qel::ui::runShowingErrors(QStringLiteral("Contributions"), c.fail));
        // ASSERT stops the case on a wrong count, so the caption check below never reads shown()
        // with an unexpected number of boxes.
        ASSERT_EQ(prompts.count(Kind::Error), c.boxes);
        EXPECT_EQ(prompts.lastText(), QString::fromLatin1(c.text));
        // The declined case expects no box and an empty lastText, so its caption is not checked.
        if (c.boxes) {
            EXPECT_EQ(prompts.shown().back().caption, "Contributions");
        }
    }
}

TEST(ErrorBox, AnActionThatRunsThroughShowsNothingAndAWarningStaysAWarning)
{
    ScriptedPrompts prompts;
    int runs = 0;
    // An action that returns normally makes runShowingErrors return true after exactly one run,
    // and no prompt is recorded.
    EXPECT_TRUE(qel::ui::runShowingErrors(QStringLiteral("QEL"), [&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(prompts.shown().empty());

    // LockError passed with MessageKind::Warning must be counted as a Warning, not an Error.
    qel::ui::showError(QStringLiteral("QEL"), qel::db::LockError(QStringLiteral("The file is in use.")),
                       qel::ui::MessageKind::Warning);
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    EXPECT_EQ(prompts.lastText(), "The file is in use.");
}

namespace {
// Kept at file scope because a QtMessageHandler is a plain function pointer and keepMessage cannot
// capture anything.
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; }
} // namespace

TEST(ErrorBox, TheDriverTextAndStatementGoToTheLogNotTheBox)
{
    const qel::db::DatabaseError error(QStringLiteral("Saving failed."), QStringLiteral("no such column: Foo"),
                                       QStringLiteral("UPDATE \"FamilyRecords\" SET \"Foo\" = ?"));
    // The box of showError, and the text a window puts into a sentence of its own.
    ScriptedPrompts prompts;
    // Both paths must give the same short text and log the same single message: showError's box,
    // and errorText's optional text, where value_or turns an absent text into an empty string.
    const std::function<QString()> ways[] = {
        [&] {
            qel::ui::showError(QStringLiteral("Families"), error);
            return prompts.lastText();
        },
        [&] { return qel::ui::errorText(error).value_or(QString()); },
    };
    for (const auto& show : ways) {
        logged.clear();
        // The handler is swapped in only around the call, and the previous one is restored before
        // the checks run.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        const QString shown = show();
        qInstallMessageHandler(previous);
        EXPECT_EQ(shown, "Saving failed.");
        // Exactly one log message is expected, and it must carry both the driver text and the
        // statement.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.front().contains(QStringLiteral("no such column: Foo")));
        EXPECT_TRUE(logged.front().contains(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Foo\" = ?")));
    }
}

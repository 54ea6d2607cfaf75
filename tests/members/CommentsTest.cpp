/*
 * Tests the family and individual comments windows on a set with two households both named Smith.
 * A modal-show override stands in for the user: it types into the memo, queues the answer to "Save
 * changes?", and closes the dialog as the close box would. The tests check that only the household
 * of the given number is edited, that No, Yes and Cancel on closing behave differently, and that
 * general-access groups get a warning without any window. The individual window is also driven
 * directly through its edit and save commands.
 */
#include "MembersSet.h"

#include "members/comments/TFamilyCommentsForm.h"
#include "members/comments/TIndividualCommentsForm.h"
#include "platform/ui/ModalShow.h"
#include "support/ScriptedPrompts.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace qel::core;
using namespace qel::members;

namespace {

using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

// Two households of the same name, each with its own comments.
class CommentsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        first = data.addFamily("Smith", {{"Family Comments", "first household"}});
        second = data.addFamily("Smith", {{"Family Comments", "second household"}});
        // The person belongs to the second household, with "Bob" as the name they go by.
        person = data.addPerson(second, 1, "Smith", "Robert", "Bob", {{"Comments", "likes hymns"}});
    }

    QString familyComments(qint32 id) const
    {
        return data.value("FamilyRecords", "Family Comments", "Family ID Num", id).toString();
    }

    MembersSet data{GetParam()};
    // Holds queued answers to questions and records what each prompt showed.
    qel::test::ScriptedPrompts prompts;
    qint32 first = 0, second = 0, person = 0;
};

TEST_P(CommentsTest, FamilyCommentsEditTheHouseholdOfTheGivenNumberAmongTwoOfTheSameName)
{
    struct Case {
        Answer saveChanges;
        const char* stored;
    };
    // No drops the typed ", moved"; Yes stores it.
    const Case cases[] = {{Answer::No, "second household"}, {Answer::Yes, "second household, moved"}};
    for (const Case& c : cases) {
        int shown = 0;
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.windowTitle(), "Comments for Smith");
            auto* memo = dialog.findChild<QPlainTextEdit*>("CommentsMemo");
            EXPECT_EQ(memo->toPlainText(), "second household");
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, ", moved");
            prompts.thenAnswer(c.saveChanges, "Save changes?");
            dialog.reject(); // the close box
            return dialog.result();
        });
        TFamilyCommentsForm::Execute(data.db, second, nullptr);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(familyComments(second), c.stored);
        EXPECT_EQ(familyComments(first), "first household");
        // Puts the text back so the next case starts from the same comment.
        data.db.exec("UPDATE \"FamilyRecords\" SET \"Family Comments\" = ? WHERE \"Family ID Num\" = ?",
                     {"second household", second});
    }
}

TEST_P(CommentsTest, CancelInTheClosingQuestionKeepsTheWindowAndTheText)
{
    int shown = 0;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        ++shown;
        auto* memo = dialog.findChild<QPlainTextEdit*>("CommentsMemo");
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, ", moved");
        // Cancel keeps the dialog open with its text. The second close is then answered Yes and
        // saves.
        prompts.thenAnswer(Answer::Cancel, "Save changes?");
        dialog.reject();
        EXPECT_EQ(prompts.shown(qel::test::ScriptedPrompts::Kind::Confirmation).back().buttons,
                  qel::ui::Buttons::YesNoCancel);
        EXPECT_EQ(memo->toPlainText(), "second household, moved");
        EXPECT_EQ(familyComments(second), "second household") << "nothing saved yet";
        prompts.thenAnswer(Answer::Yes, "Save changes?");
        dialog.reject();
        return dialog.result();
    });
    TFamilyCommentsForm::Execute(data.db, second, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(familyComments(second), "second household, moved");
}

TEST_P(CommentsTest, GeneralAccessGroupsAreRefusedBeforeAnyWindowOpens)
{
    struct Case {
        const char* group;
        bool refused;
    };
    const Case cases[] = {{"General Access", true},
                          {"General Access without Contributions", true},
                          {"Read Only General Access", true},
                          {"Full Access", false},
                          {"", false}};
    for (const Case& c : cases) {
        // UserGroup is program-wide, so it is set afresh for each case.
        Program().UserGroup = QString::fromLatin1(c.group);
        prompts.clear();
        int shown = 0;
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            ++shown;
            return int(QDialog::Rejected);
        });
        TFamilyCommentsForm::Execute(data.db, first, nullptr);
        TIndividualCommentsForm::Execute(data.db, person, nullptr);
        // Each case opens both windows: two shown when allowed, two warnings when refused.
        EXPECT_EQ(shown, c.refused ? 0 : 2) << c.group;
        EXPECT_EQ(prompts.count(Kind::Warning), c.refused ? 2 : 0) << c.group;
        if (c.refused) {
            EXPECT_EQ(prompts.lastText(), "You do not have rights to access comments!") << c.group;
        }
    }
}

TEST_P(CommentsTest, PersonCommentsShowTheGoesByNameAndSaveWithTheNavigator)
{
    TIndividualCommentsForm form(data.db);
    ASSERT_TRUE(form.OpenRow(person));
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Comments for Bob Smith");
    EXPECT_EQ(form.Memo()->toPlainText(), "likes hymns");
    // Editing is started before the text changes, and SaveClick writes it through the navigator.
    form.EditClick();
    form.Memo()->setPlainText("sings bass");
    form.SaveClick();
    EXPECT_EQ(data.value("Individuals", "Comments", "Indiv ID Num", person).toString(), "sings bass");
    // No open edit: closing asks nothing.
    form.reject();
    EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    // A number with no row is reported as not opened.
    EXPECT_FALSE(form.OpenRow(4711));
}


QEL_ON_EVERY_BACKEND(CommentsTest);

} // namespace

/*
 * Drives the login, user-administration and own-password windows through their widgets and slots,
 * then checks the stored users through DataSetUsers instead of through the windows. A
 * parameterised fixture opens a data set for each backend and makes it current. It seeds an
 * "admin" with password "first" and a "clerk" in Full Access, so every backend test starts from
 * known accounts. Each window is built on the fixture's dictionary path. A ScriptedPrompts object
 * gives scripted answers to questions, and its lastText, shown and count let the tests check what
 * was shown. Only the login-form test runs without the fixture.
 */
#include "core/login/TPasswordUpdateForm.h"
#include "core/login/TQELLoginForm.h"
#include "core/login/TUserAdminForm.h"
#include "core/users/DataSetUsers.h"

#include "platform/db/Connection.h"
#include "support/ScriptedPrompts.h"
#include "support/DataSetFixture.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace qel::core;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// A set of its own on each engine: groups, properties, and the users each test adds.
class LoginWindowsTest : public qel::test::BackendTest {
protected:
    // Prepares the same starting accounts on every engine, with login not required, so the check
    // box test later finds it clear on activation.
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set_.isValid()) << set_.error().toStdString();
        set_.open(db_);
        set_.makeCurrent();
        // The dictionary path of the opened set is what every window constructor below receives.
        path_ = set_.dictionaryPath();
        users().setLoginRequired(false);
        // groupOfUser yields an empty optional for an unknown name, so an admin already in the set
        // has his password reset to "first" instead of being added again.
        if (users().groupOfUser(QStringLiteral("admin")))
            users().changePassword(QStringLiteral("admin"), QStringLiteral("first"));
        else
            users().addUser(QStringLiteral("admin"), QStringLiteral("first"), QStringLiteral("Administrative"));
        // Clerk is the only Full Access user, which the list comparisons and the removal test rely
        // on.
        users().addUser(QStringLiteral("clerk"), QStringLiteral("books"), QStringLiteral("Full Access"));
    }

    // A fresh DataSetUsers on each call reads the store itself, so checks see what was saved, not
    // what a window shows.
    DataSetUsers users() { return DataSetUsers(db_); }

    // The group is chosen first because the list shows only that group's users; the ASSERT leaves
    // only this helper, so the calling test goes on after a failed lookup.
    void selectUser(TUserAdminForm& form, const QString& group, const QString& user)
    {
        form.GroupCombo->setCurrentText(group);
        // Exactly one exact match is required, so a name that is only a prefix of another is not
        // picked up.
        const auto found = form.UsersList->findItems(user, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        form.UsersList->setCurrentItem(found.front());
    }

    qel::test::DataSetFixture set_{GetParam()};
    QString path_;
    qel::db::Connection db_;
};

// Checks that every text shows in full at first show and again after each change of the status
// line.
TEST(LoginForm, EveryLineOfTheLoginShowsWhole)
{
    TQELLoginForm login;
    login.show();
    QApplication::processEvents();
    qel::test::expectTextsShowWhole(login);
    // The red line after a failed login, and the line put back after a good one, each set while the
    // window is away between two attempts, as the connection does.
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed login" : "login required");
        login.hide();
        if (failed)
            login.ShowInvalidLogin();
        else
            login.ShowLoginRequired();
        login.show();
        QApplication::processEvents();
        qel::test::expectTextsShowWhole(login);
        // Only the failed-login line is drawn red; the login-required line must not keep the red.
        EXPECT_EQ(login.Label1->palette().color(QPalette::WindowText) == QColor(Qt::red), failed);
    }
}

// Every password box lower-cases input and stops at twenty characters, as the typed text shows.
TEST_P(LoginWindowsTest, PasswordBoxesTakeLowerCaseAndTwentyCharacters)
{
    TQELLoginForm login;
    TUserAdminForm admin(path_);
    TPasswordUpdateForm update(path_, QStringLiteral("admin"));
    const QList<QLineEdit*> boxes = {login.PasswordEdit, admin.ChangePasswordEdit, admin.NewUserPasswordEdit,
                                     update.CurrentEdit, update.PasswordEdit, update.ConfirmEdit};
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // keyClicks sends single key events, so the box's own input rules apply: "SeCrET Word"
        // arrives as "secret word".
        QTest::keyClicks(box, QStringLiteral("SeCrET Word"));
        EXPECT_EQ(box->text(), QStringLiteral("secret word"));
        box->clear();
        // Of the 26 letters only the first 20, "a" to "t", are kept.
        QTest::keyClicks(box, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        EXPECT_EQ(box->text(), QStringLiteral("abcdefghijklmnopqrst"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
    // The user name is taken as typed, and the dialog starts empty each time it is shown.
    QTest::keyClicks(login.UserNameEdit, QStringLiteral("Admin"));
    EXPECT_EQ(login.UserName(), QStringLiteral("Admin"));
    login.show();
    EXPECT_TRUE(login.UserName().isEmpty());
    EXPECT_TRUE(login.Password().isEmpty());
}

// Enter in the new user's password box opened the help and added nobody; Enter in the password box
// clicked the window's default button; an empty password box saved a blank password without a word.
TEST_P(LoginWindowsTest, EnterInABoxDoesThatBoxsWorkAndABlankPasswordIsAskedFor)
{
    // The prompts object is created before the window so every message it shows is recorded.
    ScriptedPrompts prompts;
    TUserAdminForm form(path_);
    form.show();
    selectUser(form, QStringLiteral("Full Access"), QStringLiteral("clerk"));

    QTest::keyClicks(form.NewUserNameEdit, QStringLiteral("Mary O'Neil"));
    // Return in the name box must not add the user while the password box is still to be filled.
    QTest::keyClick(form.NewUserNameEdit, Qt::Key_Return);
    EXPECT_FALSE(users().groupOfUser(QStringLiteral("Mary O'Neil")).has_value()) << "not before her password";
    QTest::keyClicks(form.NewUserPasswordEdit, QStringLiteral("pw1"));
    // Return in the new password box adds Mary to the group chosen above, Full Access, with "pw1".
    QTest::keyClick(form.NewUserPasswordEdit, Qt::Key_Return);
    EXPECT_EQ(users().groupOfUser(QStringLiteral("Mary O'Neil")), QStringLiteral("Full Access"));
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("Mary O'Neil"), QStringLiteral("pw1")).has_value());
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("clerk"), QStringLiteral("books")).has_value());
    // Adding by Enter must show no message at all.
    EXPECT_TRUE(prompts.shown().empty());

    // Clerk is selected again so the change-password Enter acts on him.
    selectUser(form, QStringLiteral("Full Access"), QStringLiteral("clerk"));
    // The change box is still empty, so Enter asks about a blank password; No leaves "books" in
    // place.
    prompts.thenAnswer(Answer::No, QStringLiteral("Do you wish to save a blank password?"));
    QTest::keyClick(form.ChangePasswordEdit, Qt::Key_Return);
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("clerk"), QStringLiteral("books")).has_value());

    // A non-empty password is saved without a question and reported by name.
    QTest::keyClicks(form.ChangePasswordEdit, QStringLiteral("ledger"));
    QTest::keyClick(form.ChangePasswordEdit, Qt::Key_Return);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("New password saved for clerk."));
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("clerk"), QStringLiteral("ledger")).has_value());
    form.hide();
}

TEST_P(LoginWindowsTest, RemovingAUserAsksFirstAndKeepsTheLastAdministrator)
{
    ScriptedPrompts prompts;
    TUserAdminForm form(path_);
    // Activate opens on the Administrative group.
    form.Activate();
    EXPECT_EQ(form.GroupCombo->currentText(), QStringLiteral("Administrative"));

    // Nothing selected.
    form.UsersList->setCurrentItem(nullptr);
    form.RemoveUser();
    // The message breaks its line with \r.
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You have to select a user for deletion\rfrom the Users List first!"));

    // The only administrator stays, with a reason and without a question.
    selectUser(form, QStringLiteral("Administrative"), QStringLiteral("admin"));
    // Removing the only administrator is refused with a reason and no confirmation.
    form.RemoveUser();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("last user of the \"Administrative\" group")));
    EXPECT_EQ(users().userCount(QStringLiteral("Administrative")), 1);

    // Another user: No keeps him, Yes removes him.
    selectUser(form, QStringLiteral("Full Access"), QStringLiteral("clerk"));
    // The scripted answer is tied to part of the question's text.
    prompts.thenAnswer(Answer::No, QStringLiteral("remove the user \"clerk\""));
    form.RemoveUser();
    EXPECT_TRUE(users().groupOfUser(QStringLiteral("clerk")).has_value());
    prompts.thenAnswer(Answer::Yes, QStringLiteral("remove the user \"clerk\""));
    form.RemoveUser();
    EXPECT_FALSE(users().groupOfUser(QStringLiteral("clerk")).has_value());
    // Clerk was the only Full Access user, so the list is left empty.
    EXPECT_EQ(form.UsersList->count(), 0);

    // With a second administrator the first may go.
    form.GroupCombo->setCurrentText(QStringLiteral("Administrative"));
    // Pastor is added with an empty password, which makes admin no longer the last administrator.
    form.NewUserNameEdit->setText(QStringLiteral("pastor"));
    form.AddNewUser();
    selectUser(form, QStringLiteral("Administrative"), QStringLiteral("admin"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("remove the user \"admin\""));
    form.RemoveUser();
    EXPECT_EQ(users().usersOfGroup(QStringLiteral("Administrative")), QStringList{QStringLiteral("pastor")});
}

// Typing into the users list picks the user whose name begins with the whole text, or no one: a
// name of nobody, or a user just removed, leaves no user for "Remove user" or "Save password" to
// act on.
TEST_P(LoginWindowsTest, ANameTypedIntoTheUsersListPicksThatUserOrNoOne)
{
    // Smith and sexton both begin with "s", so only the whole typed prefix tells them apart.
    users().addUser(QStringLiteral("smith"), QStringLiteral("one"), QStringLiteral("Full Access"));
    users().addUser(QStringLiteral("sexton"), QStringLiteral("two"), QStringLiteral("Full Access"));
    ScriptedPrompts prompts;
    TUserAdminForm form(path_);
    form.show();
    form.GroupCombo->setCurrentText(QStringLiteral("Full Access"));
    const auto typeInto = [&form](const QString& typed) {
        form.UsersList->setFocus();
        // Waiting past the keyboard input interval makes the next keys start a new search instead
        // of extending the previous one.
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a text of its own
        QTest::keyClicks(form.UsersList, typed);
    };

    // "smithy" is longer than "smith", so no name begins with it and nothing is selected.
    typeInto(QStringLiteral("smithy"));
    EXPECT_TRUE(form.UsersList->selectedItems().isEmpty());
    form.RemoveUser();
    form.ChangePasswordEdit->setText(QStringLiteral("stolen"));
    form.SavePassword();
    // With nobody selected, removing asks nothing and saving leaves smith's password "one".
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 0);
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("smith"), QStringLiteral("one")).has_value());

    // Upper-case "SMI" still picks smith, so the match ignores case.
    typeInto(QStringLiteral("SMI"));
    ASSERT_EQ(form.UsersList->selectedItems().size(), 1);
    EXPECT_EQ(form.UsersList->selectedItems().front()->text(), QStringLiteral("smith"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("remove the user \"smith\""));
    form.RemoveUser();
    EXPECT_FALSE(users().groupOfUser(QStringLiteral("smith")).has_value());
    EXPECT_TRUE(users().groupOfUser(QStringLiteral("sexton")).has_value());
    // The removed user's neighbour is not chosen in his place.
    EXPECT_TRUE(form.UsersList->selectedItems().isEmpty());
    // With no selection after the removal, saving must not reach sexton, who keeps "two".
    form.ChangePasswordEdit->setText(QStringLiteral("stolen"));
    form.SavePassword();
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("sexton"), QStringLiteral("two")).has_value());
    form.hide();
}

TEST_P(LoginWindowsTest, AddingUsersAndSettingPasswords)
{
    ScriptedPrompts prompts;
    TUserAdminForm form(path_);
    form.Activate();
    // Attendance Only starts with no users, so the counts below are this test's own.
    form.GroupCombo->setCurrentText(QStringLiteral("Attendance Only"));

    form.AddNewUser(); // no name: nothing happens
    EXPECT_TRUE(users().usersOfGroup(QStringLiteral("Attendance Only")).isEmpty());

    form.NewUserNameEdit->setText(QStringLiteral("usher"));
    // The new password box was never filled, so usher is stored with an empty password.
    form.AddNewUser(); // an empty password is allowed
    // verifyLogin yields the user's group, so an empty password logs usher in as Attendance Only.
    EXPECT_EQ(users().verifyLogin(QStringLiteral("usher"), QString()), QStringLiteral("Attendance Only"));
    EXPECT_EQ(form.UsersList->count(), 1);
    // The name box is cleared only after a successful add; a refused duplicate keeps the name so
    // it can be corrected.
    EXPECT_TRUE(form.NewUserNameEdit->text().isEmpty());

    form.NewUserNameEdit->setText(QStringLiteral("usher")); // a duplicate is refused with the reason
    form.AddNewUser();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(form.NewUserNameEdit->text(), QStringLiteral("usher"));

    form.UsersList->setCurrentItem(nullptr);
    form.SavePassword();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select the user in the Users List\rbox before you can save a new password."));
    selectUser(form, QStringLiteral("Attendance Only"), QStringLiteral("usher"));
    // Typed as "Pew", the password is stored lower-cased, so "pew" logs in.
    QTest::keyClicks(form.ChangePasswordEdit, QStringLiteral("Pew"));
    form.SavePassword();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("New password saved for usher."));
    EXPECT_TRUE(users().verifyLogin(QStringLiteral("usher"), QStringLiteral("pew")).has_value());

    // Only a click writes the login requirement, to both properties.
    EXPECT_FALSE(form.LoginRequiredCheck->isChecked());
    // A click writes the setting, and both loginRequired and verifyAccessRights read back true.
    form.LoginRequiredCheck->click();
    EXPECT_TRUE(users().loginRequired());
    EXPECT_TRUE(users().verifyAccessRights());
    // Deactivate and Activate reread the stored setting into the check box.
    form.Deactivate();
    form.Activate();
    EXPECT_TRUE(form.LoginRequiredCheck->isChecked());
}

// Another administrator changes the users while the window is open: whatever the window then
// tries on a user it still lists, or refuses as a repeat, it reads its list again and shows the
// users as stored.
TEST_P(LoginWindowsTest, TheUsersListIsReadAgainAfterAnotherAdministratorsChange)
{
    ScriptedPrompts prompts;
    TUserAdminForm form(path_);
    form.Activate();
    const QString group = QStringLiteral("Full Access");
    form.GroupCombo->setCurrentText(group);
    const auto listed = [&form] {
        QStringList names;
        for (int i = 0; i < form.UsersList->count(); ++i)
            names << form.UsersList->item(i)->text();
        return names;
    };
    ASSERT_EQ(listed(), QStringList{QStringLiteral("clerk")});

    // The user is added straight to the store, behind the open window.
    users().addUser(QStringLiteral("usher"), QStringLiteral("pew"), group); // at another workstation
    form.NewUserNameEdit->setText(QStringLiteral("usher"));
    form.AddNewUser();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("A user named \"usher\" exists already."));
    // After refusing the repeat, the window lists the stored users, usher included.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("clerk"), QStringLiteral("usher")}));

    // Each case names an action for the trace and runs it against a user deleted elsewhere.
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Save password", [&] {
             form.ChangePasswordEdit->setText(QStringLiteral("new"));
             form.SavePassword();
         }},
        {"Remove user", [&] {
             prompts.thenAnswer(Answer::Yes, QStringLiteral("remove the user"));
             form.RemoveUser();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sexton is added again in each case because the one before removed him from the store.
        users().addUser(QStringLiteral("sexton"), QStringLiteral("bell"), group);
        // Moving to another group first makes selectUser's change back to Full Access a real group
        // change, so the list shows the new sexton.
        form.GroupCombo->setCurrentText(QStringLiteral("Administrative"));
        selectUser(form, group, QStringLiteral("sexton"));
        // Removed behind the window's back after he was selected.
        users().removeUser(QStringLiteral("sexton")); // at another workstation
        c.act();
        // Whichever action runs, the window reports the missing user, rereads the list without him
        // and clears the selection.
        EXPECT_EQ(prompts.lastText(), QStringLiteral("There is no user \"sexton\"."));
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("clerk"), QStringLiteral("usher")}));
        EXPECT_TRUE(form.UsersList->selectedItems().isEmpty());
    }
}

TEST_P(LoginWindowsTest, ChangingOwnPassword)
{
    // Each case gives the three boxes, an optional scripted answer, whether the window closes, the
    // password that logs in afterwards and part of the last message.
    struct Case {
        const char* name;
        const char* current;
        const char* password;
        const char* confirm;
        std::optional<Answer> blankAnswer;
        bool closes;
        const char* storedAfter; // the password that logs in afterwards
        const char* message;     // part of the last message
    };
    // Cases run in order against the same admin: "saved" changes "first" to "new", so "blank
    // accepted" must give "new" as current.
    const std::vector<Case> cases = {
        {"entries differ", "first", "one", "two", std::nullopt, false, "first", "do not match"},
        {"wrong current password", "nope", "new", "new", std::nullopt, false, "first", "not correct"},
        {"blank declined", "first", "", "", Answer::No, true, "first", ""},
        {"saved", "first", "new", "new", std::nullopt, true, "new", "New password saved for admin."},
        {"blank accepted", "new", "", "", Answer::Yes, true, "", "New password saved for admin."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompts object per case keeps lastText to this case's own messages.
        ScriptedPrompts prompts;
        // Without a scripted answer, no blank-password question is expected.
        if (c.blankAnswer)
            prompts.thenAnswer(*c.blankAnswer, QStringLiteral("Do you wish to save a blank password?"));
        TPasswordUpdateForm form(path_, QStringLiteral("admin"));
        form.CurrentEdit->setText(QString::fromLatin1(c.current));
        form.PasswordEdit->setText(QString::fromLatin1(c.password));
        form.ConfirmEdit->setText(QString::fromLatin1(c.confirm));
        // SaveNewPassword returns whether the window should close; a declined blank password
        // closes without saving.
        EXPECT_EQ(form.SaveNewPassword(), c.closes);
        // An empty message part passes whatever text was shown last.
        EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(c.message)));
        // The stored password is checked by logging in with it, an empty one after the blank is
        // accepted.
        EXPECT_TRUE(users().verifyLogin(QStringLiteral("admin"), QString::fromLatin1(c.storedAfter)).has_value());
    }
}

// Instantiates the parameterised tests; each parameter is the GetParam value the fixture's data
// set is built from.
QEL_ON_EVERY_BACKEND(LoginWindowsTest);

} // namespace

// The accounts list: its 300 lines, the save rule, the limit, and Insert/Delete Line that keep
// what was typed.

#include "contributions/accounts/TDefineConAccForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListText.h"
#include "members/MembersDataModule.h"
#include "support/ActiveWindow.h"
#include "support/EngineStatements.h"
#include "support/SetUpBase.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::test::ScriptedPrompts;

namespace {

// Builds "Fund 1" to "Fund count"; the same list serves both as the accounts loaded and as the
// list expected back.
QStringList bufferNames(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("Fund %1").arg(i);
    return list;
}

} // namespace

TEST(AccountsBuffer, SavesUpToTheLastNameWithTheBlankLinesBetween)
{
    AccountsBuffer buffer;
    // SetEntry trims the spaces around a name, and List stops at the last non-empty entry, so
    // entries 2 and 3, never set, come back as empty strings between the names.
    buffer.SetEntry(0, QStringLiteral("General Fund"));
    buffer.SetEntry(1, QStringLiteral("  Building Fund  "));
    buffer.SetEntry(4, QStringLiteral("Missions"));
    EXPECT_EQ(buffer.List(), QStringList({"General Fund", "Building Fund", "", "", "Missions"}));
    // Loading an empty list clears every entry, so List is empty again.
    buffer.Load({});
    EXPECT_TRUE(buffer.List().isEmpty());
    // A 40-character name is clipped, and the entry comes back exactly MaxLength long.
    buffer.SetEntry(2, QString(40, QLatin1Char('x')));
    EXPECT_EQ(buffer.Entry(2).size(), AccountsBuffer::MaxLength);
}

TEST(AccountsBuffer, InsertAndDeleteMoveTheLines)
{
    AccountsBuffer buffer;
    // On an empty buffer, Insert reports Nothing and Delete is refused.
    EXPECT_EQ(buffer.InsertLine(0), AccountsBuffer::InsertResult::Nothing);
    EXPECT_FALSE(buffer.DeleteLine(0));
    buffer.Load(bufferNames(10));
    EXPECT_EQ(buffer.InsertLine(2), AccountsBuffer::InsertResult::Inserted);
    QStringList expected = bufferNames(10);
    expected.insert(2, QString());
    EXPECT_EQ(buffer.List(), expected);
    EXPECT_TRUE(buffer.DeleteLine(2));
    EXPECT_EQ(buffer.List(), bufferNames(10));
    // With ten names in rows 0 to 9, row 10 is past the last name, so Delete refuses it and the
    // list stays as it was.
    EXPECT_FALSE(buffer.DeleteLine(10)); // past the last name
    EXPECT_EQ(buffer.List(), bufferNames(10));
    // Loading 301 names keeps only the first 300; at 300, Insert reports Full and moves nothing.
    buffer.Load(bufferNames(301));
    EXPECT_EQ(buffer.List(), bufferNames(300));
    EXPECT_EQ(buffer.InsertLine(0), AccountsBuffer::InsertResult::Full);
    EXPECT_EQ(buffer.List(), bufferNames(300));
}

// Each test starts with ten accounts, Fund 1 to Fund 10, stored both in the PickLists row and in
// the program-wide list before the form is shown.
class DefineConAccFormTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because loadAccounts writes through its database.
        QEL_SET_UP_BASE(MembersDataModuleTest);
        loadAccounts(bufferNames(10));
        form = std::make_unique<TDefineConAccForm>();
        form->FormShow();
    }
    void TearDown() override
    {
        // The form is destroyed before the base tear-down, while the database it was opened on
        // still exists.
        form.reset();
        MembersDataModuleTest::TearDown();
    }
    // The accounts stored in the set's PickLists row, and the list as the program loaded it.
    void loadAccounts(const QStringList& accounts)
    {
        // The UPDATE has no WHERE, so every PickLists row gets the memo, with the lines joined by
        // CRLF breaks.
        db.exec(R"(UPDATE "PickLists" SET "ContribAccountsPickList" = ?)",
                {qel::core::LinesToMemo(accounts, qel::core::MemoBreakCRLF)});
        qel::core::Program().ContribAccountsPickList = accounts;
    }
    // Reads column 0 of the grid; the row's item must exist.
    QString line(int row) const { return form->AccountsEdit->item(row, 0)->text(); }
    // Sets the item text directly, without opening an editor as the conflict test's typeLine does.
    void type(int row, const QString& text) { form->AccountsEdit->item(row, 0)->setText(text); }
    QString storedMemo()
    {
        return db.scalar(R"(SELECT "ContribAccountsPickList" FROM "PickLists")").toString();
    }

    std::unique_ptr<TDefineConAccForm> form;
};

TEST_P(DefineConAccFormTest, InsertAndDeleteLineKeepWhatWasTyped)
{
    // Row 10 is the first blank line after the ten names.
    type(10, QStringLiteral("Youth Trip"));
    form->AccountsEdit->setCurrentCell(2, 0);
    // Inserting at the current row 2 moves Fund 3 down to row 3 and the typed line from row 10 to
    // row 11.
    form->InsertLineButtonClick();
    EXPECT_EQ(line(2), QString());
    EXPECT_EQ(line(3), QStringLiteral("Fund 3"));
    EXPECT_EQ(line(11), QStringLiteral("Youth Trip"));
    form->AccountsEdit->setCurrentCell(0, 0);
    // Deleting row 0 removes Fund 1, so Fund 2 moves up to row 0 and the typed line goes back from
    // 11 to 10.
    form->DeleteLineButtonClick();
    EXPECT_EQ(line(0), QStringLiteral("Fund 2"));
    EXPECT_EQ(line(10), QStringLiteral("Youth Trip"));
    // Nothing reaches the program-wide list before Save.
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, bufferNames(10));
}

TEST_P(DefineConAccFormTest, SaveWritesTheLinesToThePickListsRowAndTheList)
{
    // Clearing all ten rows leaves only the three typed names, so the save holds five entries: two
    // names, two blanks and Missions.
    for (int row = 0; row < 10; ++row)
        type(row, QString());
    type(0, QStringLiteral("General Fund"));
    type(1, QStringLiteral("Building Fund"));
    type(4, QStringLiteral("Missions"));
    ASSERT_TRUE(form->SaveButtonClick());
    const QStringList saved = {"General Fund", "Building Fund", "", "", "Missions"};
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, saved);
    EXPECT_EQ(qel::core::MemoToLines(storedMemo()), saved);
    // A save that succeeds closes the dialog as Accepted.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_P(DefineConAccFormTest, SavingEveryLineEmptyStoresAnEmptyList)
{
    for (int row = 0; row < 10; ++row)
        type(row, QString());
    // With every line blank, the save stores an empty program list and an empty memo.
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_TRUE(qel::core::Program().ContribAccountsPickList.isEmpty());
    EXPECT_TRUE(storedMemo().isEmpty());
}

TEST_P(DefineConAccFormTest, ThreeHundredAccountsRefuseAnotherLine)
{
    // Showing the form again loads the 300 accounts into the grid.
    loadAccounts(bufferNames(300));
    form->FormShow();
    form->AccountsEdit->setCurrentCell(5, 0);
    form->InsertLineButtonClick();
    // A full list gives exactly one information prompt and leaves the rows unchanged: Fund 6 stays
    // at row 5, and Fund 300 stays the last line.
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    EXPECT_EQ(prompts.lastText(), TDefineConAccForm::LimitMessage);
    EXPECT_EQ(line(5), QStringLiteral("Fund 6"));
    EXPECT_EQ(line(299), QStringLiteral("Fund 300"));
}

TEST_P(DefineConAccFormTest, AFailedSaveChangesNeitherTheListNorTheRow)
{
    const QString before = storedMemo();
    // Every UPDATE on PickLists now fails with the given error. The save returns false and shows
    // one error, and neither store changes.
    qel::test::refuseStatements(db, "keep picklists", "UPDATE", "PickLists", "disk I/O error");
    type(0, QStringLiteral("Renamed"));
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, bufferNames(10));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(storedMemo(), before);
}

// Another workstation saves the accounts while the lines show them: the first line changed is
// refused and the lines show the stored accounts; so is a save after the other desk saved again.
TEST_P(DefineConAccFormTest, AccountsAnotherDeskSavedMeanwhileAreNotWrittenOver)
{
    // The form must be shown and active so that cell editors open as they would for a user.
    ASSERT_TRUE(qel::test::showActive(*form));
    // Opens the cell editor, sets its text and commits it with Tab, so the change goes through the
    // form's editing path.
    const auto typeLine = [this](int row, const QString& text) {
        const QModelIndex cell = form->AccountsEdit->model()->index(row, 0);
        form->AccountsEdit->setCurrentIndex(cell);
        form->AccountsEdit->edit(cell);
        auto* edit = qobject_cast<QLineEdit*>(form->AccountsEdit->indexWidget(cell));
        // A failed ASSERT returns only from the lambda; the ASSERT_NO_FATAL_FAILURE around each
        // call stops the test.
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    const auto otherDeskSaves = [this](const QStringList& accounts) {
        // A second connection to the same set plays the other workstation.
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(R"(UPDATE "PickLists" SET "ContribAccountsPickList" = ?)",
                       {qel::core::LinesToMemo(accounts, qel::core::MemoBreakCRLF)});
    };
    const QStringList theirs = {"Fund 1", "Fund 2", "Missions"};
    otherDeskSaves(theirs);

    // The first edit after the outside save is refused. The grid reloads the three stored names,
    // so row 1 shows Fund 2, row 2 Missions and row 3 blank, and the stored memo stays theirs.
    ASSERT_NO_FATAL_FAILURE(typeLine(1, QStringLiteral("Building Fund")));
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("\"Contribution accounts\" was changed and saved elsewhere")))
        << qPrintable(prompts.lastText());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Stored now: Fund 1, Fund 2, Missions\r")))
        << qPrintable(prompts.lastText());
    EXPECT_EQ(line(1), QStringLiteral("Fund 2"));
    EXPECT_EQ(line(2), QStringLiteral("Missions"));
    EXPECT_EQ(line(3), QString());
    EXPECT_EQ(qel::core::MemoToLines(storedMemo()), theirs);

    // Made again on the stored accounts, the change is saved with them.
    ASSERT_NO_FATAL_FAILURE(typeLine(3, QStringLiteral("Building Fund")));
    // The edit on row 3 is made on the reloaded list, then the other desk saves again. The save is
    // refused, and the message ends with both the stored list and the list shown before.
    otherDeskSaves({"Fund 1"});
    EXPECT_FALSE(form->SaveButtonClick());
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 2);
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("Stored now: Fund 1\rShown here before: Fund 1, Fund 2, "
                                                           "Missions, Building Fund")))
        << qPrintable(prompts.lastText());
    // After the refusal the grid holds only Fund 1, so row 1 is blank.
    EXPECT_EQ(line(1), QString());
    EXPECT_EQ(qel::core::MemoToLines(storedMemo()), QStringList{"Fund 1"});
    // The same edit, made on the newly stored list, saves to both the memo and the program-wide
    // list.
    ASSERT_NO_FATAL_FAILURE(typeLine(1, QStringLiteral("Building Fund")));
    EXPECT_TRUE(form->SaveButtonClick());
    EXPECT_EQ(qel::core::MemoToLines(storedMemo()), (QStringList{"Fund 1", "Building Fund"}));
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, (QStringList{"Fund 1", "Building Fund"}));
}

QEL_ON_EVERY_BACKEND(DefineConAccFormTest);

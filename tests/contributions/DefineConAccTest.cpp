// The accounts list: its 300 lines, the save rule, the limit, and Insert/Delete Line that keep
// what was typed.

#include "contributions/accounts/TDefineConAccForm.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListText.h"
#include "members/MembersDataModule.h"
#include "support/EngineStatements.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::test::ScriptedPrompts;

namespace {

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
    buffer.SetEntry(0, QStringLiteral("General Fund"));
    buffer.SetEntry(1, QStringLiteral("  Building Fund  "));
    buffer.SetEntry(4, QStringLiteral("Missions"));
    EXPECT_EQ(buffer.List(), QStringList({"General Fund", "Building Fund", "", "", "Missions"}));
    buffer.Load({});
    EXPECT_TRUE(buffer.List().isEmpty());
    buffer.SetEntry(2, QString(40, QLatin1Char('x')));
    EXPECT_EQ(buffer.Entry(2).size(), AccountsBuffer::MaxLength);
}

TEST(AccountsBuffer, InsertAndDeleteMoveTheLines)
{
    AccountsBuffer buffer;
    EXPECT_EQ(buffer.InsertLine(0), AccountsBuffer::InsertResult::Nothing);
    EXPECT_FALSE(buffer.DeleteLine(0));
    buffer.Load(bufferNames(10));
    EXPECT_EQ(buffer.InsertLine(2), AccountsBuffer::InsertResult::Inserted);
    QStringList expected = bufferNames(10);
    expected.insert(2, QString());
    EXPECT_EQ(buffer.List(), expected);
    EXPECT_TRUE(buffer.DeleteLine(2));
    EXPECT_EQ(buffer.List(), bufferNames(10));
    EXPECT_FALSE(buffer.DeleteLine(10)); // past the last name
    EXPECT_EQ(buffer.List(), bufferNames(10));
    buffer.Load(bufferNames(301));
    EXPECT_EQ(buffer.List(), bufferNames(300));
    EXPECT_EQ(buffer.InsertLine(0), AccountsBuffer::InsertResult::Full);
    EXPECT_EQ(buffer.List(), bufferNames(300));
}

class DefineConAccFormTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        MembersDataModuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qel::core::Program().ContribAccountsPickList = bufferNames(10);
        form = std::make_unique<TDefineConAccForm>();
        form->FormShow();
    }
    void TearDown() override
    {
        form.reset();
        MembersDataModuleTest::TearDown();
    }
    QString line(int row) const { return form->AccountsEdit->item(row, 0)->text(); }
    void type(int row, const QString& text) { form->AccountsEdit->item(row, 0)->setText(text); }
    QString storedMemo()
    {
        return db.scalar(R"(SELECT "ContribAccountsPickList" FROM "PickLists")").toString();
    }

    std::unique_ptr<TDefineConAccForm> form;
};

TEST_P(DefineConAccFormTest, InsertAndDeleteLineKeepWhatWasTyped)
{
    type(10, QStringLiteral("Youth Trip"));
    form->AccountsEdit->setCurrentCell(2, 0);
    form->InsertLineButtonClick();
    EXPECT_EQ(line(2), QString());
    EXPECT_EQ(line(3), QStringLiteral("Fund 3"));
    EXPECT_EQ(line(11), QStringLiteral("Youth Trip"));
    form->AccountsEdit->setCurrentCell(0, 0);
    form->DeleteLineButtonClick();
    EXPECT_EQ(line(0), QStringLiteral("Fund 2"));
    EXPECT_EQ(line(10), QStringLiteral("Youth Trip"));
    // Nothing reaches the program-wide list before Save.
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, bufferNames(10));
}

TEST_P(DefineConAccFormTest, SaveWritesTheLinesToThePickListsRowAndTheList)
{
    for (int row = 0; row < 10; ++row)
        type(row, QString());
    type(0, QStringLiteral("General Fund"));
    type(1, QStringLiteral("Building Fund"));
    type(4, QStringLiteral("Missions"));
    ASSERT_TRUE(form->SaveButtonClick());
    const QStringList saved = {"General Fund", "Building Fund", "", "", "Missions"};
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, saved);
    EXPECT_EQ(qel::core::MemoToLines(storedMemo()), saved);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_P(DefineConAccFormTest, SavingEveryLineEmptyStoresAnEmptyList)
{
    for (int row = 0; row < 10; ++row)
        type(row, QString());
    ASSERT_TRUE(form->SaveButtonClick());
    EXPECT_TRUE(qel::core::Program().ContribAccountsPickList.isEmpty());
    EXPECT_TRUE(storedMemo().isEmpty());
}

TEST_P(DefineConAccFormTest, ThreeHundredAccountsRefuseAnotherLine)
{
    qel::core::Program().ContribAccountsPickList = bufferNames(300);
    form->FormShow();
    form->AccountsEdit->setCurrentCell(5, 0);
    form->InsertLineButtonClick();
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
    EXPECT_EQ(prompts.lastText(), TDefineConAccForm::LimitMessage);
    EXPECT_EQ(line(5), QStringLiteral("Fund 6"));
    EXPECT_EQ(line(299), QStringLiteral("Fund 300"));
}

TEST_P(DefineConAccFormTest, AFailedSaveChangesNeitherTheListNorTheRow)
{
    const QString before = storedMemo();
    qel::test::refuseStatements(db, "keep picklists", "UPDATE", "PickLists", "disk I/O error");
    type(0, QStringLiteral("Renamed"));
    EXPECT_FALSE(form->SaveButtonClick());
    EXPECT_EQ(qel::core::Program().ContribAccountsPickList, bufferNames(10));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_EQ(storedMemo(), before);
}

QEL_ON_EVERY_BACKEND(DefineConAccFormTest);

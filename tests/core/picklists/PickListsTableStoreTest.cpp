/*
 * Runs the pick-list table tests on every database backend. Each test seeds the single PickLists
 * row with a CR-only titles memo and an LF-only cast-roles memo, builds a TDM on that connection
 * and installs pick-list loading. Lists are read through the TDM or a PickListsTableStore over its
 * tbPickLists table. They are written through the store, SavePickLists or a TEditMenusForm, and
 * each result is checked with a direct SQL read. The tests cover the line breaks written, when the
 * table is open, refusal by group rights, saving several lists as one unit, and changes saved on a
 * second connection while the editor shows the list.
 */
#include "core/picklists/PickListNames.h"
#include "core/picklists/PickListsTableStore.h"
#include "core/picklists/TEditMenusForm.h"

#include "core/data/TDM.h"
#include "core/users/GroupRightsPolicy.h"
#include "platform/db/Connection.h"

#include "support/ActiveWindow.h"
#include "support/DataSetFixture.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;

namespace {

class PickListsRowTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        set.open(db);
        // "Mr\rMrs\r\r" reads back as {"Mr", "Mrs", ""}: the first of the two final breaks ends a
        // blank item and the last break adds nothing. The cast roles use LF alone, so a test can
        // tell whether they were rewritten.
        db.exec(R"(UPDATE "PickLists" SET "TitlesPickList" = ?, "CastRolesPickList" = ?)",
                {"Mr\rMrs\r\r", "Mary\nJoseph"});
        dm = std::make_unique<TDM>(db);
        InstallPickListLoading(*dm);
    }

    QString storedMemo(const QString& field)
    {
        // Reads the column straight from the database rather than through the TDM, so it shows
        // what another connection would see. The field name is pasted into the SQL and is only
        // given fixed column names here.
        return db.scalar(QStringLiteral("SELECT \"%1\" FROM \"PickLists\"").arg(field)).toString();
    }

    qel::test::ScriptedPrompts prompts;
    qel::test::DataSetFixture set{GetParam()};
    qel::db::Connection db;
    std::unique_ptr<TDM> dm;
};

TEST_P(PickListsRowTest, OpeningTheMainTablesLoadsEveryListAndLeavesPickListsClosed)
{
    dm->OpenMainDataFiles();
    ASSERT_FALSE(Program().DataErrorFlag) << qPrintable(dm->DataErrorText());
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs", ""}));
    EXPECT_EQ(Program().CastRolesPickList, (QStringList{"Mary", "Joseph"}));
    EXPECT_EQ(MembersList, (QStringList{"Active Member", "Inactive Member", "Homebound", "Non-local Member"}));
    // Loading reads the row but does not leave the PickLists table open.
    EXPECT_FALSE(dm->tbPickLists->isOpen());
}

TEST_P(PickListsRowTest, TheEditorSavesIntoTheRowWithCrLf)
{
    LoadPickLists();
    {
        TEditMenusForm editor;
        // Editor number 12 is the titles list.
        editor.SelectList(12);
        editor.SaveChanges();
        EXPECT_TRUE(dm->tbPickLists->isOpen());
    }
    // Destroying the editor closes the table again.
    EXPECT_FALSE(dm->tbPickLists->isOpen());
    // The trailing blank item is not written back and the items are joined with CRLF, while the
    // untouched cast-roles memo keeps its LF.
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\r\nMrs");
    EXPECT_EQ(storedMemo("CastRolesPickList"), "Mary\nJoseph");
}

TEST_P(PickListsRowTest, ARefusedSaveLeavesTheRowAsItWas)
{
    LoadPickLists();
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"), true);
    PickListsTableStore store(*dm->tbPickLists);
    // A read-only group makes the write throw RightsError. The table must not be left in edit
    // mode, and both the row and a fresh read still hold the seeded memo.
    EXPECT_THROW(store.WriteMemo(PickListId::Titles, "Dr"), qel::db::RightsError);
    EXPECT_FALSE(dm->tbPickLists->isEditing());
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\rMrs\r\r");
    EXPECT_EQ(store.ReadMemo(PickListId::Titles), "Mr\rMrs\r\r");
}

TEST_P(PickListsRowTest, SeveralListsAreSavedTogetherOrNotAtAll)
{
    LoadPickLists();
    PickListsTableStore store(*dm->tbPickLists);
    const QList<std::pair<PickListId, QStringList>> lists = {{PickListId::Titles, {"Dr", "", "Rev"}},
                                                            {PickListId::CastRoles, {"Angel"}}};
    InstallGroupRights(db, QStringLiteral("Read Only Full Access"), true);
    // With rights refused neither memo is written and the in-memory titles list keeps its loaded
    // items, so a failed batch changes nothing.
    EXPECT_THROW(SavePickLists(store, lists), qel::db::RightsError);
    EXPECT_FALSE(dm->tbPickLists->isEditing());
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\rMrs\r\r");
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs", ""}));

    // Clearing the group rights lets the same batch through: "Dr", "", "Rev" is stored as
    // "Dr\r\n\r\nRev", and the blank item is kept because it is not at the end.
    InstallGroupRights(db, std::nullopt);
    SavePickLists(store, lists);
    EXPECT_EQ(storedMemo("TitlesPickList"), "Dr\r\n\r\nRev");
    EXPECT_EQ(storedMemo("CastRolesPickList"), "Angel");
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Dr", "", "Rev"}));
}

// Another workstation saves the titles while this editor shows them. The first change of a row
// is refused and the rows show the stored list; a change made on that list is saved with the
// other desk's items; a save after the other desk saved again is refused as well.
TEST_P(PickListsRowTest, AListAnotherDeskSavedWhileTheEditorShowsItIsNotWrittenOver)
{
    LoadPickLists();
    TEditMenusForm editor;
    editor.SelectList(12);
    ASSERT_TRUE(qel::test::showActive(editor));
    auto* rows = editor.findChild<QTableWidget*>(QStringLiteral("MenuEditor"));
    // Reads column 0 of the first count rows, with an empty string for a row that has no item yet.
    const auto rowTexts = [rows](int count) {
        QStringList texts;
        for (int r = 0; r < count; ++r)
            texts << (rows->item(r, 0) ? rows->item(r, 0)->text() : QString());
        return texts;
    };
    // Types into a cell as a user would: it opens the cell's line-edit editor, sets the text and
    // presses Tab to commit it. Its ASSERT only ends the lambda, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const auto type = [rows](int row, const QString& text) {
        const QModelIndex cell = rows->model()->index(row, 0);
        rows->setCurrentIndex(cell);
        rows->edit(cell);
        auto* line = qobject_cast<QLineEdit*>(rows->indexWidget(cell));
        ASSERT_NE(line, nullptr);
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Tab);
    };
    // Writes the titles memo on a second connection to the same data set, standing for another
    // workstation.
    const auto otherDeskSaves = [this](const QString& memo) {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        otherDesk.exec(R"(UPDATE "PickLists" SET "TitlesPickList" = ?)", {memo});
    };

    otherDeskSaves(QStringLiteral("Mr\r\nMrs\r\nRev"));
    // Row 2 is the empty row after Mr and Mrs. This first change is refused because the stored
    // list gained Rev after the editor showed it.
    ASSERT_NO_FATAL_FAILURE(type(2, QStringLiteral("Dr")));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("\"Titles\" was changed and saved elsewhere (another workstation or window) since this "
                             "window showed it, so your change was not taken. The list now shows what is stored; make "
                             "your change again on it if it is still needed.\r\rStored now: Mr, Mrs, Rev\r"
                             "Shown here before: Mr, Mrs"));
    // The rows are reloaded from the stored list, with one empty row left at the end for a new
    // item, and the global titles list follows.
    EXPECT_EQ(rowTexts(4), (QStringList{"Mr", "Mrs", "Rev", ""}));
    EXPECT_EQ(Program().TitlesPickList, (QStringList{"Mr", "Mrs", "Rev"}));
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\r\nMrs\r\nRev");

    // Row 3 is the empty row of the reloaded list, so this change is made on the stored list and
    // the save appends Dr without another prompt.
    ASSERT_NO_FATAL_FAILURE(type(3, QStringLiteral("Dr")));
    editor.SaveChanges();
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\r\nMrs\r\nRev\r\nDr");
    EXPECT_EQ(prompts.shown().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(type(4, QStringLiteral("Fr")));
    // The other desk replaces the list after Fr was typed, so the next save is refused with a
    // second message.
    otherDeskSaves(QStringLiteral("Mr\r\nMs"));
    editor.SaveChanges();
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.lastText().endsWith(QStringLiteral("Stored now: Mr, Ms\rShown here before: Mr, Mrs, Rev, Dr, Fr")))
        << qPrintable(prompts.lastText());
    EXPECT_EQ(rowTexts(3), (QStringList{"Mr", "Ms", ""}));
    EXPECT_EQ(storedMemo("TitlesPickList"), "Mr\r\nMs");
    // After the refusal the rows show the stored list and nothing is left pending.
    EXPECT_FALSE(editor.HasUnsavedRows());
}

QEL_ON_EVERY_BACKEND(PickListsRowTest);

} // namespace

/*
 * Tests HistoryLists, which writes named string lists into one settings file and reads them back,
 * and HistoryComboBox, which remembers entered texts in such a list and builds its drop-down from
 * it. `enter` commits a text as a user would. The checks cover several rules. A text entered again
 * moves to the front, and blanks are skipped. Recent entries can head a sorted list, and the
 * oldest entries are dropped past a limit. The file is read back by a new box. A file that cannot
 * be written, or a crafted file, is reported while the entries stay in the box.
 */
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"

#include "support/CraftedFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using qel::ui::HistoryComboBox;
using qel::ui::HistoryLists;

namespace {

// Includes separator rows, whose text is empty.
QStringList dropDownTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

void enter(HistoryComboBox& box, const QString& text)
{
    box.setEditText(text);
    // The box takes an entry when its line edit emits editingFinished, so emitting it here commits
    // the text without focus or key events.
    emit box.lineEdit()->editingFinished();
}

class HistoryTest : public ::testing::Test {
protected:
    QString file() const { return folder.file(qel::ui::HistoryListsFileName); }

    qel::test::TempFolder folder;
};

TEST_F(HistoryTest, SectionsAreKeptApartAndReadBackInOrder)
{
    HistoryLists lists(file());
    ASSERT_TRUE(lists.write("City", {"Springfield", "Riverside"}));
    // Commas, "=", ";" and an empty entry must come back unchanged.
    ASSERT_TRUE(lists.write("Place Reservations Group Name", {"Choir, adults", "a=b; c", ""}));
    // Writing a section again replaces its whole list, and the other section is untouched.
    ASSERT_TRUE(lists.write("City", {"Oakdale"}));

    EXPECT_EQ(lists.read("City"), QStringList{"Oakdale"});
    EXPECT_EQ(lists.read("Place Reservations Group Name"), (QStringList{"Choir, adults", "a=b; c", ""}));
    EXPECT_TRUE(lists.read("State").isEmpty());
    // A missing section or a missing file reads as an empty list.
    EXPECT_TRUE(HistoryLists(folder.file("missing.ini")).read("City").isEmpty());
}

TEST_F(HistoryTest, EntriesAreNumberedNotSortedAsText)
{
    QStringList many;
    for (int i = 1; i <= 12; ++i)
        many.append(QStringLiteral("Entry %1").arg(i));
    HistoryLists lists(file());
    // With twelve entries, read order must equal write order, so "Entry 10" does not come before
    // "Entry 2".
    ASSERT_TRUE(lists.write("Worship Events Names", many));
    EXPECT_EQ(lists.read("Worship Events Names"), many);
}

TEST_F(HistoryTest, EnteredTextsMoveToTheFrontAndPersist)
{
    HistoryComboBox box;
    box.setHistoryFile(file(), "Occupation");
    box.setHistoryEnabled(true);

    enter(box, "Teacher");
    enter(box, "Nurse");
    // "Teacher" entered again moves to the front instead of appearing twice.
    enter(box, "Teacher");
    // The blank stays in the edit text but is not added to the history.
    enter(box, "   "); // blanks are not remembered
    EXPECT_EQ(box.historyItems(), (QStringList{"Teacher", "Nurse"}));
    EXPECT_EQ(box.currentText(), "   ");

    // A new box on the same file and section reads the saved entries.
    HistoryComboBox again;
    again.setHistoryFile(file(), "Occupation");
    again.setHistoryEnabled(true);
    EXPECT_EQ(again.historyItems(), (QStringList{"Teacher", "Nurse"}));
    EXPECT_EQ(dropDownTexts(again), (QStringList{"Teacher", "Nurse"}));
}

// History was never enabled, so nothing is remembered and the file is not even created.
TEST_F(HistoryTest, DisabledHistoryRemembersNothing)
{
    HistoryComboBox box;
    box.setHistoryFile(file(), "City");
    enter(box, "Springfield");
    EXPECT_TRUE(box.historyItems().isEmpty());
    EXPECT_FALSE(QFile::exists(file()));
}

struct DropDownCase {
    const char* name;
    int mruCount;
    // In the cases, 0 for both counts means no recent block and no limit on entries.
    int maxEntries;
    bool sorted;
    QStringList entered; // in the order typed
    QStringList history; // most recent first
    QStringList dropDown;
};

class HistoryDropDownTest : public HistoryTest, public ::testing::WithParamInterface<DropDownCase> {};

// Worked case recentThenSorted: d, b, a, c entered give the history c, a, b, d. The drop-down
// shows the 2 newest (c, a), an empty separator row, then all entries sorted (a, b, c, d).
TEST_P(HistoryDropDownTest, ShowsRecentEntriesFirstThenTheWholeList)
{
    const DropDownCase& c = GetParam();
    HistoryComboBox box;
    box.setHistoryFile(file(), "List");
    box.setMruCount(c.mruCount);
    box.setMaxEntries(c.maxEntries);
    box.setSorted(c.sorted);
    box.setHistoryEnabled(true);
    for (const QString& text : c.entered)
        enter(box, text);

    EXPECT_EQ(box.historyItems(), c.history);
    EXPECT_EQ(dropDownTexts(box), c.dropDown);
    // The file keeps history order, not drop-down order.
    EXPECT_EQ(HistoryLists(file()).read("List"), c.history);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HistoryDropDownTest,
    ::testing::Values(
        DropDownCase{"plain", 0, 0, false, {"b", "a", "c"}, {"c", "a", "b"}, {"c", "a", "b"}},
        DropDownCase{"sorted", 0, 0, true, {"b", "A", "c"}, {"c", "A", "b"}, {"A", "b", "c"}},
        // The separator row between the recent block and the whole list has an empty text.
        DropDownCase{"recentThenSorted", 2, 0, true, {"d", "b", "a", "c"}, {"c", "a", "b", "d"},
                     {"c", "a", "", "a", "b", "c", "d"}},
        DropDownCase{"fewerThanRecent", 4, 0, true, {"b", "a"}, {"a", "b"}, {"a", "b"}},
        DropDownCase{"oldestDropped", 0, 3, false, {"a", "b", "c", "d"}, {"d", "c", "b"},
                     {"d", "c", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// setHistoryItems replaces the list exactly, keeping the empty item, writes it to the file and
// leaves the typed "IN" in place.
TEST_F(HistoryTest, EditedItemsReplaceTheHistoryAndKeepTheTypedText)
{
    HistoryComboBox box;
    box.setHistoryFile(file(), "State");
    box.setHistoryEnabled(true);
    enter(box, "OH");
    box.setEditText("IN");

    ASSERT_TRUE(box.setHistoryItems({"MI", "", "WI"}));
    EXPECT_EQ(box.currentText(), "IN");
    EXPECT_EQ(dropDownTexts(box), (QStringList{"MI", "", "WI"}));
    EXPECT_EQ(HistoryLists(file()).read("State"), (QStringList{"MI", "", "WI"}));

    // clearHistory empties both the drop-down and the file's section.
    ASSERT_TRUE(box.clearHistory());
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(HistoryLists(file()).read("State").isEmpty());
}

TEST_F(HistoryTest, AnUnwritableFileIsReportedAndTheEntriesKept)
{
    qel::test::ScriptedPrompts prompts;
    HistoryComboBox box;
    // The history path is a folder, so the file cannot be written.
    box.setHistoryFile(folder.path(), "City"); // a folder where the file should be
    box.setHistoryEnabled(true);
    // The failed write returns false, keeps the items in the box and shows one warning.
    EXPECT_FALSE(box.setHistoryItems({"Springfield"}));
    EXPECT_EQ(box.historyItems(), QStringList{"Springfield"});
    EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), 1);
}

TEST_F(HistoryTest, ACraftedHistoryFileIsToldOnceAndNeverWrittenThrough)
{
    using qel::test::CraftedFile;
    // The body runs once for each crafted kind of file in place of the history file.
    qel::test::forEachCraftedFile(qel::ui::HistoryListsFileName, "[City]\r\n1=Outside\r\n", [](CraftedFile kind, const qel::test::CraftedSetup& setup) {
        qel::test::ScriptedPrompts prompts;
        HistoryComboBox box;
        box.setHistoryFile(setup.path, "City");
        box.setHistoryEnabled(true);
        // Nothing from the crafted file reaches the box, yet entering still works in memory.
        EXPECT_TRUE(box.historyItems().isEmpty()) << "nothing of the file is used";
        enter(box, "Springfield");
        enter(box, "Riverside");
        EXPECT_EQ(box.historyItems(), (QStringList{"Riverside", "Springfield"}));
        // A Binary file is replaced without a warning; every other kind is warned about exactly
        // once.
        EXPECT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Warning), kind == CraftedFile::Binary ? 0 : 1);
        EXPECT_TRUE(setup.outsideUnchanged());
        // A link or damaged bytes give way to the folder's own file; a FIFO or gigabytes stay.
        const bool replaced = kind == CraftedFile::Link || kind == CraftedFile::Binary;
        EXPECT_EQ(HistoryLists(setup.path).read("City"),
                  replaced ? QStringList({"Riverside", "Springfield"}) : QStringList());
    });
}

} // namespace

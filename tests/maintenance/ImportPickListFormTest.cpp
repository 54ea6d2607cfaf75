// "Import pick list": the known files of the chosen folder listed unticked (the companion editor's
// names included), only the ticked ones replacing their lists, and a file that went away changing
// nothing and leaving the window open.
#include "core/picklists/PickLists.h"
#include "maintenance/import/TImportPickListForm.h"
#include "support/MemoryPickListStore.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::maintenance;
using qel::core::PickListId;
using qel::core::PickListItems;
using qel::test::ScriptedPrompts;

namespace {

// Each test gets a fresh form over an in-memory pick-list store in which every list starts as
// "before", so any list the form did not replace can still be recognised afterwards.
class ImportPickListFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is made here and handed to the form, which then owns it; `store` keeps only a
        // raw pointer for reading memos and the write count, and it is valid only while `form`
        // lives.
        auto owned = std::make_unique<qel::test::MemoryPickListStore>();
        store = owned.get();
        for (PickListId id : qel::core::AllPickLists())
            store->memos[id] = QStringLiteral("before");
        form = std::make_unique<TImportPickListForm>(std::move(owned));
    }
    // The loaded items of every list are cleared after each test, because these items are held
    // apart from the form and a later test would otherwise start with this one's lists.
    void TearDown() override
    {
        for (PickListId id : qel::core::AllPickLists())
            PickListItems(id).clear();
    }

    void write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(folder.write(name, bytes)) << qPrintable(name); }
    // Returns the listed names in the list's own order and fails the test for any item that is
    // already ticked, since every file the form lists must start unticked.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < form->PickListCheckList->count(); ++i) {
            names.append(form->PickListCheckList->item(i)->text());
            EXPECT_EQ(form->PickListCheckList->item(i)->checkState(), Qt::Unchecked);
        }
        return names;
    }
    // Ticks the single item of exactly that name; the assertion stops the caller here when the
    // name is listed zero times or more than once.
    void tick(const QString& name)
    {
        const auto items = form->PickListCheckList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(name);
        items.first()->setCheckState(Qt::Checked);
    }

    ScriptedPrompts prompts;
    qel::test::TempFolder folder;
    qel::test::MemoryPickListStore* store = nullptr;
    std::unique_ptr<TImportPickListForm> form;
};

} // namespace

TEST_F(ImportPickListFormTest, TheKnownFilesOfTheFolderAreListedUnticked)
{
    write(QStringLiteral("TitlesPickList.QEL"), "Dr\r\n");
    write(QStringLiteral("MaritalStatusPickList.QEL"), "Single\r\n");
    write(QStringLiteral("organizations.qel"), "Club\r\n");
    write(QStringLiteral("Unknown.QEL"), "x\r\n");
    prompts.thenChooseFolder(folder.path());
    form->GetPathButtonClick();
    // "Unknown.QEL" matches no list and is left out, and the file written as "organizations.qel"
    // is listed under the name "Organizations.QEL".
    EXPECT_EQ(listed(), (QStringList{"MaritalStatusPickList.QEL", "TitlesPickList.QEL", "Organizations.QEL"}));
    EXPECT_TRUE(form->ImportButton->isEnabled());

    // A cancelled choice lists nothing and looks nowhere.
    prompts.thenChooseFolder(std::nullopt);
    form->GetPathButtonClick();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(form->ImportButton->isEnabled());
}

TEST_F(ImportPickListFormTest, OnlyTheTickedFilesReplaceTheirLists)
{
    write(QStringLiteral("AttEventsPickList.QEL"), "Choir\r\n\r\nPicnic\r\n");
    write(QStringLiteral("MaritalStatusPickList.QEL"), "Married\r\nWidowed\r\n");
    write(QStringLiteral("TitlesPickList.QEL"), "Dr\r\n");
    form->SetChosenFolder(folder.path());
    tick(QStringLiteral("AttEventsPickList.QEL"));
    tick(QStringLiteral("MaritalStatusPickList.QEL"));

    // Only the two ticked files are written, one store write each: "Choir\r\n\r\nPicnic\r\n" keeps
    // its blank line but loses its final line end, and the titles file, though present, leaves its
    // list at "before".
    EXPECT_TRUE(form->ImportButtonClick());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Done."));
    EXPECT_EQ(store->writes, 2);
    EXPECT_EQ(store->memos[PickListId::AttendanceEvents], QStringLiteral("Choir\r\n\r\nPicnic"));
    EXPECT_EQ(PickListItems(PickListId::AttendanceEvents), (QStringList{"Choir", "", "Picnic"}));
    EXPECT_EQ(PickListItems(PickListId::MarStat), (QStringList{"Married", "Widowed"}));
    EXPECT_EQ(store->memos[PickListId::Titles], QStringLiteral("before"));
    EXPECT_EQ(PickListItems(PickListId::Titles), QStringList{QStringLiteral("before")});
}

TEST_F(ImportPickListFormTest, AFolderWithoutKnownFilesImportsNothingAndSaysDone)
{
    // An empty folder lists nothing, yet the import still reports success and shows "Done.".
    form->SetChosenFolder(folder.path());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(form->ImportButtonClick());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Done."));
    EXPECT_EQ(store->memos[PickListId::Titles], QStringLiteral("before"));
}

TEST_F(ImportPickListFormTest, AFileGoneBeforeTheImportChangesNothing)
{
    write(QStringLiteral("MemStatPickList.QEL"), "Member\r\n");
    write(QStringLiteral("TitlesPickList.QEL"), "Dr\r\n");
    form->SetChosenFolder(folder.path());
    tick(QStringLiteral("MemStatPickList.QEL"));
    tick(QStringLiteral("TitlesPickList.QEL"));
    // The file is removed after it was ticked, so it is found missing only when the button is
    // pressed; the other ticked file, still present, is not written either, and no "Done."
    // information is shown.
    QFile::remove(folder.file(QStringLiteral("TitlesPickList.QEL")));

    EXPECT_FALSE(form->ImportButtonClick());
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("TitlesPickList.QEL"))) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 0);
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(store->memos[PickListId::MemStat], QStringLiteral("before"));
}

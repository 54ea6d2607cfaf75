// The pick-list files of earlier versions: every line ending they used, Windows-1252 letters, names
// in any case, optional files skipped, and a missing or unreadable file refused before any list
// changes.
#include "core/picklists/PickLists.h"
#include "core/picklists/PickListText.h"
#include "maintenance/import/OldPickLists.h"
#include "platform/db/Error.h"
#include "support/MemoryPickListStore.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

using namespace qel::maintenance;
using qel::core::PickListId;
using qel::core::PickListItems;

namespace {

// Every program pick list and its stored memo start as "before", and the folder holds each file a
// 2004 import requires, each with the single item "old".
class OldPickListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (PickListId id : qel::core::AllPickLists()) {
            PickListItems(id) = QStringList{QStringLiteral("before")};
            store.memos[id] = QStringLiteral("before\r\n");
        }
        // Every file a 2004 folder must hold, each with one item.
        for (const OldPickListFile& file : OldPickListFiles())
            if (OldPickListNeedOf(file, QStringLiteral("2004")) == OldPickListNeed::Required)
                write(QString::fromLatin1(file.fileName), "old\r\n");
    }
    // The pick lists are shared program state, so they are cleared after each test and do not
    // carry into the next one.
    void TearDown() override
    {
        for (PickListId id : qel::core::AllPickLists())
            PickListItems(id).clear();
    }

    // Writes a file into the folder and names it if the write fails.
    void write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(folder.write(name, bytes)) << qPrintable(name); }

    // True state after a refused import: the store was never written and every program list still
    // reads "before".
    void expectNothingChanged()
    {
        EXPECT_EQ(store.writes, 0);
        for (PickListId id : qel::core::AllPickLists())
            EXPECT_EQ(PickListItems(id), QStringList{QStringLiteral("before")});
    }

    qel::test::TempFolder folder;
    qel::test::MemoryPickListStore store;
};

} // namespace

TEST_F(OldPickListsTest, EveryLineEndingGivesTheSameItems)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList items;
    };
    const QString cafe = QStringLiteral("Caf\u00e9 group");
    // CRLF, LF with no final line end, CR alone, an empty middle line kept as an empty item, and a
    // lower-case file name whose Windows-1252 byte 0xE9 must be read as "é".
    const Case cases[] = {
        {"MemStatPickList.QEL", "Member\r\nVisitor\r\n", {"Member", "Visitor"}},
        {"SSPickList.QEL", "Adults\nYouth", {"Adults", "Youth"}},
        {"OfficesPickList.QEL", "Elder\rDeacon\r", {"Elder", "Deacon"}},
        {"TalentsPickList.QEL", "Music\r\n\r\nArt\r\n", {"Music", "", "Art"}},
        {"titlespicklist.qel", "Caf\xe9 group\r\n", {cafe}},
    };
    for (const Case& c : cases)
        write(QString::fromLatin1(c.name), c.bytes);
    QFile::remove(folder.file(QStringLiteral("TitlesPickList.QEL")));

    ImportPickLists(store, folder.path(), QStringLiteral("2004"));

    const PickListId lists[] = {PickListId::MemStat, PickListId::SS, PickListId::Offices, PickListId::Talents,
                                PickListId::Titles};
    // The lists are in the same order as the cases, so index i pairs each file with its list; both
    // the program list and the stored memo are checked.
    for (size_t i = 0; i < std::size(lists); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(PickListItems(lists[i]), cases[i].items);
        EXPECT_EQ(qel::core::MemoToLines(store.memos[lists[i]]), cases[i].items);
    }
    // The stored memo joins the items with CRLF, keeps the empty line and has no trailing line
    // end.
    EXPECT_EQ(store.memos[PickListId::Talents], QStringLiteral("Music\r\n\r\nArt"));
    // Archive is not among the cases, so it takes "old" from its SetUp file.
    EXPECT_EQ(PickListItems(PickListId::Archive), QStringList{QStringLiteral("old")});
}

TEST_F(OldPickListsTest, AnOptionalFileMissingLeavesItsListAsItWas)
{
    // Only one optional file is given for 2006; every other optional list keeps "before" in both
    // the program and the store.
    write(QStringLiteral("User2PickList.QEL"), "Blue\r\n");
    ImportPickLists(store, folder.path(), QStringLiteral("2006"));
    EXPECT_EQ(PickListItems(PickListId::User2), QStringList{QStringLiteral("Blue")});
    for (PickListId kept : {PickListId::User1, PickListId::Affiliation, PickListId::Members,
                            PickListId::Organizations, PickListId::ContribAccounts}) {
        EXPECT_EQ(PickListItems(kept), QStringList{QStringLiteral("before")});
        EXPECT_EQ(store.memos[kept], QStringLiteral("before\r\n"));
    }
}

// Titles is required for 2007, and the refusal must name the missing file while no list has
// changed.
TEST_F(OldPickListsTest, ARequiredFileMissingRefusesBeforeAnyListChanges)
{
    QFile::remove(folder.file(QStringLiteral("TitlesPickList.QEL")));
    try {
        ImportPickLists(store, folder.path(), QStringLiteral("2007"));
        FAIL() << "a missing required file was passed over";
    } catch (const qel::db::DatabaseError& e) {
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("TitlesPickList.QEL"))) << e.userMessage().toStdString();
    }
    expectNothingChanged();
}

// The activities file is required for 2004, but an import as "2002/2003" succeeds without it:
// Activities keeps "before" while MemStat takes "old".
TEST_F(OldPickListsTest, TheActivitiesFileIsRequiredFrom2004On)
{
    QFile::remove(folder.file(QStringLiteral("ActivitiesPickList.QEL")));
    EXPECT_THROW(ImportPickLists(store, folder.path(), QStringLiteral("2004")), qel::db::DatabaseError);
    expectNothingChanged();

    ImportPickLists(store, folder.path(), QStringLiteral("2002/2003"));
    EXPECT_EQ(PickListItems(PickListId::Activities), QStringList{QStringLiteral("before")});
    EXPECT_EQ(PickListItems(PickListId::MemStat), QStringList{QStringLiteral("old")});
}

TEST_F(OldPickListsTest, AFileThatCannotBeReadChangesNothing)
{
    // A folder under the file's name makes an optional file present but unreadable, and that
    // refuses the whole import.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("MembersPickList.QEL"))); // optional, but there
    EXPECT_THROW(ImportPickLists(store, folder.path(), QStringLiteral("2005")), qel::db::DatabaseError);
    expectNothingChanged();
}

TEST_F(OldPickListsTest, ACraftedPickListFileIsRefusedAndNothingOfItIsTaken)
{
    using qel::test::CraftedFile;
    const QString name = QStringLiteral("MemStatPickList.QEL");
    // Each crafted kind takes the file's place in turn, and the refusal must name the path the
    // setup reports, in native separators.
    for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo, CraftedFile::Folder, CraftedFile::Huge}) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        // Whatever is at the name, the SetUp file or the one crafted in the round before, is
        // removed first; if that fails the test stops.
        ASSERT_EQ(std::remove(QFile::encodeName(folder.file(name)).constData()), 0);
        qel::test::CraftedSetup setup;
        qel::test::craft(kind, folder.path(), name, setup, "Outside\r\n");
        try {
            ImportPickLists(store, folder.path(), QStringLiteral("2004"));
            ADD_FAILURE() << "imported";
        } catch (const qel::db::DatabaseError& e) {
            EXPECT_TRUE(e.userMessage().contains(QDir::toNativeSeparators(setup.path))) << e.userMessage().toStdString();
        }
        expectNothingChanged();
    }
}

TEST_F(OldPickListsTest, AFailedWriteLeavesTheProgramListsAsTheyWere)
{
    // The store's write fails with this message; the import must throw, and the program lists must
    // still read "before".
    store.writeError = QStringLiteral("disk full");
    EXPECT_THROW(ImportPickLists(store, folder.path(), QStringLiteral("2004")), qel::db::DatabaseError);
    expectNothingChanged();
}

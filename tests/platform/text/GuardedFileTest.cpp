/*
 * Checks the guarded file helpers against entries crafted by the test support: links, FIFOs, huge
 * files and binary files. A FileKind gives each file a name for messages and a byte cap. Reads
 * return a FileRead with bytes, an optional refusal and a message. Replacement, append and
 * IniFile::writeSection return an optional error text, where an empty optional means success. A
 * save writes a temporary file named after the path, host and process and then puts it in place.
 * Other tests cover IniFile parsing, the group write permission of new files, and the removal of
 * temporary files left by dead processes.
 */
#include "platform/text/FixedRecord.h"
#include "platform/text/GuardedFile.h"
#include "platform/text/IniFile.h"
#include "support/CraftedFiles.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qel::text;
using qel::test::CraftedFile;
using qel::test::CraftedSetup;

namespace {

// The name begins refusal messages ("The grid layout file ..."), and 4096 bytes shows as "4 KB".
constexpr FileKind Layout{"grid layout file", 4096};

// A link, a FIFO or a file over the cap is refused without reading. A binary file is read whole,
// at 1024 bytes. A refusal carries no bytes, and its message names both the kind and the path.
TEST(GuardedFile, OnlyARegularFileOfTheFolderWithinItsCapIsRead)
{
    struct Case {
        CraftedFile kind;
        std::optional<FileRefusal> refusal;
    };
    const Case cases[] = {
        {CraftedFile::Link, FileRefusal::Link},
        {CraftedFile::Fifo, FileRefusal::NotRegular}, // at once: nobody writes into it
        {CraftedFile::Huge, FileRefusal::TooLarge},   // at once: nothing of it is read
        {CraftedFile::Binary, std::nullopt},          // bytes are bytes; its reader judges them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qel::test::craftedName(c.kind));
        qel::test::TempFolder folder;
        CraftedSetup setup;
        qel::test::craft(c.kind, folder.path(), QStringLiteral("Grid.Ini"), setup);
        const FileRead read = readGuardedFile(setup.path, Layout);
        EXPECT_EQ(read.refusal, c.refusal);
        if (c.refusal) {
            EXPECT_TRUE(read.bytes.isEmpty());
            EXPECT_TRUE(read.message.contains(setup.path)) << read.message.toStdString();
            EXPECT_TRUE(read.message.startsWith(QStringLiteral("The grid layout file"))) << read.message.toStdString();
        } else {
            EXPECT_EQ(read.bytes.size(), 1024);
        }
    }

    qel::test::TempFolder folder;
    // A missing file is reported by missing() rather than as a refusal. Exactly 4096 bytes is
    // allowed, and 4097 is refused.
    EXPECT_TRUE(readGuardedFile(folder.file("none"), Layout).missing());
    EXPECT_EQ(readGuardedFile(folder.path(), Layout).refusal, FileRefusal::NotRegular);
    ASSERT_TRUE(qel::test::writeFile(folder.file("cap"), QByteArray(4096, 'a')));
    EXPECT_TRUE(readGuardedFile(folder.file("cap"), Layout)) << "the cap itself is allowed";
    ASSERT_TRUE(qel::test::writeFile(folder.file("over"), QByteArray(4097, 'a')));
    const FileRead over = readGuardedFile(folder.file("over"), Layout);
    EXPECT_EQ(over.refusal, FileRefusal::TooLarge);
    EXPECT_TRUE(over.message.contains(QStringLiteral("4 KB"))) << over.message.toStdString();
}

TEST(GuardedFile, AFixedRecordReadsOnlyItsSizeOfAHugeFile)
{
    qel::test::TempFolder folder;
    CraftedSetup setup;
    qel::test::craft(CraftedFile::Huge, folder.path(), QStringLiteral("QELPreferences.ZRV"), setup);
    // Only the first 16 bytes are read, so the huge size does not trip SettingsRecordFile's cap.
    const FileRead read = readGuardedFileStart(setup.path, SettingsRecordFile, 16);
    ASSERT_TRUE(read) << read.message.toStdString();
    EXPECT_EQ(read.bytes, QByteArray(16, '\0'));

    // Its save writes the record alone in place of gigabytes that are no record.
    FixedRecord record(16);
    record.setText(0, 10, QStringLiteral("kept"));
    ASSERT_TRUE(record.save(setup.path));
    // No tail of the huge file is kept; the file shrinks to exactly the 16 record bytes.
    EXPECT_EQ(QFileInfo(setup.path).size(), 16);
    FixedRecord again(16);
    ASSERT_EQ(again.load(setup.path), RecordLoad::Loaded);
    EXPECT_EQ(again.text(0, 10), QStringLiteral("kept"));
}

TEST(GuardedFile, ASaveReplacesTheFoldersOwnEntryNeverALinksTarget)
{
    // Through the whole-file replacement and through a fixed record's save, which also keeps a
    // longer file's tail: neither reads nor writes the target.
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "fixed record" : "whole file");
        qel::test::TempFolder folder;
        CraftedSetup setup;
        qel::test::craft(CraftedFile::Link, folder.path(), QStringLiteral("Offsets.QEL"), setup, QByteArray(40, 'T'));
        if (record) {
            FixedRecord r(8);
            r.setText(0, 6, QStringLiteral("new"));
            QString why;
            // Loading through the link is refused, with a reason that names the link.
            EXPECT_EQ(loadRecordFile(r, setup.path, SettingsRecordFile, &why), RecordLoad::Unreadable);
            EXPECT_TRUE(why.contains(QStringLiteral("link"))) << why.toStdString();
            ASSERT_TRUE(r.save(setup.path));
            // The link is replaced by a file holding only the record, not the 40 'T's of its
            // target.
            EXPECT_EQ(qel::test::readFile(setup.path), r.bytes()) << "no byte of the target came in";
        } else {
            // An empty optional means the replacement succeeded.
            ASSERT_FALSE(replaceGuardedFile(setup.path, "new", Layout));
            EXPECT_EQ(qel::test::readFile(setup.path), QByteArray("new"));
        }
        EXPECT_TRUE(setup.isRegularFileNow());
        EXPECT_TRUE(setup.outsideUnchanged());
        // QDir::System also lists links, FIFOs and sockets, so any leftover entry of those kinds
        // would show here too.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{"Offsets.QEL"})
            << "no temporary file stays";
    }
}

TEST(GuardedFile, ASaveOverAFifoOrFolderIsRefusedAndAFilesModeIsKept)
{
    qel::test::TempFolder folder;
    CraftedSetup setup;
    qel::test::craft(CraftedFile::Fifo, folder.path(), QStringLiteral("HistoryLists.ini"), setup);
    // The error for a FIFO names its path. A folder and a path under a missing folder are refused
    // as well.
    const std::optional<QString> fifo = replaceGuardedFile(setup.path, "x", Layout);
    ASSERT_TRUE(fifo);
    EXPECT_TRUE(fifo->contains(setup.path)) << fifo->toStdString();
    EXPECT_TRUE(replaceGuardedFile(folder.path(), "x", Layout));
    EXPECT_TRUE(replaceGuardedFile(folder.file("no folder/x.ini"), "x", Layout));

    const QString path = folder.file("kept.ini");
    ASSERT_TRUE(qel::test::writeFile(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // The replacement takes the old file's mode 0640 rather than the default for a new file.
    ASSERT_FALSE(replaceGuardedFile(path, "new", Layout));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The cap is 10 bytes: "one\n" and "two\n" make 8, and "three\n" would make 14. That last append
// is refused whole, leaving the file as it was.
TEST(GuardedFile, AppendingRefusesLinksFifosAndGrowthBeyondTheCap)
{
    constexpr FileKind Log{"backup log", 10};
    for (const CraftedFile kind : {CraftedFile::Link, CraftedFile::Fifo}) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder folder;
        CraftedSetup setup;
        qel::test::craft(kind, folder.path(), QStringLiteral("Backup.log"), setup);
        EXPECT_TRUE(appendToGuardedFile(setup.path, "line\n", Log));
        EXPECT_TRUE(setup.outsideUnchanged());
    }
    qel::test::TempFolder folder;
    const QString path = folder.file("Backup.log");
    // The first append creates the file.
    EXPECT_FALSE(appendToGuardedFile(path, "one\n", Log));
    EXPECT_FALSE(appendToGuardedFile(path, "two\n", Log));
    EXPECT_TRUE(appendToGuardedFile(path, "three\n", Log));
    EXPECT_EQ(qel::test::readFile(path), QByteArray("one\ntwo\n"));
}

// Section and key names match regardless of case, and blanks around '=' are trimmed. Only the
// first '=' splits a line, and a line without one is dropped, so the section holds three entries.
// A non-numeric value makes number() return its default.
TEST(IniFile, ReadsThePlainFormOfAnySystemAndWritesItBack)
{
    const QByteArray text = "; a comment\r\n"
                            "[Attendance Update Grid]\r\n"
                            "ColumnCount = 2\r\n"
                            "Field0=Last Name\r\n"
                            "field0=Goes By\n"            // a later key of the same name wins
                            "Field1=Caf\xe9\r\n"          // ANSI from an older system
                            "no equals sign\r\n"
                            "\r\n"
                            "[City]\r\n"
                            "1=Choir, adults=a=b; c\r\n";
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.number(QStringLiteral("attendance update grid"), QStringLiteral("COLUMNCOUNT")), 2);
    EXPECT_EQ(ini.value(QStringLiteral("Attendance Update Grid"), QStringLiteral("Field0")), QStringLiteral("Goes By"));
    EXPECT_EQ(ini.value(QStringLiteral("Attendance Update Grid"), QStringLiteral("Field1")), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(ini.value(QStringLiteral("City"), QStringLiteral("1")), QStringLiteral("Choir, adults=a=b; c"));
    EXPECT_EQ(ini.number(QStringLiteral("City"), QStringLiteral("1"), -1), -1);
    EXPECT_EQ(ini.entries(QStringLiteral("Attendance Update Grid")).size(), 3u);
    EXPECT_TRUE(ini.entries(QStringLiteral("Missing")).empty());

    // Writing the parsed file and parsing it again gives the same bytes and values.
    const IniFile again = IniFile::parse(ini.bytes());
    EXPECT_EQ(again.bytes(), ini.bytes());
    EXPECT_EQ(again.value(QStringLiteral("Attendance Update Grid"), QStringLiteral("Field1")), QStringLiteral("Caf\u00e9"));
}

TEST(IniFile, ALayoutSavedBeforeWithEscapedBlanksInItsSectionStillReads)
{
    // "%20" in a section name reads as a blank, and the name is written back with plain blanks.
    const IniFile ini = IniFile::parse("[Att%20Update%20Grid]\r\nColumnCount=4\r\n");
    EXPECT_EQ(ini.number(QStringLiteral("Att Update Grid"), QStringLiteral("ColumnCount")), 4);
    EXPECT_TRUE(IniFile::parse(ini.bytes()).bytes().contains("[Att Update Grid]"));
}

TEST(IniFile, WritingASectionKeepsTheOthersAndReplacesALink)
{
    qel::test::TempFolder folder;
    const QString path = folder.file("GridLayouts.ini");
    ASSERT_FALSE(IniFile::writeSection(path, Layout, "A", {{"1", "one"}}));
    ASSERT_FALSE(IniFile::writeSection(path, Layout, "B", {{"1", "two"}}));
    // "a" replaces the section "A", since names match regardless of case. The CRLF in the value is
    // written as two blanks.
    ASSERT_FALSE(IniFile::writeSection(path, Layout, "a", {{"1", "new\r\nline"}}));
    IniFile ini = IniFile::read(path, Layout);
    EXPECT_EQ(ini.value("A", "1"), QStringLiteral("new  line"));
    EXPECT_EQ(ini.value("B", "1"), QStringLiteral("two"));
    // An empty entry list leaves section B with no entries.
    ASSERT_FALSE(IniFile::writeSection(path, Layout, "B", {}));
    EXPECT_TRUE(IniFile::read(path, Layout).entries("B").empty());

    // A refused file is left as it is and said so; a link is replaced by a file of its own.
    for (const CraftedFile kind : qel::test::AllCraftedFiles) {
        SCOPED_TRACE(qel::test::craftedName(kind));
        qel::test::TempFolder crafted;
        CraftedSetup setup;
        qel::test::craft(kind, crafted.path(), QStringLiteral("GridLayouts.ini"), setup, "[A]\r\n1=outside\r\n");
        QString problem;
        const IniFile read = IniFile::read(setup.path, Layout, &problem);
        // Only the binary file reads without a problem, and it still yields no [A] value. No kind
        // exposes "outside".
        EXPECT_EQ(problem.isEmpty(), kind == CraftedFile::Binary) << problem.toStdString();
        EXPECT_TRUE(read.value("A", "1").isEmpty());
        const std::optional<QString> written = IniFile::writeSection(setup.path, Layout, "A", {{"1", "mine"}});
        // Links and binary files are replaced by a file of their own, while FIFOs and huge files
        // are refused and left as they are.
        const bool replaced = kind == CraftedFile::Link || kind == CraftedFile::Binary;
        EXPECT_EQ(!written, replaced);
        EXPECT_TRUE(setup.outsideUnchanged());
        if (replaced) {
            EXPECT_EQ(IniFile::read(setup.path, Layout).value("A", "1"), QStringLiteral("mine"));
        }
    }
}

TEST(IniFile, AFileOfManyKeysReadsInOnePass)
{
    // Quadratic look-ups would take minutes here.
    QByteArray text = "[City]\n";
    for (int i = 0; i < 200000; ++i)
        text += QByteArray::number(i) + "=x\n";
    const IniFile ini = IniFile::parse(text);
    // The last of the 200,000 keys must also be found.
    EXPECT_EQ(ini.entries("City").size(), 200000u);
    EXPECT_EQ(ini.value("City", "199999"), QStringLiteral("x"));
}

} // namespace

namespace {

// Returns the permission, setuid, setgid and sticky bits, or 0 when stat fails.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// Group read and write are granted whatever the umask, while others get only what the umask
// leaves: 022 gives 0664 and 077 gives 0660. This holds for whole replacement, piecewise
// FileReplacement and a new log.
TEST(GuardedFile, WhatASaveWritesTheUsersOfTheFilesGroupMayChange)
{
    qel::test::TempFolder folder;
    // The umask is process-wide, so the guard restores it even when a check fails.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    // A new file, written whole or piece by piece, or begun as a log; others gain nothing.
    EXPECT_FALSE(replaceGuardedFile(folder.file("new.ZRV"), "a", Layout));
    EXPECT_EQ(modeOf(folder.file("new.ZRV")), 0664u);
    {
        FileReplacement pieces(folder.file("pieces.db"), Layout);
        // The scope closes to end the replacement before its mode is read.
        ASSERT_TRUE(pieces.write("ab", 2) && pieces.commit());
    }
    EXPECT_EQ(modeOf(folder.file("pieces.db")), 0664u);
    EXPECT_FALSE(appendToGuardedFile(folder.file("log.txt"), "line\r\n", Layout));
    EXPECT_EQ(modeOf(folder.file("log.txt")), 0664u);
    ::umask(077);
    EXPECT_FALSE(replaceGuardedFile(folder.file("private.ZRV"), "a", Layout));
    EXPECT_EQ(modeOf(folder.file("private.ZRV")), 0660u);
}

// Two saves of one file at once by one program (two of its threads) each put their file in place
// whole, neither taking the other's away; the new file a save left behind when its program died
// goes at the next save, one of a program still running stays.
TEST(GuardedFile, SavesAtOnceKeepTheirOwnNewFilesAndADeadProgramsIsRemoved)
{
    qel::test::TempFolder folder;
    const QString path = folder.file("QEL Server.txt");
    {
        // Two replacements of one path are open at once. Each must commit its own temporary file,
        // and the later commit's content is what remains.
        FileReplacement first(path, Layout);
        FileReplacement second(path, Layout);
        ASSERT_TRUE(first.write("first", 5));
        ASSERT_TRUE(second.write("second", 6));
        EXPECT_TRUE(first.commit()) << qPrintable(first.error());
        EXPECT_TRUE(second.commit()) << qPrintable(second.error());
    }
    EXPECT_EQ(readGuardedFile(path, Layout).bytes, QByteArray("second"));

    const QString machine = QSysInfo::machineHostName();
    // No process has a number above the system's largest.
    const QString dead = QStringLiteral("%1.%2-%3.tmp").arg(path, machine, QStringLiteral("99999999"));
    const QString deadOfNow = QStringLiteral("%1.%2-%3-7.tmp").arg(path, machine, QStringLiteral("99999998"));
    // getppid() is the pid of a process that is still running, so this file belongs to a live
    // program and must stay.
    const QString running = QStringLiteral("%1.%2-%3-7.tmp").arg(path, machine, QString::number(::getppid()));
    for (const QString& left : {dead, deadOfNow, running}) {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This save removes the two files whose process does not exist, keeps the live one's, and
    // writes "third".
    EXPECT_FALSE(replaceGuardedFile(path, "third", Layout));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_FALSE(QFile::exists(deadOfNow));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_EQ(readGuardedFile(path, Layout).bytes, QByteArray("third"));
}

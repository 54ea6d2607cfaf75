/*
 * Checks FixedRecord, a zero-filled byte buffer of fixed size whose typed fields sit at
 * caller-given offsets. Texts carry a length byte, numbers are little-endian, and any access
 * outside the buffer throws. Loading takes the first record-sized bytes of a file and reports the
 * outcome as a RecordLoad, leaving the record untouched unless it loads. Saving overwrites the
 * record's bytes while keeping a longer file's tail, and must never leave a half-written record:
 * not when the save is killed, not when the folder refuses new files, and not when the path is a
 * FIFO or a folder.
 */
#include "platform/text/FixedRecord.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

using qel::text::FixedRecord;
using qel::text::RecordLoad;

// A new record reads as empty, false and zero at any offset.
TEST(FixedRecord, FreshRecordIsAllZeros)
{
    FixedRecord r(16);
    EXPECT_EQ(r.bytes(), QByteArray(16, '\0'));
    EXPECT_EQ(r.text(0, 10), QString());
    EXPECT_FALSE(r.flag(11));
    EXPECT_EQ(r.real(8), 0.0);
}

// A text of capacity 5 takes 6 bytes, a length byte and five characters. Placing it at offset 1 of
// an 8-byte record lets bytes 0 and 7 show it never spills. "abcdefgh" is cut to "abcde" with
// length 5, and each character of the last case is one byte.
TEST(FixedRecord, TextsAreLengthPrefixedCutToCapacityAndZeroPadded)
{
    const struct {
        QString value;
        QString readBack;
        QByteArray field;  // length byte and five character bytes
    } cases[] = {
        {"abc", "abc", QByteArray("\x03" "abc\0\0", 6)},
        {"abcdefgh", "abcde", QByteArray("\x05" "abcde", 6)},
        {"", "", QByteArray(6, '\0')},
        {QString::fromUtf16(u"\u00e9\u20ac"), QString::fromUtf16(u"\u00e9\u20ac"),
         QByteArray("\x02\xe9\x80\0\0\0", 6)},
    };
    for (const auto& c : cases) {
        FixedRecord r(8);
        r.setText(1, 5, QStringLiteral("zzzzz"));  // leftovers of a longer text must not remain
        r.setText(1, 5, c.value);
        EXPECT_EQ(r.text(1, 5), c.readBack);
        EXPECT_EQ(r.bytes().mid(1, 6), c.field) << c.value.toStdString();
        EXPECT_EQ(r.bytes()[0], '\0');
        EXPECT_EQ(r.bytes()[7], '\0');
    }
}

// The length byte 0xff exceeds the capacity of 4, so only the four bytes "Hell" are read.
TEST(FixedRecord, LengthByteBeyondCapacityReadsOnlyTheCapacity)
{
    FixedRecord r(8);
    ASSERT_TRUE(r.setBytes(QByteArray("\xffHello!!", 8)));
    EXPECT_EQ(r.text(0, 4), QStringLiteral("Hell"));
}

// -2 as int16 is fe ff, 0x01020304 is 04 03 02 01, and 2.3 as a double ends in 0x40. The value 200
// reads back unsigned.
TEST(FixedRecord, NumbersAreLittleEndian)
{
    FixedRecord r(24);
    r.setInt16(0, -2);
    r.setInt32(2, 0x01020304);
    r.setReal(8, 2.3);
    r.setFlag(16, true);
    r.setByte(17, 200);
    EXPECT_EQ(r.bytes().left(6), QByteArray("\xfe\xff\x04\x03\x02\x01", 6));
    EXPECT_EQ(r.bytes().mid(8, 8), QByteArray("\x66\x66\x66\x66\x66\x66\x02\x40", 8));
    EXPECT_EQ(r.int16(0), -2);
    EXPECT_EQ(r.int32(2), 0x01020304);
    EXPECT_EQ(r.real(8), 2.3);
    EXPECT_TRUE(r.flag(16));
    EXPECT_EQ(r.byte(17), 200);
    r.setByte(16, 7);  // any non-zero byte reads as true
    EXPECT_TRUE(r.flag(16));
}

// int32 at offset 6 needs bytes 6 to 9 of an 8-byte record. setText(4, 4) needs bytes 4 to 8. A
// 7-byte setBytes is refused and changes nothing.
TEST(FixedRecord, FieldsOutsideTheRecordAreRefused)
{
    FixedRecord r(8);
    EXPECT_THROW(r.int32(6), std::out_of_range);
    EXPECT_THROW(r.setText(4, 4, "x"), std::out_of_range);
    EXPECT_THROW(r.real(-1), std::out_of_range);
    EXPECT_FALSE(r.setBytes(QByteArray(7, 'x')));
    EXPECT_EQ(r.bytes(), QByteArray(8, '\0'));
}

// Each record is first filled with '*', so an untouched record can be told from a loaded one. A
// longer file loads only its first 8 bytes, while a short or empty file is TooShort and leaves the
// '*'s.
TEST(FixedRecord, LoadsTheFirstRecordOfAFileAndLeavesTheRecordAloneOtherwise)
{
    qel::test::TempFolder folder;
    const QByteArray record("ABCDEFGH");
    const struct {
        const char* name;
        std::optional<QByteArray> content;  // none: no file
        RecordLoad expected;
        QByteArray after;
    } cases[] = {
        {"exact", record, RecordLoad::Loaded, record},
        {"longer", record + "IJK", RecordLoad::Loaded, record},
        {"short", record.left(7), RecordLoad::TooShort, QByteArray(8, '*')},
        {"empty", QByteArray(), RecordLoad::TooShort, QByteArray(8, '*')},
        {"missing", std::nullopt, RecordLoad::Missing, QByteArray(8, '*')},
    };
    for (const auto& c : cases) {
        const QString path = folder.file(c.name);
        if (c.content) {
            // The "missing" case writes no file.
            ASSERT_TRUE(qel::test::writeFile(path, *c.content));
        }
        FixedRecord r(8);
        ASSERT_TRUE(r.setBytes(QByteArray(8, '*')));
        EXPECT_EQ(r.load(path), c.expected) << c.name;
        EXPECT_EQ(r.bytes(), c.after) << c.name;
    }
    FixedRecord r(8);
    EXPECT_EQ(r.load(folder.path()), RecordLoad::Unreadable);  // a folder is not a record file
}

// The 40-byte file keeps its last 32 'x's behind the new record. A new file holds exactly the
// record, and two entries in the folder mean no temporary file remains.
TEST(FixedRecord, SaveWritesTheRecordAndKeepsWhatFollowsItInALongerFile)
{
    qel::test::TempFolder folder;
    const QString path = folder.file("rec.zrv");
    ASSERT_TRUE(qel::test::writeFile(path, QByteArray(40, 'x')));
    FixedRecord r(8);
    r.setText(0, 6, "hi");
    ASSERT_TRUE(r.save(path));
    EXPECT_EQ(qel::test::readFile(path), QByteArray("\x02hi\0\0\0\0\0", 8) + QByteArray(32, 'x'));
    const QString fresh = folder.file("new.zrv");
    ASSERT_TRUE(r.save(fresh));
    EXPECT_EQ(qel::test::readFile(fresh), QByteArray("\x02hi\0\0\0\0\0", 8));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no temporary file stays";
}

// Opening a FIFO to read could block until some writer appears. Load must refuse it at once, and
// save must fail with a message.
TEST(FixedRecord, SomethingThatIsNotAFileIsReportedNotWaitedOn)
{
    qel::test::TempFolder folder;
    const QString fifo = folder.file("QELPreferences.ZRV");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    FixedRecord r(8);
    EXPECT_EQ(r.load(fifo), RecordLoad::Unreadable); // returns at once: nobody writes into the FIFO
    const qel::text::RecordSave saved = r.save(fifo);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.error.contains("not a regular file"));
}

// A missing parent folder fails with a message naming the file. A folder in the file's place fails
// too and leaves no other entry behind.
TEST(FixedRecord, FailedSaveReportsAndKeepsTheOldFile)
{
    qel::test::TempFolder folder;
    FixedRecord r(4);
    const auto result = r.save(folder.file("no such folder/rec.zrv"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains("rec.zrv"));

    // A folder in the file's place cannot be replaced; nothing else may appear beside it.
    const QString path = folder.file("taken");
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    EXPECT_FALSE(r.save(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"taken"});
}

// A save killed at any moment leaves the old record or the new one whole: in the folder that takes
// new files (a temporary file renamed over), and where the folder takes none (written in place, as
// another operating-system user, which needs root to arrange).
TEST(FixedRecord, ASaveKilledAtAnyMomentLeavesAWholeRecord)
{
    // 1040 bytes per record and 60 kills at different moments.
    constexpr int RecordSize = 1040;
    constexpr int Kills = 60;
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "renamed over");
        // The skip ends the whole test, but only after the rename pass has run, since false comes
        // first.
        if (inPlace && geteuid() != 0)
            GTEST_SKIP() << "a folder that takes no new files binds only a user other than root";
        qel::test::TempFolder folder;
        const QString path = folder.file("QELPreferences.ZRV");
        const QByteArray tail("tail kept");
        const QByteArray first = QByteArray(RecordSize, 'a');
        const QByteArray second = QByteArray(RecordSize, 'b');
        ASSERT_TRUE(qel::test::writeFile(path, first + tail));
        // The file is writable by all, but the folder lets only its owner create entries, so the
        // dropped child must write in place.
        if (inPlace) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0); // no new files for others
        }
        for (int kill = 0; kill < Kills; ++kill) {
            // The child saves the two records in turn until it is killed. A failed save exits with
            // 3, which the WIFSIGNALED check reports.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The group is changed before the user, because afterwards the process may no
                // longer change it. A failure exits with 2.
                if (inPlace && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    ::_exit(2);
                FixedRecord r(RecordSize);
                for (int i = 0;; ++i) {
                    r.setBytes(i % 2 ? first : second);
                    if (!r.save(path))
                        ::_exit(3);
                }
            }
            ::usleep(useconds_t(200 + (kill * 397) % 3000));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);
            const QByteArray now = qel::test::readFile(path);
            // Either whole record is accepted, but only with the original tail intact.
            ASSERT_TRUE(now == first + tail || now == second + tail) << "kill " << kill << ": " << now.size() << " bytes";
        }
        // This save runs in the parent, which is root in the in-place pass.
        FixedRecord r(RecordSize);
        r.setBytes(first);
        ASSERT_TRUE(r.save(path)); // and the next save clears what the killed ones left behind
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"QELPreferences.ZRV"});
    }
}

// A folder that takes no new files: a writable file is rewritten in place, a read-only one is not.
TEST(FixedRecord, SaveInAFolderThatTakesNoNewFiles)
{
    // Root ignores file and folder permissions, so the read-only refusal could not show.
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user may write any file in any folder";
    qel::test::TempFolder folder;
    const QString writable = folder.file("rec.zrv");
    const QString readOnly = folder.file("locked.zrv");
    ASSERT_TRUE(qel::test::writeFile(writable, QByteArray(8, 'x')));
    ASSERT_TRUE(qel::test::writeFile(readOnly, QByteArray(8, 'x')));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    // The old folder permissions are kept and put back right after both saves, before any check,
    // so the folder is writable again.
    const auto open = QFile::permissions(folder.path());
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    FixedRecord r(8);
    r.setText(0, 6, "hi");
    const bool savedWritable = r.save(writable).ok;
    const bool savedReadOnly = r.save(readOnly).ok;
    QFile::setPermissions(folder.path(), open);
    EXPECT_TRUE(savedWritable);
    EXPECT_EQ(qel::test::readFile(writable), QByteArray("\x02hi\0\0\0\0\0", 8));
    EXPECT_FALSE(savedReadOnly);
    EXPECT_EQ(qel::test::readFile(readOnly), QByteArray(8, 'x'));
}

#include "core/settings/SharedRecordSave.h"
#include "platform/text/FileSaveLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace qel::core;
using qel::text::FixedRecord;
using qel::text::RecordField;

namespace {

// Two workstations' fields of one shared record.
constexpr int DeskRecordSize = 8;
const QList<RecordField> DeskFields{RecordField::int32(0, QStringLiteral("First desk")),
                                RecordField::int32(4, QStringLiteral("Second desk"))};

FixedRecord storedRecord(const QString& path)
{
    FixedRecord record(DeskRecordSize);
    qel::text::loadRecordFile(record, path, qel::text::SettingsRecordFile);
    return record;
}

// Saves the desk's own field `saves` times as a window does (the file as shown, one field changed);
// the number of saves reported done whose value was not in the file right after, or that were
// refused or failed.
int saveMany(const QString& path, int offset, int saves)
{
    int lost = 0;
    for (int value = 1; value <= saves; ++value) {
        const FixedRecord shown = storedRecord(path);
        FixedRecord record = shown;
        record.setInt32(offset, value);
        const SharedRecordSave saved = SaveSharedRecord(&shown, record, path, DeskFields, true);
        if (!saved.ok || saved.refused || storedRecord(path).int32(offset) != value)
            ++lost;
    }
    return lost;
}

TEST(SharedRecordSaveTest, EverySaveReportedDoneByTwoProcessesIsInTheFile)
{
    const qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("QELPreferences.ZRV"));
    constexpr int Saves = 300;
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0)
        ::_exit(std::min(saveMany(path, 4, Saves), 100));
    const int lostHere = saveMany(path, 0, Saves);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(lostHere, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the other process lost";
    const FixedRecord stored = storedRecord(path);
    EXPECT_EQ(stored.int32(0), Saves);
    EXPECT_EQ(stored.int32(4), Saves);
}

TEST(SharedRecordSaveTest, ASaveWaitsForTheLockAndGivesUpWithAMessage)
{
    const qel::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Offsets.QEL"));
    const qel::text::FileSaveLock held(path);
    ASSERT_TRUE(held.held());
    const qel::text::FileSaveLock second(path, std::chrono::milliseconds(50));
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.error().contains(QStringLiteral("is being saved at another workstation"))) << qPrintable(second.error());
    // A refused user never touches the folder, lock file included.
    FixedRecord record(DeskRecordSize);
    EXPECT_FALSE(SaveSharedRecord(nullptr, record, folder.file(QStringLiteral("Other.QEL")), DeskFields, false).ok);
    EXPECT_FALSE(QFile::exists(qel::text::FileSaveLock::lockPathOf(folder.file(QStringLiteral("Other.QEL")))));
}

} // namespace

/*
 * Writes the backup dates and flags into the BackupInfo table's first row. Each public function
 * hands a field change to editBackupInfo, which opens the table if it is closed, edits and posts
 * that row, and then leaves the table open or closed as it found it.
 */
#include "BackupInfoRecord.h"

#include "platform/db/Table.h"

#include <functional>

namespace qel::core {

namespace {

void editBackupInfo(qel::db::Table& table, const std::function<void(qel::db::Table&)>& change)
{
    const bool wasOpen = table.isOpen();
    if (!wasOpen)
        table.open();
    try {
        table.first();
        // What the program records, whatever another workstation recorded since the row was read;
        // appends the one row when the table is empty.
        table.editStored();
        change(table);
        table.post();
    } catch (...) {
        table.cancel();
        if (!wasOpen)
            table.close();
        throw;
    }
    if (!wasOpen)
        table.close();
}

} // namespace

void RecordUserDirectedBackup(qel::db::Table& backupInfo, const QDate& date)
{
    editBackupInfo(backupInfo, [&](qel::db::Table& t) {
        t.setValue(QStringLiteral("Last External Backup Date"), date);
        t.setValue(QStringLiteral("Current Record Talley"), 0);
        t.setValue(QStringLiteral("Current Session Talley"), 0);
        t.setValue(QStringLiteral("Deposit Record Printed"), false);
    });
}

void RecordAutomaticBackup(qel::db::Table& backupInfo, const QDate& date)
{
    editBackupInfo(backupInfo, [&](qel::db::Table& t) { t.setValue(QStringLiteral("Last Internal Backup Date"), date); });
}

void RecordDepositPrinted(qel::db::Table& backupInfo)
{
    editBackupInfo(backupInfo, [](qel::db::Table& t) { t.setValue(QStringLiteral("Deposit Record Printed"), true); });
}

} // namespace qel::core

#pragma once

#include <QDate>

namespace qel::db {
class Table;
}

namespace qel::core {

// The BackupInfo row after a backup that was made. The table is opened for the write when it is
// closed and left as it was found; failures throw qel::db::Error.
//   user-directed: "Last External Backup Date" := date, both tallies 0, "Deposit Record Printed" off;
//   automatic:     "Last Internal Backup Date" := date.
void RecordUserDirectedBackup(qel::db::Table& backupInfo, const QDate& date);
void RecordAutomaticBackup(qel::db::Table& backupInfo, const QDate& date);
// A deposit register was delivered: "Deposit Record Printed" on, for the backup reminder.
void RecordDepositPrinted(qel::db::Table& backupInfo);

} // namespace qel::core

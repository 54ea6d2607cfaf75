#pragma once

// A restore into a set on a server is all or nothing for the office. The backup's database comes
// into the data folder under a name of its own ("QEL Restore.ADD") and goes once its tables have
// replaced the server's, in one transaction: while the file lies there the server still holds the
// tables from before (or, cut short in the instant after the commit, already the restored ones),
// always whole. A restore cut short (the program killed, the workstation gone) leaves the file:
// the next start of the main program by an administrator offers to finish the restore or undo it;
// any other login is told that a restore is unfinished and who may finish it, and is not let in
// until then.

#include <QString>

#include <optional>

namespace qel::core {

class TDM;

// The name the restored database takes in a server set's data folder until its tables are in.
inline const QString ServerRestoreFileName = QStringLiteral("QEL Restore.ADD");

// The file an unfinished restore left in the data folder of the set whose dictionary file is
// `dictionaryPath` (by `serverConnection`); nothing for a local set or when there is none.
std::optional<QString> UnfinishedRestoreFile(const QString& dictionaryPath, const QString& serverConnection);

// What a login that may not finish it is told of the unfinished restore `file`.
QString UnfinishedRestoreNotice(const QString& file);

// At a login to the set in use (DM's connection open, its main tables not yet): nothing to do
// without an unfinished restore. Otherwise an administrator (`administrator`) is asked to finish
// it, undo it or close; anyone else is told. True when the start goes on.
bool SettleUnfinishedRestore(TDM& dm, bool administrator, const QString& caption);

} // namespace qel::core

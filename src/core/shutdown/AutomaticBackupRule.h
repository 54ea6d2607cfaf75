#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace qel::core {

// The automatic backup at closing runs when the last one is this many days old or older.
inline constexpr int AutomaticBackupIntervalDays = 14;

// True when "Last Internal Backup Date" is 14 or more days before today. An empty (or unreadable)
// date counts as long ago; a date after today is not due.
bool AutomaticBackupDue(const std::optional<QDate>& lastInternalBackupDate, const QDate& today);

// What the closing main window does around the automatic backup, in the order it happens.
struct AutomaticBackupSteps {
    std::function<QString()> prepareFolder;            // fills, creates or falls back to the target folder
    std::function<void()> closeMainDataFiles;
    // Takes the sole use of the set, kept until the backup has copied its files; false: another
    // workstation has the set open.
    std::function<bool()> takeSoleUse;
    std::function<bool(const QString& folder)> runBackup;  // disconnects, backs up, reconnects; true when made
    std::function<void()> recordInternalBackupDate;    // "Last Internal Backup Date" := today, posted
    std::function<void()> openMainDataFiles;
};

enum class AutomaticBackupOutcome {
    NotDue,      // nothing was touched
    SetInUse,    // another workstation is connected: skipped silently, tried again at the next close
    Failed,      // the backup ran but made no archive; the date is kept so it is tried again
    Made,        // archive written and the date recorded
};

// The closing rule: when the date says it is due, prepare the folder, close the tables and take
// the sole use; only with sole use run the backup, and record the date only when an archive was made.
// The main tables are reopened whenever they were closed.
AutomaticBackupOutcome RunAutomaticBackupIfDue(const std::optional<QDate>& lastInternalBackupDate,
                                               const QDate& today, const AutomaticBackupSteps& steps);

} // namespace qel::core

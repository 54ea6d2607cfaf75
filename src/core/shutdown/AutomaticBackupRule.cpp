/*
 * Decides whether the automatic backup is due and runs it through caller-supplied steps, so the
 * order of the steps is fixed here.
 */
#include "core/shutdown/AutomaticBackupRule.h"

namespace qel::core {

bool AutomaticBackupDue(const std::optional<QDate>& lastInternalBackupDate, const QDate& today)
{
    if (!lastInternalBackupDate || !lastInternalBackupDate->isValid())
        return true;
    // A backup made exactly AutomaticBackupIntervalDays days before today counts as due.
    return lastInternalBackupDate->daysTo(today) >= AutomaticBackupIntervalDays;
}

AutomaticBackupOutcome RunAutomaticBackupIfDue(const std::optional<QDate>& lastInternalBackupDate,
                                               const QDate& today, const AutomaticBackupSteps& steps)
{
    if (!AutomaticBackupDue(lastInternalBackupDate, today))
        return AutomaticBackupOutcome::NotDue;

    const QString folder = steps.prepareFolder();
    steps.closeMainDataFiles();
    AutomaticBackupOutcome outcome = AutomaticBackupOutcome::SetInUse;
    if (steps.takeSoleUse()) {
        outcome = AutomaticBackupOutcome::Failed;
        if (steps.runBackup(folder)) {
            steps.recordInternalBackupDate();
            outcome = AutomaticBackupOutcome::Made;
        }
    }
    // The main files are reopened on every path once they were closed: when sole use was refused,
    // when the backup failed and when it was made.
    steps.openMainDataFiles();
    return outcome;
}

} // namespace qel::core

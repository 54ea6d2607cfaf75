// The closing of the main window: the session's tallies, the backup reminder and the automatic backup.

#include "TQELMainForm.h"

#include "core/ProgramState.h"
#include "core/backup/BackupCommands.h"
#include "core/data/TDM.h"
#include "core/shutdown/AutomaticBackupRule.h"
#include "core/shutdown/BackupReminder.h"
#include "core/shutdown/RecordTally.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QCloseEvent>

namespace qel::core {

void TQELMainForm::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
}

void TQELMainForm::FormCloseQuery()
{
    if (closeChecked_ || !Program().DM || !Program().DM->tbBackup->isOpen())
        return;
    closeChecked_ = true;
    const QDate today = QDate::currentDate();
    // Each step stands alone: a failing one is shown and the window closes all the same.
    try {
        addSessionRecordsToTally();
        Program().BackupReminderDue = backupReminderDue();
        if (Program().BackupReminderDue && rights_.BackupData && AskToBackupNow(qel::ui::prompts()))
            fBackupDataClick();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
    try {
        std::optional<QDate> lastInternal;
        if (Program().DM->tbBackup->isOpen() && !Program().DM->tbBackup->isEmpty()) {
            Program().DM->tbBackup->first();
            const QVariant date = Program().DM->tbBackup->value(QStringLiteral("Last Internal Backup Date"));
            if (!date.isNull())
                lastInternal = date.toDate();
        }
        // A user's own server login reads not every table: an administrator's closing makes it.
        if (!login_.OwnServerLogin())
            RunAutomaticBackupIfDue(lastInternal, today, MakeAutomaticBackupSteps(*Program().DM, this));
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e, qel::ui::MessageKind::Warning);
    }
}

void TQELMainForm::addSessionRecordsToTally()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    const QString talley = QStringLiteral("Current Record Talley");
    if (Program().RecordsAddedCount <= 0 || backup.isEmpty())
        return;
    backup.first();
    try {
        // The tallies go on from what is stored: every workstation counts into them.
        backup.editStored();
        if (const auto sum = RecordTallyAfterSession(backup.value(talley).toInt(), Program().RecordsAddedCount))
            backup.setValue(talley, *sum);
        backup.checkBrowseMode();
    } catch (const qel::db::RightsError&) {
        backup.cancel(); // a read-only group leaves the tally alone
    } catch (const qel::db::Error&) {
        backup.cancel();
        throw;
    }
}

bool TQELMainForm::backupReminderDue()
{
    qel::db::Table& backup = *Program().DM->tbBackup;
    if (backup.isEmpty())
        return false;
    backup.first();
    const auto number = [&backup](const char* field) { return backup.value(QLatin1String(field)).toInt(); };
    const auto flag = [&backup](const char* field) { return backup.value(QLatin1String(field)).toBool(); };
    BackupReminderSettings settings;
    settings.dayOfWeek = number("Day of the Week");
    settings.recordsAdded = number("Records Added");
    settings.currentRecordTalley = number("Current Record Talley");
    settings.sessions = number("Sessions");
    settings.currentSessionTalley = number("Current Session Talley");
    settings.afterDepositRecordPrinted = flag("After Deposit Record Printed");
    settings.depositRecordPrinted = flag("Deposit Record Printed");
    return IsBackupReminderDue(settings, DayOfWeekSundayFirst(QDate::currentDate()));
}

} // namespace qel::core

/*
 * Decides at closing whether any backup reminder has fired and asks the user about it. The weekday
 * is first converted to the Sunday-first numbering the settings use, then checked.
 */
#include "core/shutdown/BackupReminder.h"

#include "platform/ui/Prompts.h"

namespace qel::core {

// Example: Qt gives 7 for a Sunday, and 7 % 7 + 1 gives 1. Qt gives 1 for a Monday, which becomes
// 2.
int DayOfWeekSundayFirst(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7.
    return date.dayOfWeek() % 7 + 1;
}

bool IsBackupReminderDue(const BackupReminderSettings& s, int todaySundayFirst)
{
    // Each reminder is off while its setting is zero, so an unset reminder never fires, even when
    // its tally is also 0.
    const bool weekday = s.dayOfWeek > 0 && s.dayOfWeek == todaySundayFirst;
    const bool records = s.recordsAdded > 0 && s.currentRecordTalley >= s.recordsAdded;
    const bool sessions = s.sessions > 0 && s.currentSessionTalley >= s.sessions;
    const bool deposit = s.afterDepositRecordPrinted && s.depositRecordPrinted;
    return weekday || records || sessions || deposit;
}

QString BackupReminderQuestion()
{
    return QStringLiteral("A backup reminder that you have set has been triggered.\r"
                          "Would you like to backup your data now?");
}

bool AskToBackupNow(qel::ui::Prompts& prompts)
{
    return prompts.askYesNo(QStringLiteral("Confirm"), BackupReminderQuestion());
}

} // namespace qel::core

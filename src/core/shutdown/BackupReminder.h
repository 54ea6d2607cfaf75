#pragma once

#include <QDate>
#include <QString>

namespace qel::ui {
class Prompts;
}

namespace qel::core {

// The reminder settings and tallies of the one BackupInfo row, as the closing main window reads them.
struct BackupReminderSettings {
    int dayOfWeek = 0;               // "Day of the Week": 0 not used, 1 Sunday to 7 Saturday
    int recordsAdded = 0;            // "Records Added"
    int currentRecordTalley = 0;     // "Current Record Talley" (after this session's records were added)
    int sessions = 0;                // "Sessions"
    int currentSessionTalley = 0;    // "Current Session Talley"
    bool afterDepositRecordPrinted = false;  // "After Deposit Record Printed"
    bool depositRecordPrinted = false;       // "Deposit Record Printed"
};

// Day of the week of `date` counted with Sunday as 1 and Saturday as 7, the numbering BackupInfo uses.
int DayOfWeekSundayFirst(const QDate& date);

// True when any reminder the user set has fired: the chosen weekday is today, enough records were
// added, enough sessions have passed, or the deposit register was printed while that reminder is on.
bool IsBackupReminderDue(const BackupReminderSettings& settings, int todaySundayFirst);

// The question asked at closing when a reminder is due.
QString BackupReminderQuestion();

// Asks the reminder question; true when the user wants to back up now.
bool AskToBackupNow(qel::ui::Prompts& prompts);

} // namespace qel::core

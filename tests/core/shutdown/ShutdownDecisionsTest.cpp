/*
 * Table-driven checks of the small decisions taken as the program closes: the Sunday-first weekday
 * number, when a backup reminder fires and how it asks, how the record tally grows, when an
 * automatic backup is due, what order its steps run in, where its folder ends up, and whether a
 * quick list may open. Most tests walk a vector of named cases and stream the name into each
 * expectation, so a failure names its row. StepLog hands RunAutomaticBackupIfDue six callbacks and
 * records their names, so the exact order of steps can be compared. The folder test points HOME
 * and the program's system folder at temporary folders first.
 */
#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/shutdown/AutomaticBackupFolder.h"
#include "core/shutdown/AutomaticBackupRule.h"
#include "core/shutdown/BackupReminder.h"
#include "core/shutdown/QuickListGuard.h"
#include "core/shutdown/RecordTally.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace qel::core;
using qel::test::ScriptedPrompts;

namespace {

// Seven consecutive days from a Sunday must give 1 through 7 in order. For example, offset 6, the
// Saturday, must give 7. The offset is streamed so a failing day is identified.
TEST(DayOfWeekSundayFirst, CountsSundayAsOneAndSaturdayAsSeven)
{
    // 1 March 2009 was a Sunday.
    for (int offset = 0; offset < 7; ++offset)
        EXPECT_EQ(DayOfWeekSundayFirst(QDate(2009, 3, 1).addDays(offset)), offset + 1) << offset;
}

// One reminder row: the settings, a weekday number to compare with the settings' dayOfWeek, and
// whether the reminder is expected.
struct ReminderCase {
    const char* name;
    BackupReminderSettings settings;
    int today;
    bool due;
};

// Fields: dayOfWeek, recordsAdded, currentRecordTalley, sessions, currentSessionTalley,
// afterDepositRecordPrinted, depositRecordPrinted.
const std::vector<ReminderCase> reminderCases = {
    {"nothing set", {0, 0, 50, 0, 50, false, true}, 1, false},
    {"weekday matches", {4, 0, 0, 0, 0, false, false}, 4, true},
    {"weekday differs", {4, 0, 0, 0, 0, false, false}, 5, false},
    {"weekday not used never matches", {0, 0, 0, 0, 0, false, false}, 0, false},
    {"records reached", {0, 10, 10, 0, 0, false, false}, 2, true},
    {"records passed", {0, 10, 25, 0, 0, false, false}, 2, true},
    {"records short", {0, 10, 9, 0, 0, false, false}, 2, false},
    {"records setting zero ignores any tally", {0, 0, 1000, 0, 0, false, false}, 2, false},
    {"sessions reached", {0, 0, 0, 5, 5, false, false}, 3, true},
    {"sessions short", {0, 0, 0, 5, 4, false, false}, 3, false},
    {"sessions setting zero ignores any tally", {0, 0, 0, 0, 99, false, false}, 3, false},
    {"deposit printed with reminder on", {0, 0, 0, 0, 0, true, true}, 6, true},
    {"deposit printed without reminder", {0, 0, 0, 0, 0, false, true}, 6, false},
    {"deposit reminder on but not printed", {0, 0, 0, 0, 0, true, false}, 6, false},
    {"one condition of several is enough", {2, 10, 3, 5, 1, true, true}, 7, true},
};

// The table fixes these rules. A dayOfWeek of 0 never matches, even a today of 0. The record and
// session conditions fire once a nonzero setting is reached or passed: 10 against 10 or 25 is due,
// 9 is not. A setting of 0 ignores any tally. The deposit condition needs both flags true.
TEST(BackupReminder, FiresOnAnyOfTheFourConditions)
{
    // In the last row only the deposit flags hold: weekday 2 is not 7, 3 records is short of 10
    // and 1 session is short of 5. The reminder is still due, because one condition is enough.
    for (const ReminderCase& c : reminderCases)
        EXPECT_EQ(IsBackupReminderDue(c.settings, c.today), c.due) << c.name;
}

// AskToBackupNow must return true only for Yes, after showing exactly one confirmation with the
// fixed text and Yes/No buttons.
TEST(BackupReminder, AsksTheReminderQuestionWithYesAndNo)
{
    for (const auto answer : {qel::ui::Answer::Yes, qel::ui::Answer::No}) {
        ScriptedPrompts prompts;
        prompts.thenAnswer(answer, QStringLiteral("backup reminder"));
        EXPECT_EQ(AskToBackupNow(prompts), answer == qel::ui::Answer::Yes);
        // This is an ASSERT so that front() below is never read when no confirmation was shown.
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Confirmation), 1);
        const auto& shown = prompts.shown().front();
        EXPECT_EQ(shown.text, QStringLiteral("A backup reminder that you have set has been triggered.\r"
                                             "Would you like to backup your data now?"));
        EXPECT_EQ(shown.buttons, qel::ui::Buttons::YesNo);
    }
}

// RecordTallyAfterSession gives no value when nothing was added, so the stored row is left alone.
// Otherwise it gives tally plus added, held at the largest int32: max-1 plus 5 would overflow, so
// the expected value is max.
TEST(RecordTally, AddsTheSessionsRecordsOnlyWhenSomeWereAdded)
{
    struct Case {
        const char* name;
        std::int32_t tally;
        std::int32_t added;
        // nullopt means no new tally is to be written.
        std::optional<std::int32_t> posted;
    };
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {"none added leaves the row alone", 7, 0, std::nullopt},
        {"added to the tally", 7, 3, 10},
        {"from zero", 0, 1, 1},
        {"stops at the largest tally", max - 1, 5, max},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordTallyAfterSession(c.tally, c.added), c.posted) << c.name;
}

// A backup is due when there is no date, an invalid QDate, or a date 14 or more days back. 13 days
// back is not due, and a future date, whose age is negative, is not due.
TEST(AutomaticBackupDue, FourteenDaysOrAnEmptyDate)
{
    // A fixed today keeps the results independent of the clock.
    const QDate today(2009, 3, 20);
    struct Case {
        const char* name;
        std::optional<QDate> last;
        bool due;
    };
    const std::vector<Case> cases = {
        {"empty date", std::nullopt, true},
        {"unreadable date", QDate(), true},
        {"today", today, false},
        {"13 days", today.addDays(-13), false},
        {"exactly 14 days", today.addDays(-14), true},
        {"long ago", QDate(2001, 1, 1), true},
        {"date in the future", today.addDays(3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticBackupDue(c.last, today), c.due) << c.name;
}

// Records what the closing window did, in order.
struct StepLog {
    // Returned by the probe step: whether this is the only workstation using the set.
    bool soleUse = true;
    // Returned by the backup step: whether the backup was made.
    bool backupMade = true;
    // Names of the steps called, in call order.
    std::vector<std::string> calls;
    // The folder the backup step received, which should be the one the prepare step returned.
    QString folderGiven;

    // The lambdas must be listed in the member order of AutomaticBackupSteps. They capture this,
    // so the StepLog must outlive the returned steps, as it does within one loop pass.
    AutomaticBackupSteps steps()
    {
        return {
            [this] { calls.push_back("prepare"); return QStringLiteral("/backups"); },
            [this] { calls.push_back("close"); },
            [this] { calls.push_back("probe"); return soleUse; },
            [this](const QString& folder) {
                calls.push_back("backup");
                folderGiven = folder;
                return backupMade;
            },
            [this] { calls.push_back("date"); },
            [this] { calls.push_back("open"); },
        };
    }
};

// The rows trace the rule. Not due means no step runs. Due and alone runs all six steps. Another
// workstation stops after the probe but still reopens. A failed backup skips recording the date
// but still reopens. Once "close" has run, "open" always follows.
TEST(AutomaticBackupRule, RunsOnlyWhenDueAndAloneAndRecordsTheDateOnlyWhenMade)
{
    const QDate today(2009, 3, 20);
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::optional<QDate> last;
        bool soleUse;
        bool made;
        AutomaticBackupOutcome outcome;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"not due touches nothing", today.addDays(-2), true, true, AutomaticBackupOutcome::NotDue, {}},
        {"empty date with sole use", std::nullopt, true, true, AutomaticBackupOutcome::Made,
         {"prepare", "close", "probe", "backup", "date", "open"}},
        {"another workstation connected", std::nullopt, false, true, AutomaticBackupOutcome::SetInUse,
         {"prepare", "close", "probe", "open"}},
        {"backup not made keeps the old date", today.addDays(-30), true, false,
         AutomaticBackupOutcome::Failed, {"prepare", "close", "probe", "backup", "open"}},
    };
    for (const Case& c : cases) {
        StepLog log;
        log.soleUse = c.soleUse;
        log.backupMade = c.made;
        // log.steps() builds a temporary set of callbacks used only for this call.
        EXPECT_EQ(RunAutomaticBackupIfDue(c.last, today, log.steps()), c.outcome) << c.name;
        EXPECT_EQ(log.calls, c.calls) << c.name;
        // Only a made backup is checked for receiving the folder that prepare returned.
        if (c.outcome == AutomaticBackupOutcome::Made) {
            EXPECT_EQ(log.folderGiven, QStringLiteral("/backups")) << c.name;
        }
    }
}

TEST(AutomaticBackupFolder, FillsCreatesOrFallsBackToTheDefaultFolder)
{
    // A short home folder, so that the default path fits the record.
    QTemporaryDir home(QStringLiteral("/tmp/qh-XXXXXX"));
    // All later paths are built under this folder, so the test stops if it could not be created.
    ASSERT_TRUE(home.isValid());
    qel::test::TempFolder program;
    // DefaultAutomaticBackupFolder derives its path from HOME, so redirecting it keeps the default
    // folder inside the temporary home.
    qputenv("HOME", QFile::encodeName(home.path()));
    Program().SystemDir = program.path();
    const QString fallback = home.path() + QStringLiteral("/Velmora/2009 Data Backups");
    // The ASSERT confirms the derived default before any case relies on it. cleanPath is used so
    // separators and dots do not affect the comparison.
    ASSERT_EQ(QDir::cleanPath(DefaultAutomaticBackupFolder()), fallback);

    // A plain file here means a folder beneath it can never be made, which forces the fallback
    // case.
    QFile blocker(home.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case {
        const char* name;
        QString configured;
        QString used;
        // true only when the empty setting was replaced by the default and written to the
        // workstation file.
        bool remembered;  // the workstation file now names the default
    };
    // An existing folder is used as given, and a missing one is made with its parents; neither is
    // saved to the file. An empty path takes the default and remembers it. A folder that cannot be
    // made also uses the default, but it is not remembered.
    const std::vector<Case> cases = {
        {"existing folder", home.path(), home.path(), false},
        {"missing folder made with its parents", home.filePath(QStringLiteral("b/c/d")),
         home.filePath(QStringLiteral("b/c/d")), false},
        {"empty path takes the default", QString(), fallback, true},
        {"folder that cannot be made", home.filePath(QStringLiteral("a-file/sub")), fallback, false},
    };
    for (const Case& c : cases) {
        // Each case starts with no default folder and no workstation file, so nothing from a
        // previous case carries over.
        QDir(fallback).removeRecursively();
        QFile::remove(program.file(QString::fromLatin1(TLocalPreferences::FileTitle)));
        TLocalPreferences local;
        local.setAutoBackupPath(c.configured);
        const AutomaticBackupFolder prepared = PrepareAutomaticBackupFolder(local, Program().SystemDir);
        EXPECT_EQ(QDir::cleanPath(prepared.folder), c.used) << c.name;
        EXPECT_TRUE(QFileInfo(prepared.folder).isDir()) << c.name;
        // Every case, the fallback ones included, must report the folder as saved.
        EXPECT_TRUE(prepared.saved) << c.name;
        TLocalPreferences stored;
        if (c.remembered) {
            ASSERT_TRUE(stored.LoadLocalPreferences(Program().SystemDir)) << c.name;
            EXPECT_EQ(QDir::cleanPath(stored.AutoBackupPath()), fallback) << c.name;
        } else {
            // No workstation file may appear. The in-memory preferences keep the configured path,
            // even when the default was used instead.
            EXPECT_FALSE(QFile::exists(stored.FileName(Program().SystemDir))) << c.name;
            EXPECT_EQ(local.AutoBackupPath(), c.configured) << c.name;
        }
    }
}

// Zero people gives exactly one information message and a refusal. One person, or a large count
// such as 50000, is allowed with no message.
TEST(QuickListGuard, RefusesWithTheMessageOnlyWhenThereAreNoPeople)
{
    {
        ScriptedPrompts prompts;
        EXPECT_FALSE(QuickListAllowed(0, prompts));
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 1);
        EXPECT_EQ(prompts.lastText(),
                  QStringLiteral("You can't use Quick List until you've entered some names first!"));
    }
    for (const long long people : {1LL, 50000LL}) {
        ScriptedPrompts prompts;
        EXPECT_TRUE(QuickListAllowed(people, prompts)) << people;
        EXPECT_TRUE(prompts.shown().empty()) << people;
    }
}

} // namespace

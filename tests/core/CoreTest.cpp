/*
 * Checks the core's fixed pick lists, its module codes and the single shared Program() state.
 * Length-limited fields cut what is assigned to them, and ResetSessionState puts the per-session
 * fields back to their starting values and builds the session ID from the locale's short date.
 * Every test writes into the same shared object, so the length test clears what it set and the
 * session test puts the C locale back at its end.
 */
#include "core/ModuleCode.h"
#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qel::core;

TEST(Core, FixedListsKeepTheirOrder)
{
    // The whole ordered list is compared, so a reordered entry fails just as a missing or renamed
    // one does.
    EXPECT_EQ(FamilyStatusList,
              (QStringList{"Husband", "Wife", "Single Adult", "Single Parent", "Minor Child",
                           "Adult Child", "Other Dependant", "Partner", "Organization"}));
    EXPECT_EQ(GenderList, (QStringList{"Undefined", "Male", "Female", "Unknown"}));
}

TEST(Core, ModuleCodesAreEightBitValuesOfTheirNames)
{
    // The module code must fit one byte; this fails the build rather than the test if ActiveModule
    // grows.
    static_assert(sizeof(Program().ActiveModule) == 1);
    const struct {
        TModuleCode code;
        int value;
    } cases[] = {
        {amNamesEntry, 0},     {amMainWindow, 1},        {amDeleteFamily, 3},
        {amContributions, 4},  {amClosingBackup, 13},    {amPlacesPrint, 17},
        {amInterestFile, 21},  {amLearning, 24},         {amScanAccountsDone, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.code), c.value);
}

TEST(Core, LengthLimitedValuesCutLongerAssignments)
{
    // Forty characters go in and thirty come back, as the return address line below keeps 255 of
    // 300.
    Program().CurrentQLCategory = QString(40, QLatin1Char('q'));
    EXPECT_EQ(Program().CurrentQLCategory.str().size(), 30);
    Program().CurrentAttendanceClass = "No Class";
    EXPECT_EQ(Program().CurrentAttendanceClass, QStringLiteral("No Class"));
    Program().ReturnAddressLines[3] = QString(300, QLatin1Char('x'));
    EXPECT_EQ(Program().ReturnAddressLines[3].str().size(), 255);
    // Program() is shared by every test in the run, so the long values are cleared again.
    Program().CurrentQLCategory.clear();
    Program().ReturnAddressLines[3].clear();
}

TEST(Core, MainWindowCreationStartsTheSessionAfresh)
{
    // The C locale gives a month/day/year short date, so the session ID below is predictable.
    QLocale::setDefault(QLocale::c());
    Program().BackupReminderDue = true;
    Program().DataErrorFlag = true;
    Program().RecordsAddedCount = 12;
    Program().ActiveModule = amContributions;
    Program().AffiliationChoiceIndex = 3;
    Program().SessionID = "DEP-77";

    const QDateTime now(QDate(2009, 12, 25), QTime(9, 30));
    // Each field set above must come back to its start value, and the session ID becomes the short
    // date of now followed by " #1".
    ResetSessionState(now);
    EXPECT_FALSE(Program().BackupReminderDue);
    EXPECT_FALSE(Program().DataErrorFlag);
    EXPECT_EQ(Program().RecordsAddedCount, 0);
    EXPECT_EQ(Program().ActiveModule, amMainWindow);
    EXPECT_EQ(Program().AffiliationChoiceIndex, -1);
    EXPECT_EQ(Program().SessionID, QStringLiteral("12/25/2009 #1"));
    EXPECT_EQ(Program().SessionDate, now);

    // A long local date format is cut to the 15 characters of the deposit ID.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ResetSessionState(now);
    EXPECT_EQ(Program().SessionID, QStringLiteral("25.12.2009 #1"));
    QLocale::setDefault(QLocale::c());
}

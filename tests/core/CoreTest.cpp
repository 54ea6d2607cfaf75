#include "core/Core.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qel::core;

TEST(Core, FixedListsKeepTheirOrder)
{
    EXPECT_EQ(FamilyStatusList,
              (QStringList{"Husband", "Wife", "Single Adult", "Single Parent", "Minor Child",
                           "Adult Child", "Other Dependant", "Partner", "Organization"}));
    EXPECT_EQ(GenderList, (QStringList{"Undefined", "Male", "Female", "Unknown"}));
}

TEST(Core, ModuleCodesAreEightBitValuesOfTheirNames)
{
    static_assert(sizeof(ActiveModule) == 1);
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
    CurrentQLCategory = QString(40, QLatin1Char('q'));
    EXPECT_EQ(CurrentQLCategory.str().size(), 30);
    CurrentAttendanceClass = "No Class";
    EXPECT_EQ(CurrentAttendanceClass, QStringLiteral("No Class"));
    ReturnAddressLines[3] = QString(300, QLatin1Char('x'));
    EXPECT_EQ(ReturnAddressLines[3].str().size(), 255);
    TextBuffer1 = QString(2500, QLatin1Char('t'));
    EXPECT_EQ(TextBuffer1.str().size(), 2000);
    CurrentQLCategory.clear();
    ReturnAddressLines[3].clear();
    TextBuffer1.clear();
}

TEST(Core, MainWindowCreationStartsTheSessionAfresh)
{
    QLocale::setDefault(QLocale::c());
    BackupReminderDue = true;
    DataErrorFlag = true;
    RecordsAddedCount = 12;
    ActiveModule = amContributions;
    AffiliationChoiceIndex = 3;
    SessionID = "DEP-77";

    const QDateTime now(QDate(2009, 12, 25), QTime(9, 30));
    ResetSessionState(now);
    EXPECT_FALSE(BackupReminderDue);
    EXPECT_FALSE(DataErrorFlag);
    EXPECT_EQ(RecordsAddedCount, 0);
    EXPECT_EQ(ActiveModule, amMainWindow);
    EXPECT_EQ(AffiliationChoiceIndex, -1);
    EXPECT_EQ(SessionID, QStringLiteral("12/25/2009 #1"));
    EXPECT_EQ(SessionDate, now);

    // A long local date format is cut to the 15 characters of the deposit ID.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ResetSessionState(now);
    EXPECT_EQ(SessionID, QStringLiteral("25.12.2009 #1"));
    QLocale::setDefault(QLocale::c());
}

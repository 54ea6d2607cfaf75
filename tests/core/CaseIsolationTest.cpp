#include "core/ProgramState.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace qel::core;

// The cases of a suite run one after another in one process: whichever of the two runs second finds
// the program-wide values and the default locale as a fresh process has them, not as the first left them.
class CaseIsolationTest : public ::testing::TestWithParam<int> {};

TEST_P(CaseIsolationTest, ACaseStartsFromTheStateOfAFreshProcess)
{
    EXPECT_TRUE(Program().DataPath.str().isEmpty());
    EXPECT_TRUE(Program().UserGroup.isEmpty());
    EXPECT_EQ(Program().LookupFamilyID, -1);
    EXPECT_EQ(Program().GlobalPreferences.record().bytes(), TPreferences().record().bytes());
    EXPECT_TRUE(QLocale() == QLocale::system()) << "the default locale is " << qPrintable(QLocale().name());

    Program().DataPath = "/left/by/an/earlier/case/";
    Program().UserGroup = "Administrative";
    Program().LookupFamilyID = 12;
    Program().GlobalPreferences.setDefaultAreaCode("555");
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Twice, CaseIsolationTest, ::testing::Values(1, 2));

/*
 * Checks that ResetProgramState returns the shared Program() object to its start values in place.
 * Strings become empty, the lookups go back to -1, the module returns to the main window, records
 * match freshly built ones and object pointers become null.
 */
#include "core/ProgramState.h"

#include <gtest/gtest.h>

using namespace qel::core;

// One call brings every kind of program state back to its value at start, the lookups' "none"
// (-1) and the main window's module code included.
TEST(ProgramState, ResetBringsBackTheValuesAtStart)
{
    // A reference, so the checks after the reset see the very object the reset worked on.
    ProgramState& state = Program();
    state.DataPath = "/data/";
    state.WebVideoEnabled = true;
    state.UserGroup = "Administrative";
    state.LoggedIn = true;
    state.LookupFamilyID = 12;
    state.LookupIndivID = 34;
    state.ActiveModule = amContributions;
    state.AffiliationChoiceIndex = 2;
    state.SessionID = "DEP-1";
    state.PledgePaymentPerPeriod = qel::db::Currency::fromCents(2500);
    state.ReturnAddressLines[0] = "First Church";
    state.MemStatPickList = {"Active"};
    state.EMailAddressList = {"a@example.org"};
    state.GlobalPreferences.setDefaultAreaCode("555");
    state.GlobalDymoInfo.record().clear();
    // The pointer only has to be non-null so that the reset's clearing of it shows; this test
    // never follows it.
    state.DM = reinterpret_cast<TDM*>(&state);

    ResetProgramState();

    EXPECT_EQ(&Program(), &state); // the same object, reset in place
    EXPECT_TRUE(state.DataPath.str().isEmpty());
    EXPECT_FALSE(state.WebVideoEnabled);
    EXPECT_TRUE(state.UserGroup.isEmpty());
    EXPECT_FALSE(state.LoggedIn);
    EXPECT_EQ(state.LookupFamilyID, -1);
    EXPECT_EQ(state.LookupIndivID, -1);
    EXPECT_EQ(state.LookupRankOrder, 0);
    EXPECT_EQ(state.ActiveModule, amMainWindow);
    EXPECT_EQ(state.AffiliationChoiceIndex, -1);
    EXPECT_TRUE(state.SessionID.str().isEmpty());
    EXPECT_FALSE(state.SessionDate.isValid());
    EXPECT_EQ(state.PledgePaymentPerPeriod, qel::db::Currency());
    EXPECT_TRUE(state.ReturnAddressLines[0].str().isEmpty());
    EXPECT_TRUE(state.MemStatPickList.isEmpty());
    EXPECT_TRUE(state.EMailAddressList.isEmpty());
    // Records are compared byte for byte with ones built fresh, so every field must be back at its
    // default, not only the area code changed above.
    EXPECT_EQ(state.GlobalPreferences.record().bytes(), TPreferences().record().bytes());
    EXPECT_EQ(state.GlobalDymoInfo.record().bytes(), tDymoInfo().record().bytes());
    EXPECT_EQ(state.DM, nullptr);
    EXPECT_EQ(state.PreferencesForm, nullptr);
}

// The secretary's morning on the households: the interest file moved and a prospect household
// transferred into the membership, then the records window moved through the households, with a
// household found and called and a value typed under the second member's tab of each.

#include "ProgramScenario.h"

#include "members/householdpages/FamilyPagesChecks.h"
#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "platform/db/Table.h"
#include "prospects/family/TInterestFileForm.h"
#include "prospects/transfer/TifDeleteFamilyForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QPushButton>

using namespace qel::members;
using namespace qel::prospects;
using qel::widgets::RecordNavigator;

namespace {

// Runs the interest file and then the records window through scripted household moves, checking
// after each move that the members shown belong to the household shown. Between the two windows,
// the household on screen in the interest file is transferred into the membership through the
// delete dialog. The stored row for that household is then read to confirm it left the interest
// file. The records window later finds the same household by its stored family name. Each dialog's
// scripted handler is registered with `then` before the click that opens it.
class HouseholdScenarioTest : public ProgramScenario {
protected:
    // The family lookup of "Find family": the name typed, then "Call family".
    void thenCallFamily(const QString& name)
    {
        // The handler types the name, presses "Call family" and returns the dialog's result, so
        // whoever opened the lookup gets that result back.
        then(QStringLiteral("FamilyNameLookupForm"), [name](QDialog& window) {
            auto& lookup = dynamic_cast<TFamilyNameLookupForm&>(window);
            window.show();
            QTest::keyClicks(lookup.searchList()->SearchEdit(), name);
            lookup.findChild<QPushButton*>(QStringLiteral("CallFamilyButton"))->click();
            return window.result();
        });
    }
    QString familyName(const QVariant& id)
    {
        // Reads the name from the stored table rather than the form, so it is the exact text the
        // lookup lists for that household.
        return stored.scalar(R"(SELECT "Family Name" FROM "FamilyRecords" WHERE "Family ID Num" = ?)", {id}).toString();
    }
};

TEST_F(HouseholdScenarioTest, TheInterestFileThenTheRecordsWindowShowTheRightMembersAfterEveryMove)
{
    // Set inside the first window and checked only after it closes, so a failure inside the lambda
    // still leaves it null here.
    QVariant transferred;
    inWindow(QStringLiteral("tInterestFile"), QStringLiteral("InterestFileForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TInterestFileForm&>(window);
        const auto navigate = [&form](RecordNavigator::Button button) { form.FamilyNavBar->BtnClick(button); };
        // From the first row, next, next and prior leave the cursor on the second household, which
        // is the one transferred below.
        ExpectEachMoveShowsItsHouseholdsMembers(form, *dm().tbFamilyInfo, *dm().tbIndivInfo, stored,
                                                {{"opened", [] {}},
                                                 {"next", [&] { navigate(RecordNavigator::nbNext); }},
                                                 {"next again", [&] { navigate(RecordNavigator::nbNext); }},
                                                 {"prior", [&] { navigate(RecordNavigator::nbPrior); }}});
        // The household shown moves into the membership.
        transferred = dm().tbFamilyInfo->value("Family ID Num");
        // Must be registered before the delete button below, which opens this dialog; choosing
        // transfer and marking it a member family makes the delete button move the household
        // instead of deleting it.
        then(QStringLiteral("ifDeleteFamilyForm"), [](QDialog& dialog) {
            auto& transfer = dynamic_cast<TifDeleteFamilyForm&>(dialog);
            dialog.show();
            transfer.ChooseTransfer();
            transfer.cbMarkasMemFam->setChecked(true);
            transfer.DeleteButtonClick();
            return dialog.result();
        });
        navigate(RecordNavigator::nbDelete);
    });
    ASSERT_FALSE(transferred.isNull());
    // A zero in "Interest File Family" shows that the stored household now counts as a member
    // household.
    EXPECT_EQ(stored.scalar(R"(SELECT "Interest File Family" FROM "FamilyRecords" WHERE "Family ID Num" = ?)", {transferred})
                  .toInt(),
              0);

    inWindow(QStringLiteral("nEnterModify"), QStringLiteral("EnterModifyNamesForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TEnterModifyNamesForm&>(window);
        const auto navigate = [&form](RecordNavigator::Button button) { form.FamilyNavBar->BtnClick(button); };
        std::vector<HouseholdMove> moves = {{"opened", [] {}}};
        // Five moves forward, then prior, end on the fifth household if there are at least six.
        for (const char* road : {"next 1", "next 2", "next 3", "next 4", "next 5"})
            moves.push_back({road, [&] { navigate(RecordNavigator::nbNext); }});
        moves.push_back({"prior", [&] { navigate(RecordNavigator::nbPrior); }});
        // The lookup jumps the records window to the transferred household; the check inside
        // confirms the cursor's household id.
        moves.push_back({"the transferred household found and called", [&] {
                             thenCallFamily(familyName(transferred));
                             form.FindFamilyButton->click();
                             EXPECT_EQ(dm().tbFamilyInfo->value("Family ID Num"), transferred);
                         }});
        moves.push_back({"next after it", [&] { navigate(RecordNavigator::nbNext); }});
        ExpectEachMoveShowsItsHouseholdsMembers(form, *dm().tbFamilyInfo, *dm().tbIndivInfo, stored, moves);
    });
    // If any error prompt appeared in either window, the last prompt's text is printed with the
    // failure.
    EXPECT_TRUE(prompts.shown(qel::test::ScriptedPrompts::Kind::Error).empty()) << qPrintable(prompts.lastText());
}

} // namespace

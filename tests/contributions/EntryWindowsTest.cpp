// The windows contribution entry opens for the giver: the pledges (under their own module code,
// contribution entry's again after), the breakdown (not while a gift is being entered) and the
// regular-contributor set-up on a right click of "Regular contributor".

#include "contributions/breakdown/TContribShowBreakdownForm.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "contributions/setup/TRegularContributorSetupForm.h"
#include "contributions/state/ContributionsState.h"
#include "members/MembersDataModule.h"
#include "platform/ui/ModalShow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;

// Drives the contribution entry form with a modal-show override that records each opened dialog's
// title and checks the pledges and breakdown forms while they are open. Pledges must run under
// their own module code and hand it back afterwards, and the breakdown must be disabled while a
// gift is being entered.
class EntryWindowsTest : public MembersDataModuleTest {};

TEST_P(EntryWindowsTest, TheGiversPledgesBreakdownAndTheSetUpOpenFromEntry)
{
    Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    TEnterContribsForm entry;
    Contributions().EnterContribsForm = &entry;
    entry.FormShow();
    // Precondition: the fixture's current giver is Bob.
    ASSERT_EQ(person().value(QStringLiteral("Goes By")).toString(), QStringLiteral("Bob"));

    QStringList opened;
    // Every dialog returns Accepted at once, and the checks inside run while the dialog is live.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        opened << dialog.windowTitle();
        if (auto* pledges = qobject_cast<TPledgesDefinitionForm*>(&dialog)) {
            pledges->FormShow();
            EXPECT_EQ(Program().ActiveModule, amPledges);
            EXPECT_EQ(Contributions().PledgesDefinitionForm, pledges);
            // The second account in the list is the one expected here.
            EXPECT_EQ(pledges->PledgeAccountCombo->currentText(), QStringLiteral("Building Fund"));
            EXPECT_TRUE(pledges->FormClose());
        } else if (auto* breakdown = qobject_cast<TContribShowBreakdownForm*>(&dialog)) {
            breakdown->FormShow();
            breakdown->Calculate(tBreakdownPeriod::AllData);
            // The two rows match the two accounts set up above, with "Tithe" first.
            EXPECT_EQ(breakdown->RepGrid->rowCount(), 2);
            EXPECT_EQ(breakdown->RepGrid->item(0, 0)->text(), QStringLiteral("Tithe"));
        }
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(entry.PledgesButton->isEnabled());
    entry.PledgesButton->click();
    // Once the pledges dialog returns, the module code is back to contributions and the pledges
    // pointer is cleared.
    EXPECT_EQ(Program().ActiveModule, amContributions);
    EXPECT_EQ(Contributions().PledgesDefinitionForm, nullptr);
    entry.BreakdownButton->click();
    // A right-button press opens the set-up. Only its title is recorded.
    QTest::mousePress(entry.RegularContributorCheck, Qt::RightButton);
    EXPECT_EQ(opened, QStringList({TPledgesDefinitionForm::Caption, TContribShowBreakdownForm::Caption,
                                   TRegularContributorSetupForm::Caption}));

    // Gift entry disables the breakdown until the abort re-enables it.
    entry.DoConEntry();
    EXPECT_FALSE(entry.BreakdownButton->isEnabled());
    entry.AbortButtonClick();
    EXPECT_TRUE(entry.BreakdownButton->isEnabled());
    entry.FormClose();
    // Clears the pointer so it does not outlive the stack form.
    Contributions().EnterContribsForm = nullptr;
}

QEL_ON_EVERY_BACKEND(EntryWindowsTest);

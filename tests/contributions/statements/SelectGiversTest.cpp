// The givers of a partial statement run: picked by typing their names, a person as often as
// picked, removed by place, nobody picked is no run; the shared people table stays as it was.

#include "contributions/state/ContributionsState.h"
#include "contributions/statements/ContributionRun.h"
#include "contributions/statements/TSelectIndivsForConPrintingForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/settings/TPreferences.h"
#include "members/MembersDataModule.h"
#include "widgets/SearchingList.h"
#include "widgets/PrintColumn.h"
#include "platform/ui/ModalShow.h"
#include "support/Controls.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;
using qel::test::control;
using qel::test::typeInto;

// Opening the dialog through the statement-givers chooser lets each test act on the real picker.
// The chooser's true or false says whether a run should start.
class SelectGiversTest : public MembersDataModuleTest {
protected:
    // Runs the dialog with `pick` standing in for the user.
    bool choose(const std::function<void(TSelectIndivsForConPrintingForm&)>& pick)
    {
        qel::ui::ModalShowOverride modal([&](QDialog& dialog) {
            // Showing the dialog first lets the typing and clicks reach its widgets as they would
            // for a user.
            dialog.show();
            pick(dynamic_cast<TSelectIndivsForConPrintingForm&>(dialog));
            // Whatever the buttons left as the dialog's result is passed back to
            // ChooseStatementGivers.
            return dialog.result();
        });
        return ChooseStatementGivers(db, nullptr);
    }
};

TEST_P(SelectGiversTest, PicksComeBackInOrderWithRepeatsAndRemovals)
{
    Program().GlobalPreferences.setPickersUseGoesBy(true);
    // A leftover selection that opening the dialog must clear, as the first check inside the
    // picker shows.
    Contributions().SelectedIndividualIDs = {99};
    QStringList shown;
    ASSERT_TRUE(choose([&](TSelectIndivsForConPrintingForm& dialog) {
        EXPECT_TRUE(Contributions().SelectedIndividualIDs.isEmpty());
        EXPECT_EQ(control<QPushButton>(dialog, "SwapNameButton")->text(), QStringLiteral("Use First Name"));
        // Baker is picked twice, with Carter between, and each time is kept: the list shows three
        // names.
        for (const char* name : {"baker", "carter", "baker"}) {
            typeInto(dialog.Names()->SearchEdit(), QString::fromLatin1(name));
            dialog.AddNameButtonClick();
        }
        for (int i = 0; i < dialog.SelectedNames()->count(); ++i)
            shown << dialog.SelectedNames()->item(i)->text();
        // Removes the middle entry, Carter, by its row, leaving Baker twice. The stored IDs become
        // {5, 5}.
        dialog.SelectedNames()->setCurrentRow(1);
        dialog.RemoveNameButtonClick();
        control<QPushButton>(dialog, "PrintButton")->click();
    }));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Carter, ")));
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_EQ(Contributions().SelectedIndividualIDs, (QList<qint32>{5, 5}));
    EXPECT_TRUE(person().masterLink());  // the shared table keeps its family link
    // Closing the dialog leaves a GridLayouts.ini that can be opened for reading in the program
    // folder.
    EXPECT_TRUE(QFile(programFolder.file(QStringLiteral("GridLayouts.ini"))).open(QIODevice::ReadOnly));
}

TEST_P(SelectGiversTest, NobodyPickedOrCancelIsNoRunAndTheNameModeIsRemembered)
{
    Program().GlobalPreferences.setPickersUseGoesBy(true);
    EXPECT_FALSE(choose([](TSelectIndivsForConPrintingForm& dialog) {
        // The mode button flips the name mode. With nobody picked, Print returns false and leaves
        // the selection empty.
        dialog.ModeButtonClick();
        control<QPushButton>(dialog, "PrintButton")->click();
    }));
    EXPECT_TRUE(Contributions().SelectedIndividualIDs.isEmpty());
    // The flipped mode is saved to the preferences, and the next opening shows it on the swap
    // button.
    EXPECT_FALSE(Program().GlobalPreferences.PickersUseGoesBy());
    EXPECT_FALSE(choose([](TSelectIndivsForConPrintingForm& dialog) {
        EXPECT_EQ(control<QPushButton>(dialog, "SwapNameButton")->text(), QStringLiteral("Use Goes By"));
        typeInto(dialog.Names()->SearchEdit(), QStringLiteral("ANDERSON"));
        dialog.AddNameButtonClick();
        // Cancel after a pick is still no run.
        control<QPushButton>(dialog, "CancelButton")->click();
    }));
}

TEST_P(SelectGiversTest, BeginPrintingAsksForTheGiversFirstAndACancelStartsNothing)
{
    TStatementsForm form(db);
    form.FormShow();
    // Checking the individual-statement box makes Begin ask for the givers before anything runs.
    form.cbIndividualStatement->setChecked(true);
    int dialogs = 0;
    {
        // The first dialog rejected, Begin stops at once: one dialog and no prompt.
        qel::ui::ModalShowOverride modal([&](QDialog& dialog) { return ++dialogs, dialog.reject(), int(QDialog::Rejected); });
        form.Column->Begin->click();
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(prompts.shown().empty());

    qel::ui::ModalShowOverride modal([&](QDialog& dialog) {
        dialog.show();
        auto& picker = dynamic_cast<TSelectIndivsForConPrintingForm&>(dialog);
        typeInto(picker.Names()->SearchEdit(), QStringLiteral("CARTER"));
        picker.AddNameButtonClick();
        control<QPushButton>(dialog, "PrintButton")->click();
        return dialog.result();
    });
    form.Column->Begin->click();
    // The seeded gifts are of 2009, long before this month: no statement.
    EXPECT_EQ(prompts.lastText(), NoContributionsText);
    // The run takes the selected IDs and leaves the selection empty, and once it has ended, Abort
    // is disabled again.
    EXPECT_TRUE(Contributions().SelectedIndividualIDs.isEmpty());  // the run took them
    EXPECT_FALSE(form.Column->Abort->isEnabled());
}

QEL_ON_EVERY_BACKEND(SelectGiversTest);

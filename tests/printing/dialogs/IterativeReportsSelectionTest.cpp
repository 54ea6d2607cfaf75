/*
 * Runs the iterative-reports selection dialog over the status, office and affiliation pick lists
 * set in SetUp. The Choice handed to the dialog is cleared when the dialog is built, and items
 * move between the two lists, may repeat and can be sorted. After FinishedClick succeeds and the
 * dialog is accepted, the chosen items, headline mode and affiliation are in the Choice. An empty
 * selection keeps the dialog open with a prompt, and a rejected dialog leaves the Choice empty.
 */
#include "printing/dialogs/TIterativeReportsSelectionForm.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::ScriptedPrompts;

class IterativeReportsSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blank middle entry is listed but must not be added as an item.
        Program().MemStatPickList = {QStringLiteral("Active Member"), QString(), QStringLiteral("Visitor")};
        Program().OfficesPickList = {QStringLiteral("Elder"), QStringLiteral("Deacon"), QStringLiteral("Trustee")};
        Program().AffiliationPickList = {QStringLiteral("St. Mark's"), QStringLiteral("Grace")};
        // The caption of user field 4 is expected as the text of the list combo's item 7.
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser4, QStringLiteral("Ethnicity"));
    }

    void choose(TIterativeReportsSelectionForm& dialog, int list)
    {
        control<QComboBox>(dialog, "MenuSelectCombo")->setCurrentIndex(list);
        // The change handler is called directly after setting the index, so the dialog refills its
        // lists before the test reads them.
        dialog.MenuSelectComboChange();
    }

    ScriptedPrompts prompts;
    TIterativeReportsSelectionForm::Choice choice;
};

TEST_F(IterativeReportsSelectionTest, TheChosenItemsGoToTheWindowInTheirOrderWithTheAffiliation)
{
    choice.items = {QStringLiteral("left from before")};
    TIterativeReportsSelectionForm dialog(choice);
    EXPECT_TRUE(choice.items.isEmpty());
    EXPECT_EQ(control<QComboBox>(dialog, "MenuSelectCombo")->itemText(7), QStringLiteral("Ethnicity"));
    // Three rows, blank included, while adding all yields only the two named statuses.
    EXPECT_EQ(dialog.ItemList()->count(), 3);

    dialog.AddAllItems();  // the blank line is no item
    EXPECT_EQ(dialog.SelectedItems(), (QStringList{QStringLiteral("Active Member"), QStringLiteral("Visitor")}));

    // Another list empties both lists.
    choose(dialog, 2);
    // List 2 of the combo is expected to mean the office field.
    EXPECT_EQ(choice.field, IterativeField::Office);
    EXPECT_TRUE(dialog.SelectedItems().isEmpty());
    dialog.ItemList()->item(2)->setSelected(true);
    // Rows are selected in the order 2, 0, yet they are added in list order: Elder, then Trustee.
    dialog.ItemList()->item(0)->setSelected(true);
    dialog.AddSelectedItems();
    dialog.AddSelectedItems();  // twice is allowed
    EXPECT_EQ(dialog.SelectedItems(), (QStringList{QStringLiteral("Elder"), QStringLiteral("Trustee"),
                                                   QStringLiteral("Elder"), QStringLiteral("Trustee")}));
    dialog.SelectedList()->item(3)->setSelected(true);
    // Row 3, the second Trustee, is removed; sorting then gives Elder, Elder, Trustee.
    dialog.RemoveSelectedItems();
    dialog.SortItems();
    control<QComboBox>(dialog, "HeadlineCombo")->setCurrentIndex(1);
    // Affiliation index 1 is the first pick-list entry, "St. Mark's".
    control<QComboBox>(dialog, "AffiliationCombo")->setCurrentIndex(1);
    ASSERT_TRUE(dialog.FinishedClick());
    // The choice is checked only after accept, following a FinishedClick that succeeded.
    dialog.accept();
    EXPECT_EQ(choice.items, (QStringList{QStringLiteral("Elder"), QStringLiteral("Elder"), QStringLiteral("Trustee")}));
    EXPECT_EQ(choice.headlineMode, IterativeHeadline::HeadlineAndItem);
    // Kept as the plain value: the statement binds it, apostrophe and all.
    EXPECT_EQ(choice.affiliation, QStringLiteral("St. Mark's"));
}

TEST_F(IterativeReportsSelectionTest, FinishingWithNothingSelectedKeepsTheDialogOpenAndCancelLeavesNothing)
{
    TIterativeReportsSelectionForm dialog(choice);
    // With nothing selected, finishing fails with a prompt and puts the focus on the add button.
    EXPECT_FALSE(dialog.FinishedClick());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("No items selected!"));
    EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, "AddSelectedButton"));

    dialog.AddAllItems();
    control<QComboBox>(dialog, "AffiliationCombo")->setCurrentIndex(2);
    // Items and an affiliation are chosen before the reject, so the empty Choice shows that
    // rejecting writes none of them back.
    dialog.reject();
    EXPECT_TRUE(choice.items.isEmpty());
    EXPECT_FALSE(choice.affiliation);
}

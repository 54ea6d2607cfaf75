/*
 * Checks four print-setup dialogs against a tPrintParms record that is reset to its defaults
 * before each test. All of the dialogs except the name-appearance one also take a save callback
 * from save(), which counts its calls and can be made to fail with a message. Radio and check-box
 * clicks are written into the record at once. Typed margins and grid markers are only taken when
 * OK validates them, and then the callback saves; a failed save makes OK return false with one
 * error. One test also checks how a directory print run derives its phone columns from the record
 * without changing the record.
 */
#include "printing/dialogs/TNameAppearanceForm.h"
#include "printing/dialogs/TPageSetupForm.h"
#include "printing/dialogs/TPhoneSetupForm.h"
#include "printing/dialogs/TStatusMarkersForm.h"

#include "core/ProgramState.h"
#include "printing/params/tPrintParms.h"
#include "printing/outputs/PrintRunChoices.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::ScriptedPrompts;
using qel::test::typeInto;

class SetupDialogsTest : public ::testing::Test {
protected:
    // Every test starts from the default record; the margin cases rely on its 0.5-inch margins.
    void SetUp() override { parms.SetDefaults(); }

    // Saving as the window does; counts the saves and can fail.
    SaveParms save()
    {
        // The returned callback captures this, so the fixture must outlive the dialog. Each call
        // counts as a save whether it fails or not.
        return [this]() -> std::optional<QString> {
            ++saves;
            if (failSave)
                return QStringLiteral("Cannot write QELPrintNamesPrintParams.ZRV: the disk is full.");
            return std::nullopt;
        };
    }

    ScriptedPrompts prompts;
    tPrintParms parms;
    int saves = 0;
    bool failSave = false;
};

TEST_F(SetupDialogsTest, PhoneClicksAreStoredAtOnceAndOkSaves)
{
    // Home phone position 1 shows as rbBeforeName; clicking rbAfterAddress stores position 0.
    parms.setHomePhonePosition(1);
    TPhoneSetupForm dialog(parms, save());
    dialog.show();
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbBeforeName")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "cbWorkPhone")->isChecked());  // on in a new record
    control<QRadioButton>(dialog, "rbAfterAddress")->click();
    control<QCheckBox>(dialog, "cbCell")->click();
    // The cell click sets directory phone 2 and the work-phone click clears phone 0, both before
    // any save.
    control<QCheckBox>(dialog, "cbWorkPhone")->click();
    EXPECT_EQ(parms.HomePhonePosition(), 0);
    EXPECT_TRUE(parms.DirectoryPhone(2));
    EXPECT_FALSE(parms.DirectoryPhone(0));
    EXPECT_EQ(saves, 0);
    // The first OK fails in the save and raises one error; the second succeeds, so two saves are
    // counted in all.
    failSave = true;
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    failSave = false;
    EXPECT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(saves, 2);
}

TEST_F(SetupDialogsTest, TheOneFamilyPerPageFormatListsWorkAndCellWithoutChangingTheSavedChoice)
{
    // Ticks only phone 3 in the record.
    for (int i = 0; i < tPrintParms::DirectoryPhoneCount; ++i)
        parms.setDirectoryPhone(i, i == 3);  // pager only
    // Format B takes the record's phones as they stand. The one-family-per-page format adds phones
    // 0 and 2, the work and cell columns, for that run only.
    const std::array<bool, 5> formatB = DirectoryPhonesOfRun(parms, DirectoryFormat::B);
    EXPECT_EQ(formatB, (std::array<bool, 5>{false, false, false, true, false}));
    const std::array<bool, 5> onePerPage = DirectoryPhonesOfRun(parms, DirectoryFormat::OneFamilyPerPage);
    EXPECT_EQ(onePerPage, (std::array<bool, 5>{true, false, true, true, false}));
    // The record itself keeps phones 0 and 2 off.
    EXPECT_FALSE(parms.DirectoryPhone(0));
    EXPECT_FALSE(parms.DirectoryPhone(2));
}

TEST_F(SetupDialogsTest, PageSetupShowsTheRecordAndOkStoresAndSavesIt)
{
    parms.setMarginTop(0.75);
    parms.setOddPageNumber(3);
    parms.setColumns(2);
    TPageSetupForm dialog(parms, save());
    dialog.show();
    // Margins show as short decimal text: the 0.75 that was set, and 0.5 for the default left
    // margin.
    EXPECT_EQ(control<QLineEdit>(dialog, "TopEdit")->text(), QStringLiteral("0.75"));
    EXPECT_EQ(control<QLineEdit>(dialog, "LeftEdit")->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbTwoColumns")->isChecked());
    // Two columns and odd page number 3 show as rbTwoColumns and rbOddRight.
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbOddRight")->isChecked());

    control<QRadioButton>(dialog, "rbEvenLeft")->click();
    control<QCheckBox>(dialog, "cbNewPagePerLetter")->click();
    EXPECT_EQ(parms.EvenPageNumber(), 1);  // stored at once
    EXPECT_TRUE(parms.NewPagePerLetter());

    control<QLineEdit>(dialog, "BottomEdit")->clear();
    typeInto(control<QLineEdit>(dialog, "BottomEdit"), QStringLiteral("1.25"));
    control<QRadioButton>(dialog, "rbLandscape")->click();
    control<QRadioButton>(dialog, "rbOneColumn")->click();
    // OK takes the typed bottom margin, landscape as orientation 1 and one column, then saves
    // once; the top margin is unchanged at 0.75.
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_DOUBLE_EQ(parms.MarginTop(), 0.75);
    EXPECT_DOUBLE_EQ(parms.MarginBottom(), 1.25);
    EXPECT_EQ(parms.Orientation(), 1);
    EXPECT_EQ(parms.Columns(), 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(SetupDialogsTest, AMarginThatIsNoNumberStopsOkAndStoresNoMargin)
{
    TPageSetupForm dialog(parms, save());
    dialog.show();
    // Top gets a valid 1 and Left gets 1/2, which is not a number.
    for (const char* name : {"TopEdit", "LeftEdit"}) {
        control<QLineEdit>(dialog, name)->clear();
        typeInto(control<QLineEdit>(dialog, name), name[0] == 'T' ? QStringLiteral("1") : QStringLiteral("1/2"));
    }
    // The warning quotes the bad text, focus moves to Left, and nothing is saved.
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"1/2\"")));
    EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, "LeftEdit"));
    // Top stays at the default 0.5 though its own text was valid: a refused OK stores no margin at
    // all.
    EXPECT_DOUBLE_EQ(parms.MarginTop(), 0.5);
    EXPECT_EQ(saves, 0);
}

TEST_F(SetupDialogsTest, MarginsThatLeaveNoRoomToPrintStopOkAndStoreNothing)
{
    struct Case {
        const char* what;
        const char* layout;  // the columns and orientation buttons to click
        std::array<const char*, 4> margins;  // top, bottom, left, right
        const char* refusedField;  // nothing when OK takes them
    };
    // These cases pin which margin sums fit. Left 4 with right 3 is refused while 3.5 with 3
    // passes. Under two columns, left 1.5 with right 1 is refused. Top and bottom of 3.5 pass in
    // portrait but are refused in landscape.
    const Case cases[] = {
        {"wider than the sheet", "rbPortrait", {"0.5", "0.5", "9", "0.5"}, "LeftEdit"},
        {"a sliver across", "rbPortrait", {"0.5", "0.5", "4", "3"}, "LeftEdit"},
        {"two inches across", "rbPortrait", {"0.5", "0.5", "3.5", "3"}, nullptr},
        {"a sliver across a column of two", "rbTwoColumns", {"0.5", "0.5", "1.5", "1"}, "LeftEdit"},
        {"taller than the page", "rbPortrait", {"12", "0.5", "0.5", "0.5"}, "TopEdit"},
        {"nothing left down a folded page", "rbLandscape", {"3.5", "3.5", "0.5", "0.5"}, "TopEdit"},
        {"the same down a portrait page", "rbPortrait", {"3.5", "3.5", "0.5", "0.5"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts from the defaults and zero saves, so one case cannot leak into the
        // next.
        parms.SetDefaults();
        saves = 0;
        TPageSetupForm dialog(parms, save());
        dialog.show();
        control<QRadioButton>(dialog, c.layout)->click();
        for (int i = 0; i < 4; ++i) {
            // MarginEdits gives the edit names in top, bottom, left, right order, matching
            // Case::margins.
            QLineEdit* field = control<QLineEdit>(dialog, TPageSetupForm::MarginEdits[i]);
            field->clear();
            typeInto(field, QString::fromLatin1(c.margins[i]));
        }
        // Warnings pile up in the shared prompts, so the count before OK is the base for this
        // case's check.
        const int warnings = prompts.count(ScriptedPrompts::Kind::Warning);
        if (!c.refusedField) {
            EXPECT_TRUE(dialog.OKButtonClick());
            EXPECT_EQ(saves, 1);
            continue;
        }
        EXPECT_FALSE(dialog.OKButtonClick());
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), warnings + 1);
        EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("no room to print")));
        EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, c.refusedField));
        // The default margins stay, so nothing of the refused set was stored.
        EXPECT_DOUBLE_EQ(parms.MarginTop(), 0.5);
        EXPECT_DOUBLE_EQ(parms.MarginLeft(), 0.5);
        EXPECT_EQ(saves, 0);
    }
}

TEST_F(SetupDialogsTest, UseDefaultsWithoutOkKeepsOnlyThePageNumbersSwitchedOff)
{
    parms.setOddPageNumber(2);
    parms.setEvenPageNumber(2);
    parms.setMarginLeft(1.0);
    parms.setOrientation(1);
    {
        TPageSetupForm dialog(parms, save());
        dialog.show();
        // UseDefaultsClick refills the controls with defaults and moves focus to OK.
        dialog.UseDefaultsClick();
        EXPECT_EQ(control<QLineEdit>(dialog, "LeftEdit")->text(), QStringLiteral("0.5"));
        EXPECT_TRUE(control<QRadioButton>(dialog, "rbPortrait")->isChecked());
        EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, "OKButton"));
        dialog.reject();
    }
    // After reject, only the page numbers have reached the record, set to 0; the left margin and
    // the orientation keep their values.
    EXPECT_EQ(parms.OddPageNumber(), 0);
    EXPECT_EQ(parms.EvenPageNumber(), 0);
    EXPECT_DOUBLE_EQ(parms.MarginLeft(), 1.0);
    EXPECT_EQ(parms.Orientation(), 1);
}

TEST_F(SetupDialogsTest, MarkersAreCutToFiveCharactersAndClearAllSavesAtOnce)
{
    // Two statuses are named; the grid still has a row for every marker slot, and its name column
    // is read-only.
    Program().MemStatPickList = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    parms.setMemStatMarker(1, QStringLiteral("v"));
    TStatusMarkersForm dialog(parms, save());
    QTableWidget* grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), tPrintParms::MemStatMarkerCount);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Member"));
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("v"));
    // "*MEMBER" is seven characters and is cut to five, "*MEMB", on OK; row 299, far past the
    // named statuses, is stored as well.
    grid->item(0, 1)->setText(QStringLiteral("*MEMBER"));
    grid->item(1, 1)->setText(QString());
    grid->item(299, 1)->setText(QStringLiteral("z"));
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(parms.MemStatMarker(0), QStringLiteral("*MEMB"));
    EXPECT_EQ(parms.MemStatMarker(1), QString());
    EXPECT_EQ(parms.MemStatMarker(299), QStringLiteral("z"));
    EXPECT_EQ(saves, 1);

    // ClearAllClick empties both the record and the grid and saves without waiting for OK.
    dialog.ClearAllClick();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(parms.MemStatMarker(0), QString());
    EXPECT_EQ(grid->item(299, 1)->text(), QString());
}

TEST_F(SetupDialogsTest, NameAppearanceShowsTheStoredCodesAndOkWritesThemWithoutSaving)
{
    // Stored codes: name choice 2 shows as rbFirstAndMiddle, couple separator 4 as
    // rbCoupleBrackets, title separator 3 as rbTitleAnd.
    parms.setNameChoice(2);
    parms.setCoupleSeparator(4);
    parms.setTitleSeparator(3);
    parms.setLinesBetween(2);
    TNameAppearanceForm dialog(parms);
    dialog.show();
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbFirstAndMiddle")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbCoupleBrackets")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbTitleAnd")->isChecked());
    EXPECT_EQ(control<QSpinBox>(dialog, "LinesBetweenSpin")->value(), 2);

    control<QRadioButton>(dialog, "rbGoesBy")->click();
    control<QCheckBox>(dialog, "cbUseSuffix")->click();
    control<QRadioButton>(dialog, "rbCoupleSlash")->click();
    control<QRadioButton>(dialog, "rbTitleSlash")->click();
    control<QSpinBox>(dialog, "LinesBetweenSpin")->setValue(9);  // held to 0 to 5
    // This dialog takes no save callback; OK only writes the codes into the record: rbGoesBy as 0,
    // both slash buttons as 1, and the spin box's 9 as 5.
    dialog.OKButtonClick();
    EXPECT_EQ(parms.NameChoice(), 0);
    EXPECT_TRUE(parms.UseSuffix());
    EXPECT_EQ(parms.CoupleSeparator(), 1);
    EXPECT_EQ(parms.TitleSeparator(), 1);
    EXPECT_EQ(parms.LinesBetween(), 5);
}

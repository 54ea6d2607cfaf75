/*
 * Runs GUI tests of the print-names window's extra features on every backend: the presets menu,
 * saving a macro and getting it back through modal dialogs, the attendance grid page, and the
 * rotary card count. Each test builds TPrintNamesForm on the fixture's db, shows it, and finds
 * controls by object name with control<T>. A ModalShowOverride stays in effect for its scope. Its
 * callback receives each modal dialog in place of the user and returns the dialog's result. Rows
 * the window stores are checked with the fixture's count and stored, and any messages are
 * collected by prompts.
 */
#include "platform/ui/ModalShow.h"
#include "printing/macros/TSaveMacroForm.h"
#include "printing/window/TPrintNamesForm.h"

#include "../PrintNamesSetTest.h"
#include "support/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

using qel::test::control;
using namespace qel::printing;

class PrintNamesExtrasTest : public PrintNamesSetTest {};

// Each top-level action of the presets menu carries a submenu. Adding up the submenus' actions
// counts every preset, 32 in all.
TEST_P(PrintNamesExtrasTest, ThePresetMenuHoldsEveryItemAndAnItemSetsTheWindow)
{
    TPrintNamesForm form(db);
    form.show();
    auto* menu = control<QMenu>(form, "pnPresetsPopUp");
    int items = 0;
    for (QAction* sub : menu->actions())
        items += sub->menu()->actions().size();
    EXPECT_EQ(items, 32);
    // The "bMarch" preset switches to page 1, fills the header and ticks the dates criterion, and
    // it shows no prompt while doing so.
    control<QAction>(form, "bMarch")->trigger();
    EXPECT_EQ(control<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
    EXPECT_EQ(control<QLineEdit>(form, "HeaderEdit")->text(), QStringLiteral("March Birthday List"));
    EXPECT_TRUE(control<QAbstractButton>(form, "cbDates1")->isChecked());
    // The first change of page after the preset clears its criterion.
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);
    EXPECT_FALSE(control<QAbstractButton>(form, "cbDates1")->isChecked());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(PrintNamesExtrasTest, AMacroSavedFromTheWindowComesBackThroughGetMacro)
{
    TPrintNamesForm form(db);
    form.show();
    control<QAbstractButton>(form, "cbNews")->click();
    control<QAbstractButton>(form, "cbCity")->click();
    control<QLineEdit>(form, "CityEdit")->setText(QStringLiteral("SPRINGFIELD"));
    {
        // The callback stands in for the user. It types the macro name and presses SaveNewButton,
        // then returns dialog.result() so the window sees whatever result that button set.
        const qel::ui::ModalShowOverride saving([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save as Macro"));
            control<QLineEdit>(dialog, "MacroNameEdit")->setText(QStringLiteral("Springfield news"));
            control<QPushButton>(dialog, "SaveNewButton")->click();
            return dialog.result();
        });
        control<QPushButton>(form, "SaveMacroButton")->click();
    }
    // The save wrote exactly one row to the macro table.
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 1);

    control<QPushButton>(form, "ClearChoicesButton")->click();
    EXPECT_FALSE(control<QAbstractButton>(form, "cbCity")->isChecked());
    {
        // A cancelled choice changes nothing.
        const qel::ui::ModalShowOverride cancelling([](QDialog&) { return int(QDialog::Rejected); });
        // A rejected GetMacro dialog applies nothing, so the choices that ClearChoicesButton
        // removed stay cleared.
        control<QPushButton>(form, "GetMacroButton")->click();
    }
    EXPECT_FALSE(control<QAbstractButton>(form, "cbNews")->isChecked());
    {
        // The select dialog is accepted without choosing a row, and the only stored macro comes
        // back, with its ticks and its city text.
        const qel::ui::ModalShowOverride choosing([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select macro..."));
            return int(QDialog::Accepted);
        });
        control<QPushButton>(form, "GetMacroButton")->click();
    }
    EXPECT_TRUE(control<QAbstractButton>(form, "cbNews")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>(form, "cbCity")->isChecked());
    EXPECT_EQ(control<QLineEdit>(form, "CityEdit")->text(), QStringLiteral("SPRINGFIELD"));
    // Restoring the city criterion also enables its edit; ticking the box alone would leave the
    // edit disabled.
    EXPECT_TRUE(control<QLineEdit>(form, "CityEdit")->isEnabled());
}

TEST_P(PrintNamesExtrasTest, EnterAfterTheNewMacrosNameSavesIt)
{
    TPrintNamesForm form(db);
    form.show();
    control<QAbstractButton>(form, "cbNews")->click();
    const qel::ui::ModalShowOverride saving([](QDialog& dialog) {
        // The dialog is shown so that the typed keys reach its name edit. Return there saves the
        // macro without any button being clicked.
        dialog.show();
        auto* name = control<QLineEdit>(dialog, "MacroNameEdit");
        QTest::keyClicks(name, QStringLiteral("News"));
        QTest::keyClick(name, Qt::Key_Return);
        return dialog.result();
    });
    control<QPushButton>(form, "SaveMacroButton")->click();
    EXPECT_EQ(count(QStringLiteral("PrintNamesMacros")), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Macro Name\" FROM \"PrintNamesMacros\"")).toString(), QStringLiteral("News"));
}

TEST_P(PrintNamesExtrasTest, TheGridPageFillsItsListAndTheButtonFollows)
{
    TPrintNamesForm form(db);
    form.show();
    // Both dates are Sundays four weeks apart, and filling the grid from this range lists five
    // entries.
    form.Model().GridDates().GridDateFromEditChange(QDate(2026, 1, 4));
    form.Model().GridDates().GridDateToEditChange(QDate(2026, 2, 1));
    control<QPushButton>(form, "GridFillButton")->click();
    EXPECT_EQ(control<QListWidget>(form, "GridListBox")->count(), 5);
    // The button reads "Save" while the list holds dates and turns back to "Retrieve" once the
    // list is cleared.
    EXPECT_EQ(control<QPushButton>(form, "GridSaveButton")->text(), QStringLiteral("Save"));
    control<QListWidget>(form, "GridListBox")->setCurrentRow(0);
    control<QPushButton>(form, "DateRemoveButton")->click();
    EXPECT_EQ(control<QListWidget>(form, "GridListBox")->count(), 4);
    control<QPushButton>(form, "GridClearButton")->click();
    EXPECT_EQ(control<QListWidget>(form, "GridListBox")->count(), 0);
    EXPECT_EQ(control<QPushButton>(form, "GridSaveButton")->text(), QStringLiteral("Retrieve"));
}

TEST_P(PrintNamesExtrasTest, RotaryCardsPerNameFromOneToTenUnderTheirTwoCaptionLines)
{
    TPrintNamesForm form(db);
    form.show();
    auto* slider = control<QSlider>(form, "TrackBar");
    QLabel* caption = nullptr;
    // The caption is found by its exact two-line text among the labels beside the slider, so its
    // wording and line break are part of the check.
    for (QLabel* label : slider->parentWidget()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Select number of cards to \nbe printed for each name:"))
            caption = label;
    EXPECT_NE(caption, nullptr);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    slider->setValue(10);
    // At the top position the count label shows "10".
    EXPECT_EQ(control<QLabel>(form, "NumRolLabel")->text(), QStringLiteral("10"));
    // However the count arrives, a name gets from 1 to 10 cards.
    for (const auto& [position, copies] : {std::pair{0, 1}, std::pair{4, 4}, std::pair{11, 10}, std::pair{500, 10}}) {
        // TrackBarChange clamps whatever position it gets: 0 becomes 1, 4 passes through, and 11
        // and 500 both become 10.
        form.Model().TrackBarChange(position);
        EXPECT_EQ(form.Model().RotaryCopies(), copies) << position;
    }
}

// TEST_P cases run only for the parameters an instantiation supplies, and this line supplies them
// for the suite.
QEL_ON_EVERY_BACKEND(PrintNamesExtrasTest);

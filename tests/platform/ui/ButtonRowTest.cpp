/*
 * Tests the button rows that addOkCancel and addHelpAndClose put into a dialog's layout. It checks
 * the names, texts and left-to-right order each style gives, which button Enter presses, and how
 * each button ends the dialog. Every test builds a QDialog with a layout, adds a row and shows it.
 * It then clicks buttons or sends Return through QTest, and checks the window's visibility and
 * often its result. The Help and Close tests share MadeRow, which builds the row at construction
 * and counts Help presses.
 */
#include "platform/ui/ButtonRow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Finds a button among the dialog's children by object name, and returns null when none has that
// name.
QPushButton* buttonOf(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A dialog holding one row made as `style` says, counting the presses of Help.
struct MadeRow {
    explicit MadeRow(const qel::ui::HelpAndCloseRow& style)
        : row(new QHBoxLayout(&dialog)), buttons(qel::ui::addHelpAndClose(dialog, *row, [this] { ++helps; }, style))
    {
    }
    // Declaration order is construction order. The dialog is built before row is made on it and
    // before the buttons are added, and helps is zeroed before the Help action could run.
    QDialog dialog;
    QHBoxLayout* row;
    int helps = 0;
    qel::ui::HelpAndCloseButtons buttons;
};

} // namespace

TEST(ButtonRow, OkClosesTheDialogOnlyWhenItsCheckPassesAndCancelAlwaysRejects)
{
    // Each case presses one button, or sends Return when press is null. The check is expected to
    // run once for OK and never for Cancel.
    const struct {
        const char* name;
        const char* press;
        bool checkPasses;
        bool stillOpen;
        int result;
        int checks;
    } cases[] = {
        {"OK, check passes", "OKButton", true, false, QDialog::Accepted, 1},
        {"OK, check refuses", "OKButton", false, true, QDialog::Rejected, 1},
        {"Enter, check passes", nullptr, true, false, QDialog::Accepted, 1},
        {"Cancel", "CancelButton", true, false, QDialog::Rejected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        int checks = 0;
        // The check runs on each OK press; when it returns false, the dialog stays open.
        QPushButton* ok = qel::ui::addOkCancel(dialog, *row, [&] {
                              ++checks;
                              return c.checkPasses;
                          }).ok;
        ASSERT_EQ(ok, buttonOf(dialog, "OKButton"));
        EXPECT_EQ(ok->text(), "&OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(buttonOf(dialog, "CancelButton")->text(), "Cancel");
        dialog.show();
        // Return on the dialog reaches OK because addOkCancel makes OK the default button when no
        // style is given.
        if (c.press)
            buttonOf(dialog, c.press)->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(dialog.isVisible(), c.stillOpen);
        // A dialog left open keeps QDialog's starting result of 0, which equals Rejected, so the
        // refused case expects Rejected too.
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(ButtonRow, OkKeepsTheCaptionItIsGivenAndSitsBeforeCancelAfterAStretch)
{
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    QPushButton* ok = qel::ui::addOkCancel(dialog, *row, [] { return true; },
                                           {.okText = QStringLiteral("Finished with selections")})
                          .ok;
    // A custom okText replaces the default "&OK" entirely, so it carries no mnemonic unless one is
    // written into it.
    EXPECT_EQ(ok->text(), "Finished with selections");
    // The row holds three items: a stretch pushing the buttons right, then OK, then Cancel.
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), ok);
    EXPECT_EQ(row->itemAt(2)->widget(), buttonOf(dialog, "CancelButton"));
}

TEST(ButtonRow, OkRowTakesTheWindowsOwnButtonsNamesAndTextsInItsOrder)
{
    using qel::ui::OkRowButton;
    const struct {
        const char* name;
        // An empty style is the usual OK, Cancel row; buttons lists the kinds in the order they
        // appear.
        qel::ui::OkCancelRow style;
        std::vector<const char*> shown; // object names, left to right
        std::vector<const char*> texts;
    } cases[] = {
        {"the usual row", {}, {"OKButton", "CancelButton"}, {"&OK", "Cancel"}},
        {"with Help last",
         {.buttons = {OkRowButton::Ok, OkRowButton::Cancel, OkRowButton::Help}},
         {"OKButton", "CancelButton", "HelpButton"},
         {"&OK", "Cancel", "&Help"}},
        {"Help between",
         {.buttons = {OkRowButton::Ok, OkRowButton::Help, OkRowButton::Cancel}},
         {"OKButton", "HelpButton", "CancelButton"},
         {"&OK", "&Help", "Cancel"}},
        {"Help first, own names and texts",
         {.okName = QStringLiteral("btnOK"),
          .cancelName = QStringLiteral("btnCancel"),
          .helpName = QStringLiteral("btnHelp"),
          .okText = QStringLiteral("OK"),
          .cancelText = QStringLiteral("&Cancel"),
          .helpText = QStringLiteral("Help"),
          .buttons = {OkRowButton::Help, OkRowButton::Ok, OkRowButton::Cancel}},
         {"btnHelp", "btnOK", "btnCancel"},
         {"Help", "OK", "&Cancel"}},
        {"OK and Help, no Cancel",
         {.buttons = {OkRowButton::Ok, OkRowButton::Help}},
         {"OKButton", "HelpButton"},
         {"&OK", "&Help"}},
        {"OK alone", {.buttons = {OkRowButton::Ok}}, {"OKButton"}, {"&OK"}},
        {"the log-in row", qel::ui::loginRow(), {"OKBtn", "CancelBtn"}, {"&OK", "&Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        int helps = 0;
        const qel::ui::OkCancelButtons made =
            qel::ui::addOkCancel(dialog, *row, [] { return true; }, c.style, [&helps] { ++helps; });
        // The row has one item more than the buttons, because the leading stretch sits at index 0.
        // So button i is item i + 1.
        ASSERT_EQ(row->count(), int(c.shown.size()) + 1);
        EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            QWidget* button = row->itemAt(int(i) + 1)->widget();
            EXPECT_EQ(button->objectName(), c.shown[i]);
            EXPECT_EQ(static_cast<QPushButton*>(button)->text(), c.texts[i]);
            // Tab visits them as they are shown.
            if (i > 0) {
                // Item i is the button just before this one. For example, at i = 1 the first
                // button's next focus stop must be the second button.
                EXPECT_EQ(row->itemAt(int(i))->widget()->nextInFocusChain(), button);
            }
        }
        const auto has = [&c](OkRowButton kind) {
            return std::ranges::find(c.style.buttons, kind) != c.style.buttons.end();
        };
        // A button left out of the style's list comes back as null, so "OK alone" gives neither
        // cancel nor help.
        EXPECT_EQ(made.cancel != nullptr, has(OkRowButton::Cancel));
        EXPECT_EQ(made.help != nullptr, has(OkRowButton::Help));
        dialog.show();
        // Help runs its action without closing the dialog.
        if (made.help) {
            made.help->click();
            EXPECT_EQ(helps, 1);
            EXPECT_TRUE(dialog.isVisible());
        }
        made.ok->click();
        EXPECT_FALSE(dialog.isVisible());
        // OK is clicked last in every case, since it is the one button each style has and it
        // closes the dialog. The check always passes here.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(ButtonRow, EnterPressesOkOnlyAsTheRowSays)
{
    using qel::ui::FocusedEnter;
    using qel::ui::WindowDefault;
    // Return goes to the focused widget. With PassesOn, a focused Cancel lets it through to the
    // default OK; with Presses, it presses Cancel; with no default button, the dialog stays open.
    const struct {
        const char* name;
        WindowDefault okDefault;
        FocusedEnter enter;
        bool focusCancel;
        bool stillOpen;
        int result;
    } cases[] = {
        {"OK the default", WindowDefault::Yes, FocusedEnter::PassesOn, false, false, QDialog::Accepted},
        {"OK the default, Cancel focused but passing Enter on", WindowDefault::Yes, FocusedEnter::PassesOn, true, false,
         QDialog::Accepted},
        {"Cancel focused and pressed by Enter", WindowDefault::Yes, FocusedEnter::Presses, true, false, QDialog::Rejected},
        {"no default button", WindowDefault::No, FocusedEnter::PassesOn, false, true, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* box = new QLineEdit(&dialog);
        layout->addWidget(box);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        const qel::ui::OkCancelButtons made =
            qel::ui::addOkCancel(dialog, *row, [] { return true; }, {.okDefault = c.okDefault, .enter = c.enter});
        EXPECT_EQ(made.ok->isDefault(), c.okDefault == WindowDefault::Yes);
        dialog.show();
        // Focus goes either to Cancel or to the line edit above the row.
        QWidget* focus = c.focusCancel ? static_cast<QWidget*>(made.cancel) : box;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(dialog.isVisible(), c.stillOpen);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(ButtonRow, AnOkThatClosesItselfIsOnlyRun)
{
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    int clicks = 0;
    bool done = false;
    // ClosesItself wraps an action that decides for itself when the dialog ends. A click runs the
    // action and nothing else, so the dialog stays open until the action calls done().
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(dialog, *row, qel::ui::ClosesItself{[&] {
                                                                   ++clicks;
                                                                   if (done)
                                                                       dialog.done(7);
                                                               }});
    dialog.show();
    made.ok->click();
    EXPECT_EQ(clicks, 1);
    // The first click runs the action, which does not call done(), so the window stays open.
    EXPECT_TRUE(dialog.isVisible());
    done = true;
    made.ok->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(dialog.isVisible());
    // The result is the 7 the action passed to done(), not Accepted.
    EXPECT_EQ(dialog.result(), 7);
}

TEST(ButtonRow, HelpRunsItsActionAndLeavesTheWindowOpenWhileCloseRejects)
{
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    int helps = 0;
    const qel::ui::HelpAndCloseButtons made = qel::ui::addHelpAndClose(dialog, *row, [&helps] { ++helps; });
    QPushButton* help = made.help;
    QPushButton* close = made.close;
    ASSERT_EQ(help, buttonOf(dialog, "HelpButton"));
    ASSERT_EQ(close, buttonOf(dialog, "CloseButton"));
    EXPECT_EQ(help->text(), "&Help");
    EXPECT_EQ(close->text(), "&Close");
    // Help stands left of Close, with nothing before them, unlike the OK row's leading stretch.
    EXPECT_EQ(row->indexOf(help), 0);
    EXPECT_EQ(row->indexOf(close), 1);
    // Enter never presses Help or Close, even when one has the focus.
    EXPECT_FALSE(help->autoDefault());
    EXPECT_FALSE(close->autoDefault());

    dialog.show();
    help->click();
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(dialog.isVisible());
    close->click();
    EXPECT_EQ(helps, 1);
    EXPECT_FALSE(dialog.isVisible());
    // Close ends the usual row's dialog as Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ButtonRow, HelpAndCloseTakeTheWindowsOwnNamesTextsOrderAndCloseRole)
{
    using qel::ui::HelpCloseOrder;
    // These are the same two buttons under other styles; result is what Close leaves behind. It is
    // Accepted for plainAcceptingRow and okAndHelpRow, and okAndHelpRow's close button is named
    // OKButton and captioned OK.
    const struct {
        const char* name;
        qel::ui::HelpAndCloseRow style;
        const char* shown[2]; // object names, left to right
        const char* helpText;
        const char* closeText;
        int result;
    } cases[] = {
        {"the usual row", {}, {"HelpButton", "CloseButton"}, "&Help", "&Close", QDialog::Rejected},
        {"Close first", {.order = HelpCloseOrder::CloseFirst}, {"CloseButton", "HelpButton"}, "&Help", "&Close",
         QDialog::Rejected},
        {"the older windows' row, Close first", qel::ui::plainAcceptingRow(HelpCloseOrder::CloseFirst),
         {"CloseButton", "HelpButton"}, "Help", "Close", QDialog::Accepted},
        {"own names and texts",
         {.helpName = QStringLiteral("btnHelp"),
          .closeName = QStringLiteral("btnClose"),
          .helpText = QStringLiteral("Help"),
          .closeText = QStringLiteral("Close")},
         {"btnHelp", "btnClose"}, "Help", "Close", QDialog::Rejected},
        {"OK and Help", qel::ui::okAndHelpRow(), {"OKButton", "HelpButton"}, "&Help", "OK", QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MadeRow shown(c.style);
        QHBoxLayout* row = shown.row;
        // There are two items and no stretch, so left and right are the buttons themselves.
        ASSERT_EQ(row->count(), 2);
        QWidget* left = row->itemAt(0)->widget();
        QWidget* right = row->itemAt(1)->widget();
        EXPECT_EQ(left->objectName(), c.shown[0]);
        EXPECT_EQ(right->objectName(), c.shown[1]);
        // Tab visits them as they are shown.
        EXPECT_EQ(left->nextInFocusChain(), right);
        EXPECT_EQ(shown.buttons.help->text(), c.helpText);
        EXPECT_EQ(shown.buttons.close->text(), c.closeText);
        EXPECT_FALSE(shown.buttons.help->autoDefault());
        EXPECT_FALSE(shown.buttons.close->autoDefault());

        shown.dialog.show();
        shown.buttons.help->click();
        EXPECT_EQ(shown.helps, 1);
        EXPECT_TRUE(shown.dialog.isVisible());
        shown.buttons.close->click();
        EXPECT_FALSE(shown.dialog.isVisible());
        EXPECT_EQ(shown.dialog.result(), c.result);
    }
}

TEST(ButtonRow, ARowOfOneButtonMakesOnlyThatOne)
{
    using qel::ui::RowButtons;
    // RowButtons can ask for a single button. The other pointer is then null, and no other
    // QPushButton is created on the dialog.
    const struct {
        const char* name;
        RowButtons buttons;
        const char* made;
    } cases[] = {
        {"Close alone", RowButtons::CloseOnly, "CloseButton"},
        {"Help alone", RowButtons::HelpOnly, "HelpButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the buttons field is set, so names, texts and Enter handling stay as in the usual
        // row.
        MadeRow shown({.buttons = c.buttons});
        ASSERT_EQ(shown.row->count(), 1);
        EXPECT_EQ(shown.row->itemAt(0)->widget()->objectName(), c.made);
        EXPECT_EQ(shown.dialog.findChildren<QPushButton*>().size(), 1);
        EXPECT_EQ(shown.buttons.help == nullptr, c.buttons == RowButtons::CloseOnly);
        EXPECT_EQ(shown.buttons.close == nullptr, c.buttons == RowButtons::HelpOnly);

        shown.dialog.show();
        if (shown.buttons.help) {
            shown.buttons.help->click();
            EXPECT_EQ(shown.helps, 1);
            EXPECT_TRUE(shown.dialog.isVisible());
        } else {
            shown.buttons.close->click();
            EXPECT_FALSE(shown.dialog.isVisible());
        }
    }
}

TEST(ButtonRow, EnterPressesTheFocusedButtonOrADefaultCloseOnlyWhenTheRowSaysSo)
{
    using qel::ui::WindowDefault;
    using qel::ui::FocusedEnter;
    // Help never closes the dialog, so a pressed Help shows as a count of 1 with the window still
    // open. Only a default Close lets Return close the window, even with Help focused.
    const struct {
        const char* name;
        FocusedEnter enter;
        WindowDefault closeDefault;
        bool focusHelp; // else a box elsewhere in the window has the focus
        int helps;
        bool stillOpen;
    } cases[] = {
        {"the usual row, Help focused", FocusedEnter::PassesOn, WindowDefault::No, true, 0, true},
        {"the usual row, a box focused", FocusedEnter::PassesOn, WindowDefault::No, false, 0, true},
        {"the focused button pressed", FocusedEnter::Presses, WindowDefault::No, true, 1, true},
        {"Close the default, a box focused", FocusedEnter::PassesOn, WindowDefault::Yes, false, 0, false},
        {"Close the default, Help focused", FocusedEnter::PassesOn, WindowDefault::Yes, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MadeRow shown({.enter = c.enter, .closeDefault = c.closeDefault});
        auto* box = new QLineEdit(&shown.dialog);
        // The line edit goes into the same row, so Return can be sent with neither button focused.
        shown.row->addWidget(box);
        // Under Presses, Help is autoDefault, which makes Return press it while it has focus;
        // under PassesOn it is not.
        EXPECT_EQ(shown.buttons.help->autoDefault(), c.enter == FocusedEnter::Presses);
        EXPECT_EQ(shown.buttons.close->isDefault(), c.closeDefault == WindowDefault::Yes);

        shown.dialog.show();
        QWidget* focused = c.focusHelp ? static_cast<QWidget*>(shown.buttons.help) : box;
        focused->setFocus();
        // Return is sent to the focused widget rather than the dialog, so a focused autoDefault
        // button takes it first.
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(shown.helps, c.helps);
        EXPECT_EQ(shown.dialog.isVisible(), c.stillOpen);
    }
}

TEST(ButtonRow, TheNoticesOkIsACentredDefaultThatAccepts)
{
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    // noticeOkRow gives one accepting button, named by its argument, that comes back as close. It
    // has no Help button and an empty help action.
    const qel::ui::HelpAndCloseButtons made =
        qel::ui::addHelpAndClose(dialog, *column, {}, qel::ui::noticeOkRow(QStringLiteral("OKBtn")));
    ASSERT_EQ(made.help, nullptr);
    ASSERT_EQ(made.close, buttonOf(dialog, "OKBtn"));
    EXPECT_EQ(made.close->text(), "OK");
    // The row is a single item in the vertical column, centred horizontally rather than pushed
    // right.
    EXPECT_EQ(column->itemAt(0)->alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(made.close->isDefault());
    EXPECT_TRUE(made.close->autoDefault());

    dialog.show();
    // Return on the dialog reaches OK, which is both default and autoDefault, and closes the
    // dialog with Accepted.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

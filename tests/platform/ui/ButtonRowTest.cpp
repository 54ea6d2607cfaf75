#include "platform/ui/ButtonRow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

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
    QDialog dialog;
    QHBoxLayout* row;
    int helps = 0;
    qel::ui::HelpAndCloseButtons buttons;
};

} // namespace

TEST(ButtonRow, OkClosesTheDialogOnlyWhenItsCheckPassesAndCancelAlwaysRejects)
{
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
        QPushButton* ok = qel::ui::addOkCancel(dialog, *row, [&] {
            ++checks;
            return c.checkPasses;
        });
        ASSERT_EQ(ok, buttonOf(dialog, "OKButton"));
        EXPECT_EQ(ok->text(), "&OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(buttonOf(dialog, "CancelButton")->text(), "Cancel");
        dialog.show();
        if (c.press)
            buttonOf(dialog, c.press)->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(dialog.isVisible(), c.stillOpen);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(ButtonRow, OkKeepsTheCaptionItIsGivenAndSitsBeforeCancelAfterAStretch)
{
    QDialog dialog;
    auto* row = new QHBoxLayout(&dialog);
    QPushButton* ok = qel::ui::addOkCancel(dialog, *row, [] { return true; }, QStringLiteral("Finished with selections"));
    EXPECT_EQ(ok->text(), "Finished with selections");
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), ok);
    EXPECT_EQ(row->itemAt(2)->widget(), buttonOf(dialog, "CancelButton"));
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
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ButtonRow, HelpAndCloseTakeTheWindowsOwnNamesTextsOrderAndCloseRole)
{
    using qel::ui::HelpCloseOrder;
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
    using qel::ui::CloseDefault;
    using qel::ui::FocusedEnter;
    const struct {
        const char* name;
        FocusedEnter enter;
        CloseDefault closeDefault;
        bool focusHelp; // else a box elsewhere in the window has the focus
        int helps;
        bool stillOpen;
    } cases[] = {
        {"the usual row, Help focused", FocusedEnter::PassesOn, CloseDefault::No, true, 0, true},
        {"the usual row, a box focused", FocusedEnter::PassesOn, CloseDefault::No, false, 0, true},
        {"the focused button pressed", FocusedEnter::Presses, CloseDefault::No, true, 1, true},
        {"Close the default, a box focused", FocusedEnter::PassesOn, CloseDefault::Yes, false, 0, false},
        {"Close the default, Help focused", FocusedEnter::PassesOn, CloseDefault::Yes, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MadeRow shown({.enter = c.enter, .closeDefault = c.closeDefault});
        auto* box = new QLineEdit(&shown.dialog);
        shown.row->addWidget(box);
        EXPECT_EQ(shown.buttons.help->autoDefault(), c.enter == FocusedEnter::Presses);
        EXPECT_EQ(shown.buttons.close->isDefault(), c.closeDefault == CloseDefault::Yes);

        shown.dialog.show();
        QWidget* focused = c.focusHelp ? static_cast<QWidget*>(shown.buttons.help) : box;
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(shown.helps, c.helps);
        EXPECT_EQ(shown.dialog.isVisible(), c.stillOpen);
    }
}

TEST(ButtonRow, TheNoticesOkIsACentredDefaultThatAccepts)
{
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    const qel::ui::HelpAndCloseButtons made =
        qel::ui::addHelpAndClose(dialog, *column, {}, qel::ui::noticeOkRow(QStringLiteral("OKBtn")));
    ASSERT_EQ(made.help, nullptr);
    ASSERT_EQ(made.close, buttonOf(dialog, "OKBtn"));
    EXPECT_EQ(made.close->text(), "OK");
    EXPECT_EQ(column->itemAt(0)->alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(made.close->isDefault());
    EXPECT_TRUE(made.close->autoDefault());

    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

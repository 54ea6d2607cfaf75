#include "platform/ui/ButtonRow.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* buttonOf(QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* row = new QHBoxLayout(&dialog);
        int helps = 0;
        const qel::ui::HelpAndCloseButtons made =
            qel::ui::addHelpAndClose(dialog, *row, [&helps] { ++helps; }, c.style);
        ASSERT_EQ(row->count(), 2);
        QWidget* left = row->itemAt(0)->widget();
        QWidget* right = row->itemAt(1)->widget();
        EXPECT_EQ(left->objectName(), c.shown[0]);
        EXPECT_EQ(right->objectName(), c.shown[1]);
        // Tab visits them as they are shown.
        EXPECT_EQ(left->nextInFocusChain(), right);
        EXPECT_EQ(made.help->text(), c.helpText);
        EXPECT_EQ(made.close->text(), c.closeText);
        EXPECT_FALSE(made.help->autoDefault());
        EXPECT_FALSE(made.close->autoDefault());

        dialog.show();
        made.help->click();
        EXPECT_EQ(helps, 1);
        EXPECT_TRUE(dialog.isVisible());
        made.close->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
    }
}

// A click into a box that holds a whole value (a date, an entry of a history list) selects it, as
// Tab does: what is typed next takes its place. A second click places the caret.
#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"

#include "support/FocusRow.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using qel::ui::DateEdit;
using qel::ui::HistoryComboBox;

namespace {

struct WholeValueBox {
    const char* kind;
    std::function<QWidget*()> make;    // the box, holding its value
    std::function<QLineEdit*(QWidget*)> typing;
    const char* typed;
    const char* afterClick;            // the text once typed after the click that entered the box
};

QWidget* date()
{
    auto* box = new DateEdit;
    box->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    box->setDate(QDate(2009, 2, 17));
    return box;
}

QWidget* history()
{
    auto* box = new HistoryComboBox;
    box->setEditText(QStringLiteral("Youth Group"));
    return box;
}

TEST(WholeValueClick, AClickIntoABoxWithAWholeValueSelectsItAsTabDoes)
{
    qel::test::ScriptedPrompts prompts;
    const WholeValueBox boxes[] = {
        {"date", date, [](QWidget* w) { return static_cast<DateEdit*>(w)->lineEdit(); }, "12/13/2026", "12/13/2026"},
        {"history", history, [](QWidget* w) { return static_cast<QComboBox*>(w)->lineEdit(); }, "Quilters", "Quilters"},
    };
    for (const WholeValueBox& c : boxes) {
        QWidget* box = c.make();
        qel::test::FocusRow row(box);
        ASSERT_TRUE(row.active) << c.kind;
        QLineEdit* text = c.typing(box);
        row.before->setFocus();
        const QPoint end(text->width() - 4, text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, end);
        ASSERT_TRUE(text->hasFocus()) << c.kind;
        QTest::keyClicks(text, QString::fromLatin1(c.typed));
        EXPECT_EQ(text->text(), c.afterClick) << c.kind;
        // In the box already: the click puts the caret where it lands and selects nothing.
        text->selectAll();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
        EXPECT_FALSE(text->hasSelectedText()) << c.kind;
        EXPECT_EQ(text->cursorPosition(), 0) << c.kind;
    }
}

} // namespace

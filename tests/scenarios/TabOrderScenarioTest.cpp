// Tab goes through every window of the main program in the order its boxes stand on the screen,
// and leaves every box in which a tab is no character a user types: keys typed at speed with Tabs
// between them land in the boxes they were meant for.

#include "ProgramScenario.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"
#include "prospects/family/TInterestFileForm.h"
#include "widgets/RecordNavigator.h"
#include "support/ActiveWindow.h"
#include "support/LookingUser.h"
#include "support/TabChain.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class TabOrderScenarioTest : public ProgramScenario {
protected:
    // Fails for each fault of `window`'s Tab round, naming where the window was opened from.
    void expectScreenOrder(const QString& where, QWidget& window)
    {
        ASSERT_TRUE(qel::test::showActive(window)) << qPrintable(where);
        for (const QString& fault : qel::test::TabRoundFaults(window))
            ADD_FAILURE() << qPrintable(where) << " (" << qPrintable(window.objectName()) << "): " << qPrintable(fault);
    }
};

TEST_F(TabOrderScenarioTest, EveryWindowOfTheMenusIsGoneThroughInScreenOrder)
{
    qel::test::LookingUser looking;
    forEachMenuWindow([this](const QString& item, QDialog& window) {
        expectScreenOrder(item, window);
        // And each window its buttons open.
        clickEachButton(window, [](const QString&) {}, [&](QDialog& opened) {
            expectScreenOrder(item + QStringLiteral(" > ") + opened.objectName(), opened);
        });
    });
}

// The interest file typed at secretary speed from the occupation on: Tab goes past "Retired" to
// First Contact, Source and Degree, each value lands in its box, and the prospect's save stores
// each in its field, the religious background untouched.
TEST_F(TabOrderScenarioTest, TheInterestFileTypedAtSpeedStoresEachValueInItsField)
{
    inWindow(QStringLiteral("tInterestFile"), QStringLiteral("InterestFileForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<qel::prospects::TInterestFileForm&>(window);
        ASSERT_TRUE(qel::test::showActive(form));
        const QVariant person = dm().tbIndivInfo->value(QStringLiteral("Indiv ID Num"));
        ASSERT_FALSE(person.isNull());
        const QString background = form.ReligiousBackgroundMemo->toPlainText();
        const bool retired = form.cbRetired->isChecked();
        ASSERT_TRUE(qel::test::waitForKeyboard(form));
        form.OccupationEdit->setFocus(Qt::TabFocusReason);
        form.OccupationEdit->lineEdit()->selectAll();
        qel::test::typeAtSpeed(form, QStringLiteral("Teacher\t\t2/28/2008\tReferral\tHigh\t"));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form.LearningEdit)) << qPrintable(qel::test::BoxName(QApplication::focusWidget()));
        EXPECT_EQ(form.OccupationEdit->currentText(), QStringLiteral("Teacher"));
        EXPECT_EQ(form.cbRetired->isChecked(), retired);
        EXPECT_EQ(form.FirstContactEdit->date(), QDate(2008, 2, 28));
        EXPECT_EQ(form.SourceEdit->currentText(), QStringLiteral("Referral"));
        EXPECT_EQ(form.DegreeEdit->currentText(), QStringLiteral("High"));
        EXPECT_EQ(form.ReligiousBackgroundMemo->toPlainText(), background);
        form.DBNavigator2->button(qel::widgets::RecordNavigator::nbPost)->click();
        const QString storedRow =
            stored.scalar(QStringLiteral(R"(SELECT "Occupation" || '/' || "First Contact" || '/' || "Source 1" || '/' || "Degree"
                                            FROM "InterestFile" WHERE "Indiv ID Num" = ?)"),
                          {person})
                .toString();
        EXPECT_EQ(storedRow, QStringLiteral("Teacher/2008-02-28/Referral/High"));
        EXPECT_EQ(stored.scalar(QStringLiteral(R"(SELECT COALESCE("Religious Background", '') FROM "InterestFile"
                                                  WHERE "Indiv ID Num" = ?)"),
                                {person})
                      .toString(),
                  background);
    });
}

} // namespace

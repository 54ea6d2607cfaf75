// The first keys typed into the records window of a new set, with the real message boxes: each
// lands where the focus shows. The family name's advice, which comes once the name box is left,
// takes none of them.

#include "members/records/RecordsWindowOnSet.h"

#include "core/settings/TPreferences.h"
#include "platform/db/Table.h"
#include "widgets/RecordNavigator.h"

#include "support/ActiveWindow.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace qel::core;
using namespace qel::members;

namespace {

class FirstKeysTest : public qel::test::BackendTest, public RecordsWindowOnSet {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        open(set);
        ASSERT_TRUE(qel::test::showActive(*form));
        // A box that holds the keyboard would hold the test too: it is noted and closed.
        QObject::connect(&modalGuard, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalTexts << (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text()
                                                                  : modal->objectName());
                modal->close();
            }
        });
        modalGuard.start(200);
    }
    void TearDown() override
    {
        modalGuard.stop();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Advice"))
                window->close();
        close();
    }

    // A click as the mouse makes it, then what the event loop does before the next key.
    void click(QWidget* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        qel::test::settleEvents();
    }

    // Keys as the keyboard sends them: to the window that is active, whichever it is.
    void typeKeys(const QString& text)
    {
        for (const QChar c : text) {
            QWindow* active = QGuiApplication::focusWindow();
            ASSERT_NE(active, nullptr);
            QTest::keyClick(active, c.toLatin1());
        }
        qel::test::settleEvents();
    }

    // The advice windows on screen.
    QStringList advices() const
    {
        QStringList texts;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()
                                                               && box->objectName() == QLatin1String("Advice"))
                texts << box->text();
        return texts;
    }

    qel::test::DataSetFixture set{GetParam()};
    QTimer modalGuard;
    QStringList modalTexts;
};

TEST_P(FirstKeysTest, AFamilyNamePhoneAndAddressLandWhereTheyAreTyped)
{
    ASSERT_TRUE(form->FamilyNameEdit->hasFocus());
    typeKeys(QStringLiteral("Brandt"));
    click(form->HomePhoneEdit);
    typeKeys(QStringLiteral("6125550101"));
    auto* address = form->findChild<QLineEdit*>(QStringLiteral("rAddress1Edit"));
    ASSERT_NE(address, nullptr);
    click(address);
    typeKeys(QStringLiteral("14 Elm Street"));

    EXPECT_TRUE(modalTexts.isEmpty()) << "a box took the keyboard: " << qPrintable(modalTexts.join(QLatin1Char('|')));
    EXPECT_EQ(form->FamilyNameEdit->text(), QStringLiteral("Brandt"));
    EXPECT_EQ(form->HomePhoneEdit->text(), QStringLiteral("612-555-0101")); // kept in the stored form
    EXPECT_EQ(address->text(), QStringLiteral("14 Elm Street"));
    EXPECT_TRUE(address->hasFocus());
    // The advice came all the same, beside the window, without the focus.
    const QStringList shown = advices();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(QStringLiteral("It is not recommended that you only enter a \"Last Name\"")));

    dm->tbFamilyInfo->post();
    EXPECT_EQ(db.scalar(R"(SELECT "Home Phone" FROM "FamilyRecords" WHERE "Family Name" = ?)", {QStringLiteral("Brandt")})
                  .toString(),
              QStringLiteral("612-555-0101"));
    EXPECT_EQ(db.scalar(R"(SELECT "resAddress1" FROM "FamilyRecords" WHERE "Family Name" = ?)", {QStringLiteral("Brandt")})
                  .toString(),
              QStringLiteral("14 Elm Street"));
}

// A new member typed at speed, 15 ms a key, from the title on (whose list drops down as the member
// is added) through the drop-downs that open as they are entered: each value lands in its field.
TEST_P(FirstKeysTest, AMemberTypedAtSpeedStoresEachValueInItsField)
{
    Program().GlobalPreferences.setNewGender(QStringLiteral("Undefined"));
    Program().GlobalPreferences.setNewMembershipStatus(QStringLiteral("Visitor"));
    Program().MemStatPickList = QStringList{"Active Member", "Visitor"};
    Program().MarStatPickList = QStringList{"Married", "Single", "Widowed"};
    Program().TitlesPickList = QStringList{"Dr", "Mr", "Mrs"};
    reopen(); // its drop-downs filled from these lists
    ASSERT_TRUE(qel::test::showActive(*form));
    typeKeys(QStringLiteral("Doe, John"));
    form->AddFamilyMember(QStringLiteral("Single Adult"), 2);
    qel::test::settleEvents();
    ASSERT_EQ(form->NamePages->count(), 1);
    // Title to Goes By and the e-mail; past the e-mail's check box, the number, the phones and their
    // check boxes to the marital status; the family status as it is; the gender and the membership.
    qel::test::typeAtSpeed(*form, QStringLiteral("Dr\tJohn\tQ\tDoe\tJr\tJack\tjd@example.org") + QString(14, '\t')
                                      + QStringLiteral("Wid\t\tMa\tAct\t"));
    form->DBNavigator1->BtnClick(qel::widgets::RecordNavigator::nbPost);

    EXPECT_TRUE(modalTexts.isEmpty()) << "a box took the keyboard: " << qPrintable(modalTexts.join(QLatin1Char('|')));
    QSqlQuery stored = db.exec(R"(SELECT "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Goes By",
                                         "EMail Address", "Marital Status", "Family Status", "Gender", "Membership Status"
                                  FROM "Individuals")");
    ASSERT_TRUE(stored.next());
    QStringList values;
    for (int i = 0; i < 11; ++i)
        values << stored.value(i).toString().trimmed();
    EXPECT_EQ(values, QStringList({"Dr", "John", "Q", "Doe", "Jr", "Jack", "jd@example.org", "Widowed", "Single Adult",
                                   "Male", "Active Member"}));
}

QEL_ON_EVERY_BACKEND(FirstKeysTest);

} // namespace

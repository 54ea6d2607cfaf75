// The windows that ask on closing whether to save what was typed and not saved: Escape with a value
// in the box being edited (a date typed and not yet taken among them) asks with Cancel as the
// default, Cancel leaves the window open with the value shown and the focus back in the box, and
// Yes stores every box as it was shown; so does the close box, clicked from behind another window.
#include "members/childregistry/TChildRegistryForm.h"
#include "members/hotlist/THotListForm.h"
#include "core/rules/RuleMessages.h"
#include "modules/clerk/ClerkSet.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/worship/TWorshipEventsForm.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"
#include "widgets/RecordNavigator.h"

#include "support/ActiveWindow.h"
#include "support/AmericanLocale.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace qel::core;
using qel::widgets::RecordNavigator;

namespace {

class ClosingQuestionsTest;

// A window that asks on closing: how it is opened with a value typed in a box and the focus left
// there, the question, and where the value is stored.
struct ClosingCase {
    const char* window;
    const char* question;
    std::function<std::unique_ptr<QDialog>(ClosingQuestionsTest&)> openAndType;
    const char* storedSql;
    const char* stored;
};

class ClosingQuestionsTest : public ClerkSetTest {
protected:
    static std::vector<ClosingCase> Cases();

    qel::test::AmericanLocale american; // the dates as typed below
};

std::vector<ClosingCase> ClosingQuestionsTest::Cases()
{
    using T = ClosingQuestionsTest;
    return {
        {"Places", "Save this reservation?",
         [](T& t) -> std::unique_ptr<QDialog> {
             t.insert("PlacesInfo", "Places ID Num",
                      {{"Place", "Fellowship Hall"}, {"Capacity", 80}, {"Attendant Required", 0},
                       {"Office Approved Use", 0}, {"Church Activity Use", 1}, {"Member Use", 1}, {"Community Use", 0}});
             auto form = std::make_unique<qel::modules::TSchedulePlacesForm>(t.db);
             EXPECT_TRUE(qel::test::showActive(*form));
             form->PlacesPages->setCurrentIndex(qel::modules::TSchedulePlacesForm::pgReservation);
             form->ResNav->button(RecordNavigator::nbInsert)->click();
             qel::test::settleEvents();
             qel::test::pressKey(*form, Qt::Key_Down);   // the one place of the list that dropped down
             qel::test::pressKey(*form, Qt::Key_Return);
             qel::test::pressKey(*form, Qt::Key_Escape); // the reservation types' list
             form->GroupCombo->setFocus();
             qel::test::typeKeys(*form, QStringLiteral("Youth Group"));
             form->DateEdit->setFocus();
             qel::test::typeKeys(*form, QStringLiteral("12/19/2026"));
             return form;
         },
         R"(SELECT "Date" FROM "PlacesReservations" WHERE "Group Name" = 'Youth Group' AND "Place" = 'Fellowship Hall')",
         "2026-12-19"},
        {"HotList", "Save this hot list entry?",
         [](T& t) -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<qel::members::THotListForm>(*t.dm->tbHotList, t.db);
             EXPECT_TRUE(qel::test::showActive(*form));
             form->wwDBNavigator1->button(RecordNavigator::nbInsert)->click(); // the focus goes to the category
             qel::test::typeKeys(*form, QStringLiteral("Plumber"));
             return form;
         },
         R"(SELECT "Category" FROM "HotList" WHERE "Category" = 'Plumber')", "Plumber"},
        {"ChildRegistry", "Save the changes to this child's registry?",
         [](T& t) -> std::unique_ptr<QDialog> {
             auto form = std::make_unique<qel::members::TChildRegistryForm>(t.db, 3);
             EXPECT_TRUE(qel::test::showActive(*form));
             form->DedicationDateEdit->setFocus();
             qel::test::typeKeys(*form, QStringLiteral("5/4/2003"));
             return form;
         },
         R"(SELECT "Dedication Date" FROM "ChildRegistry" WHERE "Indiv ID Num" = 3)", "2003-05-04"},
        {"Worship", "Save the changes to this worship event?",
         [](T& t) -> std::unique_ptr<QDialog> {
             const qint32 event = t.insert("WorshipEvents", "Event ID Num",
                                           {{"Event Name", "Morning Worship"}, {"Event Date", QDate(2009, 3, 15)},
                                            {"Event Start Time", "10:30:00"}});
             t.insert("WorshipEventElements", "Element ID Num",
                      {{"Event ID Num", event}, {"Element Order", 1}, {"Element Participant Type", "Congregation"},
                       {"Element Participant Name", "Congregation"}, {"Element", "Hymn"}, {"Element Time", 4}});
             auto form = std::make_unique<qel::modules::TWorshipEventsForm>(t.db);
             EXPECT_TRUE(qel::test::showActive(*form));
             form->WorshipNotebook->setCurrentIndex(qel::modules::TWorshipEventsForm::pgElements);
             form->TitleEdit->setFocus();
             qel::test::typeKeys(*form, QStringLiteral("Holy, Holy, Holy"));
             form->FirstElementStartTimeEdit->setFocus();
             form->FirstElementStartTimeEdit->selectAll();
             qel::test::typeKeys(*form, QStringLiteral("10:45 AM"));
             return form;
         },
         R"(SELECT "Event First Element Start Time" FROM "WorshipEvents" WHERE "Event ID Num" = (
                SELECT "Event ID Num" FROM "WorshipEventElements" WHERE "Element Title" = 'Holy, Holy, Holy'))",
         "10:45:00"},
    };
}

TEST_P(ClosingQuestionsTest, EscapeAsksWithCancelAsDefaultAndYesStoresEveryBoxAsShown)
{
    for (const ClosingCase& c : Cases()) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QDialog> form = c.openAndType(*this);
        ASSERT_FALSE(HasFailure());
        QWidget* const box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);

        prompts.thenAnswer(qel::ui::Answer::Cancel, QString::fromLatin1(c.question));
        qel::test::pressKey(*form, Qt::Key_Escape);
        ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Confirmation), 1) << qPrintable(prompts.lastText());
        EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible) << "Enter answers Cancel";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box) << "back in the box";

        prompts.thenAnswer(qel::ui::Answer::Yes, QString::fromLatin1(c.question));
        qel::test::pressKey(*form, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(stored(QString::fromLatin1(c.storedSql)).toString(), QLatin1String(c.stored));
        prompts.clear();
    }
}

// The close box clicked while another window is the active one: the box being edited is left all
// the same, and Yes stores what it shows.
TEST_P(ClosingQuestionsTest, TheCloseBoxFromBehindAnotherWindowStoresEveryBoxAsShown)
{
    for (const ClosingCase& c : Cases()) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QDialog> form = c.openAndType(*this);
        ASSERT_FALSE(HasFailure());
        QWidget other;
        ASSERT_TRUE(qel::test::showActive(other));
        prompts.thenAnswer(qel::ui::Answer::Yes, QString::fromLatin1(c.question));
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(stored(QString::fromLatin1(c.storedSql)).toString(), QLatin1String(c.stored));
        prompts.clear();
    }
}

// A reservation is stored only with its date: Yes on one without says so and keeps the window open
// on it.
TEST_P(ClosingQuestionsTest, AReservationWithoutADateIsRefusedWithAMessage)
{
    const std::unique_ptr<QDialog> form = Cases().front().openAndType(*this);
    auto& places = static_cast<qel::modules::TSchedulePlacesForm&>(*form);
    places.DateEdit->lineEdit()->clear();
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save this reservation?"));
    qel::test::pressKey(*form, Qt::Key_Escape);
    EXPECT_EQ(prompts.lastText(), NoReservationDateMessage);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), 0);
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Save this reservation?"));
    qel::test::pressKey(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

QEL_ON_EVERY_BACKEND(ClosingQuestionsTest);

} // namespace

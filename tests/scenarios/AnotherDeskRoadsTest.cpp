// Two workstations on one set: a value the other desk saved after a window showed the row is never
// written over by a change the window makes on what it showed, whichever of its own roads sets the
// field (its own boxes and lists, a pick window, a lookup, a "Set to..." command), on either engine.
// The change is refused with the boxes' message and the window shows what is stored.

#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/picklists/PickListText.h"
#include "members/MembersDataModule.h"
#include "members/records/TEnterModifyNamesForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "modules/school/TSchoolInfoForm.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"
#include "prospects/family/TInterestFileForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"
#include "support/AmericanLocale.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

using namespace qel::core;
using qel::widgets::RecordNavigator;

namespace {

// The window of a road, showing the row.
struct RoadWindow {
    // The change and shows functions capture the form by shared pointer or hold its widgets, so
    // the window must stay alive while they are called.
    std::shared_ptr<QWidget> window;
    std::function<void()> change;    // the road's change, saved as the window saves it
    std::function<QString()> shows;  // what the window shows of the field then
};

// Declared ahead because Road::open takes the fixture by reference before the class is defined.
class AnotherDeskRoadsTest;

// One path by which a window can set a stored field. The table, field and row locate the value,
// theirs is what the other desk writes, and the last three strings are the texts expected in the
// refusal.
struct Road {
    const char* name;
    const char* table;
    const char* field;
    // A plain SQL condition, pasted unquoted into the other desk's UPDATE and SELECT.
    const char* row;       // the condition of the row the window shows
    QVariant theirs;       // what the other desk stores there
    const char* caption;   // how the refusal names the field
    const char* storedNow; // and both values, as the window shows them
    const char* shownBefore;
    // Opens the window on the row; `otherDesk` saves the other desk's value, for a road that waits
    // on a window of its own meanwhile (a pick list).
    std::function<RoadWindow(AnotherDeskRoadsTest&, const std::function<void()>& otherDesk)> open;
    // This is true where open calls otherDesk itself from inside the pick list, so the test must
    // not save for the other desk before the change.
    bool otherDeskDuringTheRoad = false;
};

// The parameter pairs an index into Roads with a backend. The fixture is also the first desk's
// data module, so its db, set and person() are the window's own.
class AnotherDeskRoadsTest : public ::testing::TestWithParam<std::tuple<std::size_t, qel::test::Backend>>,
                             public MembersDataModule {
public:
    AnotherDeskRoadsTest() : MembersDataModule(std::get<1>(GetParam())) {}

    // Adds a row; returns its key.
    qint32 insert(const QString& table, const QString& key, const QVariantMap& fields)
    {
        // Returns the largest key in the table after the insert, which is taken as the key of the
        // new row.
        MembersDataModule::insert(table, fields);
        return stored(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table)).toInt();
    }

    // Three places, St. John's Hall holding a reservation next week from 7:00 to 9:30 PM.
    std::shared_ptr<qel::modules::TSchedulePlacesForm> placesWindow(int page)
    {
        // The hall's key is kept so the reservation can point to it. The reservation is a week
        // ahead of today, so it is in the future whenever the test runs.
        const qint32 hall = insert(QStringLiteral("PlacesInfo"), QStringLiteral("Places ID Num"),
                                   {{QStringLiteral("Place"), QStringLiteral("St. John's Hall")}, {QStringLiteral("Capacity"), 120},
                                    {QStringLiteral("Attendant Required"), 0}, {QStringLiteral("Member Use"), 1}});
        for (const char* place : {"Chapel", "Fellowship Room"})
            insert(QStringLiteral("PlacesInfo"), QStringLiteral("Places ID Num"),
                   {{QStringLiteral("Place"), QString::fromLatin1(place)}, {QStringLiteral("Capacity"), 40},
                    {QStringLiteral("Attendant Required"), 0}, {QStringLiteral("Member Use"), 1}});
        // This places the hall reservation in the evening, from 19:00 to 21:30.
        insert(QStringLiteral("PlacesReservations"), QStringLiteral("Places Res ID Num"),
               {{QStringLiteral("Place"), QStringLiteral("St. John's Hall")}, {QStringLiteral("Places ID Num"), hall},
                {QStringLiteral("Date"), QDate::currentDate().addDays(7).toString(Qt::ISODate)},
                {QStringLiteral("Group Name"), QStringLiteral("Quilters")}, {QStringLiteral("Start Time"), QStringLiteral("19:00:00")},
                {QStringLiteral("End Time"), QStringLiteral("21:30:00")}, {QStringLiteral("Attendant Required"), 0}});
        auto form = std::make_shared<qel::modules::TSchedulePlacesForm>(db);
        form->FormShow();
        // The page index chooses between the reservation tab and the places tab before the road
        // acts.
        form->PlacesPages->setCurrentIndex(page);
        return form;
    }

    // The prospect household Jones with Al, whose interest-file row holds no lists nor visits yet.
    std::shared_ptr<qel::prospects::TInterestFileForm> interestWindow(qel::prospects::InterestFileLinks own,
                                                                      qel::members::RecordsWindowLinks links = {})
    {
        // The prospect row holds only a gender, so the decisions, materials, lay contact and visit
        // fields start empty and the window shows "(empty)" for them.
        const qint32 jones = insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
                                    {{QStringLiteral("Family Name"), QStringLiteral("Jones, Al")},
                                     {QStringLiteral("Interest File Family"), 1}});
        const qint32 al = insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"),
                                 {{QStringLiteral("Family ID Num"), jones}, {QStringLiteral("Family Rank Order"), 1},
                                  {QStringLiteral("Last Name"), QStringLiteral("Jones")}, {QStringLiteral("First Name"), QStringLiteral("Al")},
                                  {QStringLiteral("Goes By"), QStringLiteral("Al")},
                                  {QStringLiteral("Membership Status"), QStringLiteral("Interest File Name")}});
        insert(QStringLiteral("InterestFile"), QStringLiteral("Interest ID Num"),
               {{QStringLiteral("Indiv ID Num"), al}, {QStringLiteral("Gender"), QStringLiteral("Male")}});
        // The pick-list editor is replaced by a no-op, so no other window can open during the
        // road.
        links.EditPickList = [](int) {};
        auto form = std::make_shared<qel::prospects::TInterestFileForm>(nullptr, links, own);
        form->FormActivate();
        return form;
    }

    qel::test::ScriptedPrompts prompts;
    qel::test::AmericanLocale american;

protected:
    void SetUp() override
    {
        // A backend with no configured server skips the test instead of failing it.
        if (!qel::test::isConfigured(std::get<1>(GetParam())))
            GTEST_SKIP() << qel::test::NoTestServer;
        ASSERT_NO_FATAL_FAILURE(openSet());
    }
    void TearDown() override
    {
        // closeSet runs only when dm is set. ResetProgramState always runs, so that Program()
        // changes such as the active module and pick lists never reach the next test.
        if (dm)
            closeSet();
        ResetProgramState();
    }
};

// Types `text` over what the box holds, as a secretary does after Tab.
void retype(QWidget* box, const QString& text)
{
    // Selecting all first makes the typed text replace what the box holds instead of being added
    // to it; a combo is typed into through its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->lineEdit()->selectAll();
    else
        static_cast<QLineEdit*>(box)->selectAll();
    qel::test::typeInto(box, text);
}

void pick(QComboBox* box, const QString& item)
{
    // QComboBox emits activated only on user interaction, so it is emitted by hand after
    // setCurrentIndex to run the window's pick handler.
    const int index = box->findText(item);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The box is a function from the form to the widget, so one helper serves both the amount edit and
// the year combo.
RoadWindow pledgeWindow(AnotherDeskRoadsTest& t, QWidget* (*box)(qel::contributions::TPledgesDefinitionForm&),
                        const QString& typed)
{
    // The accounts pick list is set before the form is built.
    Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
    t.goToPerson(1, 1);
    auto form = std::make_shared<qel::contributions::TPledgesDefinitionForm>();
    form->FormShow(); // on the 2009 pledge of 1,200.00 to the building fund
    return {form,
            [form, box, typed] {
                retype(box(*form), typed);
                // The change is saved through the navigator's Post button, the same way the user
                // saves it.
                form->PledgesNavigator->BtnClick(RecordNavigator::nbPost);
            },
            [form, box] {
                QWidget* shown = box(*form);
                auto* combo = qobject_cast<QComboBox*>(shown);
                // A combo shows its current text, and any other box is treated as a line edit.
                return combo ? combo->currentText() : static_cast<QLineEdit*>(shown)->text();
            }};
}

RoadWindow reservationTime(AnotherDeskRoadsTest& t, bool start, const QString& typed)
{
    auto form = t.placesWindow(qel::modules::TSchedulePlacesForm::pgReservation);
    // Start selects the start-time edit, and otherwise the end-time edit.
    QLineEdit* box = start ? form->StartTimeEdit : form->EndTimeEdit;
    return {form,
            [form, box, typed] {
                retype(box, typed);
                form->ResNav->BtnClick(RecordNavigator::nbPost);
            },
            [box] { return box->text(); }};
}

// In every road, theirs differs from both the shown value and the value the window sets, so the
// final check can tell the other desk's value from the window's. For example, for the amount the
// window showed $1,200.00 and types 2100, while the other desk stored 24000000, shown as
// $2,400.00.
const Road Roads[] = {
    {"Pledge Definition: amount", "ContribPledges", "Pledge Amount", "\"Indiv ID Num\" = 1", qlonglong(24000000),
     "Pledge Amount", "$2,400.00", "$1,200.00",
     [](AnotherDeskRoadsTest& t, const auto&) {
         return pledgeWindow(t, [](auto& form) -> QWidget* { return form.PledgeAmountEdit; }, QStringLiteral("2100"));
     }},
    {"Pledge Definition: year", "ContribPledges", "Pledge Year", "\"Indiv ID Num\" = 1", 2010, "Pledge Year", "2010", "2009",
     [](AnotherDeskRoadsTest& t, const auto&) {
         return pledgeWindow(t, [](auto& form) -> QWidget* { return form.PledgeYearCombo; }, QStringLiteral("2011"));
     }},
    {"Make reservations: start time", "PlacesReservations", "Start Time", "\"Group Name\" = 'Quilters'", "10:00:00",
     "Start time", "10:00 AM", "7:00 PM",
     [](AnotherDeskRoadsTest& t, const auto&) { return reservationTime(t, true, QStringLiteral("8:30 AM")); }},
    {"Make reservations: end time", "PlacesReservations", "End Time", "\"Group Name\" = 'Quilters'", "22:00:00",
     "End time", "10:00 PM", "9:30 PM",
     [](AnotherDeskRoadsTest& t, const auto&) { return reservationTime(t, false, QStringLiteral("11 PM")); }},
    {"Make reservations: place", "PlacesReservations", "Place", "\"Group Name\" = 'Quilters'", "Chapel", "Place",
     "Chapel", "St. John's Hall",
     [](AnotherDeskRoadsTest& t, const auto&) {
         auto form = t.placesWindow(qel::modules::TSchedulePlacesForm::pgReservation);
         return RoadWindow{form,
                           [form] {
                               pick(form->PlaceCombo, QStringLiteral("Fellowship Room"));
                               form->ResNav->BtnClick(RecordNavigator::nbPost);
                           },
                           [form] { return form->PlaceCombo->currentText(); }};
     }},
    {"Define places: Access", "PlacesInfo", "Attendant Required", "\"Place\" = 'Chapel'", 1, "Access",
     "Attendant Required", "Key checkout permitted",
     [](AnotherDeskRoadsTest& t, const auto&) {
         auto form = t.placesWindow(qel::modules::TSchedulePlacesForm::pgPlaces); // on the Chapel, first by name
         return RoadWindow{form,
                           [form] {
                               pick(form->AccessCombo, QStringLiteral("Attendant Required"));
                               form->PlacesNav->BtnClick(RecordNavigator::nbPost);
                           },
                           [form] { return form->AccessCombo->currentText(); }};
     }},
    {"Interest File: Decisions Made", "InterestFile", "Decisions", "1 = 1", "Authority of Scripture\r\nPrayer\r\n",
     "Decisions Made", "Authority of Scripture, Prayer", "(empty)",
     [](AnotherDeskRoadsTest& t, const std::function<void()>& otherDesk) {
         qel::prospects::InterestFileLinks own;
         // The other desk saves while the pick list is open, after the window has shown the row
         // and before it writes. The result is the memo's items with one item added.
         own.PickItems = [otherDesk](PickListId, const QString& memo) {
             otherDesk(); // while the pick list is up
             return MemoToLines(memo) << QStringLiteral("Holy Spirit");
         };
         auto form = t.interestWindow(own);
         return RoadWindow{form, [form] { form->SelectItems(PickListId::ifDecisions); },
                           [form] {
                               QStringList items;
                               for (int i = 0; i < form->DecisionsEdit->count(); ++i)
                                   items << form->DecisionsEdit->itemText(i);
                               return items.join(QStringLiteral(", "));
                           }};
     },
     true},
    {"Interest File: Materials Received", "InterestFile", "Materials", "1 = 1", "Bible\r\n", "Materials Received",
     "Bible", "(empty)",
     [](AnotherDeskRoadsTest& t, const std::function<void()>& otherDesk) {
         qel::prospects::InterestFileLinks own;
         own.PickItems = [otherDesk](PickListId, const QString& memo) {
             otherDesk();
             return MemoToLines(memo) << QStringLiteral("Worship Music");
         };
         auto form = t.interestWindow(own);
         return RoadWindow{form, [form] { form->SelectItems(PickListId::ifMaterials); },
                           [form] { return form->MaterialsEdit->currentText(); }};
     },
     true},
    {"Interest File: Lay Contact", "InterestFile", "Lay Contact", "1 = 1", "Ruth Miller", "Lay Contact", "Ruth Miller",
     "(empty)",
     [](AnotherDeskRoadsTest& t, const auto&) {
         qel::prospects::InterestFileLinks own;
         // The lookup returns a fixed person, so no lookup window opens.
         own.ChooseLayContact = [] { return qel::members::IndividualLookupResult{4, 2, 1}; }; // Sue Baker
         auto form = t.interestWindow(own);
         return RoadWindow{form,
                           [form] {
                               form->LayContactButtonClick();
                               form->DBNavigator2->BtnClick(RecordNavigator::nbPost);
                           },
                           [form] { return form->LayContactEdit->currentText(); }};
     }},
    {"Interest File: Visits", "InterestFile", "Last Visit Date", "1 = 1", "2026-03-01", "Last Visit", "3/1/2026",
     "(empty)",
     [](AnotherDeskRoadsTest& t, const auto&) {
         qel::members::RecordsWindowLinks links;
         // In place of the visits window, this inserts one visit for the module's current person
         // and returns true; the field that changes is the last visit date.
         links.Visitation = [&t] {
             t.insert(QStringLiteral("Visits"), QStringLiteral("Visit ID Num"),
                      {{QStringLiteral("Indiv ID Num"), t.person().value(QStringLiteral("Indiv ID Num"))},
                       {QStringLiteral("Visit Date"), QStringLiteral("2026-05-10")},
                       {QStringLiteral("Visit Type"), QStringLiteral("Home")}});
             return true;
         };
         auto form = t.interestWindow({}, links);
         return RoadWindow{form, [form] { form->VisitsButtonClick(); }, [form] { return form->LastVisitDateEdit->text(); }};
     }},
    {"Names and addresses: Swap addresses", "FamilyRecords", "resAddress1", "\"Family ID Num\" = 1", "14 Elm St",
     "Address", "14 Elm St", "12 Oak St",
     [](AnotherDeskRoadsTest&, const auto&) {
         // The active module is switched to the main window before the names window opens.
         Program().ActiveModule = amMainWindow;
         auto form = std::make_shared<qel::members::TEnterModifyNamesForm>(nullptr, qel::members::RecordsWindowLinks{});
         form->ActivateTables();
         form->FormActivate(); // on the Andersons
         // The address box is found by its object name.
         auto* address = form->findChild<QLineEdit*>(QStringLiteral("rAddress1Edit"));
         return RoadWindow{form, [form] { form->SwapButtonClick(); }, [address] { return address->text(); }};
     }},
    {"School information: Set to... graduation date", "ChildRegistry", "Graduation Date", "\"Indiv ID Num\" = 3",
     "2030-06-01", "Graduation Date", "6/1/2030", "6/1/2023",
     [](AnotherDeskRoadsTest& t, const auto&) {
         // The child's registry row is added first, with an earlier graduation date than the one
         // the other desk stores. The Set to... command then applies the date from GradDateEdit.
         t.insert(QStringLiteral("ChildRegistry"), QStringLiteral("Child Registry ID Num"),
                  {{QStringLiteral("Indiv ID Num"), 3}, {QStringLiteral("School Name"), QStringLiteral("Lincoln Elementary")},
                   {QStringLiteral("Level"), QStringLiteral("Elementary")}, {QStringLiteral("Graduation Date"), QStringLiteral("2023-06-01")}});
         auto form = std::make_shared<qel::modules::TSchoolInfoForm>(t.db);
         form->FormShow();
         form->Names->Search(QStringLiteral("Anderson")); // Tom, the minor child
         return RoadWindow{form,
                           [form] {
                               form->GradDateEdit->setDate(QDate(2031, 6, 1));
                               form->CallNameButtonClick();
                           },
                           [form] { return form->CurrentSchoolLabel->text().section(QStringLiteral("graduation "), 1); }};
     }},
};

TEST_P(AnotherDeskRoadsTest, AChangeOverAValueAnotherDeskSavedSinceTheWindowShowedItIsRefused)
{
    // The first parameter picks the road.
    const Road& road = Roads[std::get<0>(GetParam())];
    // A second connection to the same set plays the other desk. Its UPDATE goes straight to the
    // table and bypasses any window.
    qel::db::Connection otherDesk;
    set.open(otherDesk);
    const auto otherDeskSaves = [&] {
        otherDesk.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE %3")
                           .arg(QLatin1String(road.table), QLatin1String(road.field), QLatin1String(road.row)),
                       {road.theirs});
    };
    {
        // The window lives only in this block, so it is destroyed before the stored value is read
        // back below.
        const RoadWindow window = road.open(*this, otherDeskSaves);
        // An empty box, which the message calls "(empty)".
        const auto inTheBox = [](const char* words) { return words == QLatin1String("(empty)") ? QString() : QString::fromLatin1(words); };
        EXPECT_EQ(window.shows(), inTheBox(road.shownBefore)) << "what the window showed";
        // Roads that already saved for the other desk during the pick list skip this step.
        if (!road.otherDeskDuringTheRoad)
            otherDeskSaves();
        // The prompts are cleared so that only what the change itself shows is counted.
        prompts.clear();
        window.change();

        // Exactly one prompt is expected, the refusal; its text is printed if the count is wrong.
        ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
        const QString message = prompts.lastText();
        EXPECT_TRUE(message.startsWith(QStringLiteral("\"%1\" was changed and saved elsewhere").arg(QLatin1String(road.caption))))
            << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("Stored now: %1\rShown here before: %2")
                                         .arg(QLatin1String(road.storedNow), QLatin1String(road.shownBefore))))
            << qPrintable(message);
        // After the refusal, the window shows the value now stored, not the value it tried to
        // write.
        EXPECT_EQ(window.shows(), inTheBox(road.storedNow)) << "the window shows what is stored";
    }
    // Read back through the other desk's connection, the field still holds theirs, so the refused
    // change wrote nothing.
    EXPECT_EQ(otherDesk.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3")
                                   .arg(QLatin1String(road.field), QLatin1String(road.table), QLatin1String(road.row)))
                  .toString(),
              road.theirs.toString());
}

// A test name keeps only the letters and digits of the road's name plus the backend. For example,
// "Pledge Definition: amount" on SQLite becomes PledgeDefinitionamount_SQLite, and every backend
// other than SQLite gets the PostgreSQL suffix.
std::string roadName(const ::testing::TestParamInfo<std::tuple<std::size_t, qel::test::Backend>>& info)
{
    std::string name;
    for (const char c : std::string(Roads[std::get<0>(info.param)].name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name + (std::get<1>(info.param) == qel::test::Backend::SQLite ? "_SQLite" : "_PostgreSQL");
}

// Combine runs every road on every backend that allBackends lists.
INSTANTIATE_TEST_SUITE_P(Roads, AnotherDeskRoadsTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(Roads)),
                                            ::testing::ValuesIn(qel::test::allBackends())),
                         roadName);

} // namespace

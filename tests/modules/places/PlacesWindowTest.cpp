#include "PlacesSet.h"

#include "members/householdpages/RecordsWindowLinks.h"
#include "modules/places/TChurchInfoForm.h"
#include "modules/places/TSchedulePlacesForm.h"
#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HistoryComboBox.h"
#include "widgets/RecordNavigator.h"
#include "core/rules/RuleMessages.h"
#include "support/ActiveWindow.h"
#include "support/AmericanLocale.h"
#include "support/SaveQuestionCases.h"
#include "support/TwelveCharacterPhones.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

using namespace qel::core;
using namespace qel::modules;
using namespace qel::widgets;
using namespace qel::members;
using qel::modules::DateRange;

namespace {

class PlacesWindowTest : public PlacesSetTest {
protected:
    std::unique_ptr<TSchedulePlacesForm> window()
    {
        auto form = std::make_unique<TSchedulePlacesForm>(db);
        form->FindIndividual = [this]() { return chooseNext; };
        form->FormShow();
        return form;
    }

    // The window shown active on a new reservation, by "+": the place list drops down by itself.
    std::unique_ptr<TSchedulePlacesForm> windowOnANewReservation()
    {
        auto form = window();
        EXPECT_TRUE(qel::test::showActive(*form));
        form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
        form->ResNav->button(RecordNavigator::nbInsert)->click();
        qel::test::settleEvents();
        return form;
    }

    QStringList groupsShown(TSchedulePlacesForm& form)
    {
        QStringList groups;
        qel::db::Table& res = form.Reservations();
        for (res.first(); !res.eof(); res.next())
            groups << res.value("Group Name").toString();
        return groups;
    }

    QVariant reservationValue(qint32 id, const QString& field)
    {
        return stored(QStringLiteral("SELECT \"%1\" FROM \"PlacesReservations\" WHERE \"Places Res ID Num\" = ?").arg(field), {id});
    }

    std::optional<IndividualLookupResult> chooseNext;
};

TEST_P(PlacesWindowTest, ListFiltersTakeApostrophesAndRealDates)
{
    auto form = window();
    EXPECT_EQ(Program().ActiveModule, amPlacesList);
    EXPECT_EQ(groupsShown(*form), (QStringList{"Scouts", "Wedding", "Quilters"})); // date order
    form->ViewPlaceChosen(Hall);
    EXPECT_EQ(groupsShown(*form), (QStringList{"Scouts", "Quilters"}));
    form->ViewDateRange(DateRange::Current);
    EXPECT_EQ(groupsShown(*form), QStringList{"Quilters"});
    form->ViewDateRange(DateRange::Prior);
    EXPECT_EQ(groupsShown(*form), QStringList{"Scouts"});
    form->ViewAllReservations();
    EXPECT_EQ(groupsShown(*form).size(), 3);
    form->ViewDateRange(DateRange::Current);
    EXPECT_EQ(groupsShown(*form), (QStringList{"Wedding", "Quilters"}));
    form->ViewDateRange(DateRange::Both); // no place chosen: every reservation
    EXPECT_EQ(groupsShown(*form).size(), 3);
    EXPECT_TRUE(form->FormClose());
}

// Looking at reservations only sets up the controls: key dates, deposit and the refund tick stay
// as stored, whichever way the attendant requirement points.
TEST_P(PlacesWindowTest, ViewingAReservationChangesNothingStored)
{
    db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Date Key Picked Up\" = ?, \"Date Key Returned\" = ?, "
                           "\"Key Deposit\" = ?, \"Key Deposit Returned\" = 0"),
            {QStringLiteral("2026-01-02"), QStringLiteral("2026-01-05"), money(25)});
    auto form = window();
    form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
    EXPECT_EQ(Program().ActiveModule, amPlacesReserve);
    qel::db::Table& res = form->Reservations();
    for (res.first(); !res.eof(); res.next()) {
        const bool attendant = res.value("Attendant Required").toBool();
        EXPECT_EQ(form->KeyPickUpEdit->isEnabled(), !attendant);
        EXPECT_EQ(form->AttendantEdit->isEnabled(), attendant);
        EXPECT_EQ(form->AttendantRequiredLabel->text(), attendant ? "Required" : "Not required");
        EXPECT_FALSE(res.isEditing());
    }
    EXPECT_TRUE(form->FormClose());
    for (const qint32 id : {past, future, chapelFuture}) {
        EXPECT_EQ(reservationValue(id, QStringLiteral("Date Key Picked Up")).toString(), "2026-01-02");
        EXPECT_EQ(reservationValue(id, QStringLiteral("Date Key Returned")).toString(), "2026-01-05");
        EXPECT_EQ(reservationValue(id, QStringLiteral("Key Deposit")).toLongLong(), money(25));
        EXPECT_EQ(reservationValue(id, QStringLiteral("Key Deposit Returned")).toInt(), 0);
    }
}

TEST_P(PlacesWindowTest, ANewReservationTakesThePlaceTermsAndTimesAsTyped)
{
    auto form = window();
    form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
    qel::db::Table& res = form->Reservations();
    res.append();
    form->ChoosePlace(Hall);
    EXPECT_EQ(res.value("Capacity").toInt(), 120);
    EXPECT_EQ(res.value("Notes").toString(), "Leave the kitchen clean.");
    EXPECT_EQ(res.value("Overtime Charges").toString(), "$20 an hour");
    QStringList types;
    for (int i = 0; i < form->ResTypeCombo->count(); ++i)
        types << form->ResTypeCombo->itemText(i);
    EXPECT_EQ(types, (QStringList{"Church ministry/activity", "Church member", "Community"}));
    {
        const qel::test::AmericanLocale american;  // the rate shows in the workstation's currency form
        form->ResTypeCombo->setCurrentIndex(1);
        form->ReservationTypeChange();
        EXPECT_EQ(form->RentalRateEdit->text(), QStringLiteral("$40.00"));
    }
    EXPECT_EQ(form->RatePerEdit->text(), "hour");
    form->ResTypeCombo->setCurrentIndex(0);
    form->ReservationTypeChange();
    EXPECT_EQ(form->RentalRateEdit->text(), "N/A");

    EXPECT_TRUE(form->TimeTyped(QStringLiteral("Start Time"), QStringLiteral("730p")));
    EXPECT_TRUE(form->TimeTyped(QStringLiteral("End Time"), QStringLiteral("9:45 PM")));
    EXPECT_FALSE(form->TimeTyped(QStringLiteral("End Time"), QStringLiteral("25:00")));
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("'25:00' is not a valid time")));
    EXPECT_EQ(form->StartAndEndTimes(), "7:30 PM - 9:45 PM");
    res.setValue("Date", Today.addDays(30));

    // Two reservations of one place at one time are both kept.
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save this reservation?"));
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(count(QStringLiteral("PlacesReservations"), QStringLiteral("\"Place\" = ?"), {Hall}), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Start Time\" FROM \"PlacesReservations\" WHERE \"Date\" = ?"),
                     {Today.addDays(30).toString(Qt::ISODate)})
                  .toString(),
              "19:30:00");
}

// A new reservation by keyboard: the place list drops down, and once a place is chosen the list
// of reservation types drops down for the next choice.
TEST_P(PlacesWindowTest, ChoosingThePlaceDropsTheReservationTypesDown)
{
    auto form = windowOnANewReservation();
    ASSERT_TRUE(form->PlaceCombo->view()->isVisible());
    const int hall = form->PlaceCombo->findText(Hall);
    for (int i = 0; i <= hall; ++i)
        qel::test::pressKey(*form, Qt::Key_Down);
    qel::test::pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(form->Reservations().value("Place").toString(), Hall);
    EXPECT_EQ(form->focusWidget(), form->ResTypeCombo);
    EXPECT_TRUE(form->ResTypeCombo->view()->isVisible()) << "the types drop down";
    EXPECT_EQ(form->ResTypeCombo->count(), 3);
    qel::test::pressKey(*form, Qt::Key_Escape); // closes the list, not the window
    EXPECT_FALSE(form->ResTypeCombo->view()->isVisible());
    EXPECT_TRUE(form->isVisible());
    prompts.thenAnswer(qel::ui::Answer::No, QStringLiteral("Save this reservation?"));
    EXPECT_TRUE(form->FormClose());
}

// After "+" the place list drops down by itself. A click into the group box closes it and puts
// the caret there, so that what is typed next is the group. The desktop gives the press to the
// list alone, as an X11 desktop does: nothing passes it on to the box under it.
TEST_P(PlacesWindowTest, AClickBesideThePlaceListThatDroppedDownLandsInTheBoxClicked)
{
    auto form = windowOnANewReservation();
    QWidget* const list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "the place list dropped down";
    QLineEdit* const group = form->GroupCombo->lineEdit();
    const QPoint at = group->mapToGlobal(group->rect().center());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, list->mapFromGlobal(at), at, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : list, &click);
    }
    qel::test::settleEvents();
    EXPECT_FALSE(form->PlaceCombo->view()->isVisible());
    EXPECT_TRUE(form->GroupCombo->hasFocus());
    qel::test::typeKeys(*form, QStringLiteral("Elders"));
    EXPECT_EQ(form->GroupCombo->currentText(), QStringLiteral("Elders"));
    EXPECT_EQ(form->PlaceCombo->currentIndex(), -1) << "no place was chosen by the letters";
    EXPECT_TRUE(form->FormClose()) << "a reservation without a place is never kept";
}

// One Escape with no list down closes the window. A reservation typed and not saved is kept only
// when the user says so; Cancel leaves the window open with the reservation as typed.
TEST_P(PlacesWindowTest, EscapeAsksWhetherToSaveAReservationTypedAndNotSaved)
{
    using qel::ui::Answer;
    const int before = count(QStringLiteral("PlacesReservations"));
    for (const auto& c : qel::test::SaveQuestionCases) {
        auto form = window();
        ASSERT_TRUE(qel::test::showActive(*form));
        form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
        form->ResNav->button(RecordNavigator::nbInsert)->click();
        qel::test::settleEvents();
        for (int i = 0; i <= form->PlaceCombo->findText(Hall); ++i)
            qel::test::pressKey(*form, Qt::Key_Down);
        qel::test::pressKey(*form, Qt::Key_Return);
        qel::test::pressKey(*form, Qt::Key_Escape); // the reservation types' list
        ASSERT_TRUE(form->isVisible());
        form->GroupCombo->setFocus();
        qel::test::typeKeys(*form, QStringLiteral("Youth Group"));
        qel::test::pressKey(*form, Qt::Key_Tab);
        form->Reservations().setValue("Date", Today.addDays(20));

        prompts.thenAnswer(c.answer, QStringLiteral("Save this reservation?"));
        qel::test::pressKey(*form, Qt::Key_Escape);
        EXPECT_EQ(form->isVisible(), c.stillOpen);
        EXPECT_EQ(count(QStringLiteral("PlacesReservations"), QStringLiteral("\"Group Name\" = ?"), {"Youth Group"}), c.saved);
        if (c.stillOpen) {
            EXPECT_EQ(form->Reservations().value("Group Name").toString(), "Youth Group");
            prompts.thenAnswer(Answer::No, QStringLiteral("Save this reservation?"));
            EXPECT_TRUE(form->FormClose());
        }
    }
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), before + 1);
}

// Closing gives up a reservation without a place, and keeps one with a place and a date when the
// user says so.
TEST_P(PlacesWindowTest, CloseRule)
{
    {
        auto form = window();
        form->Reservations().append();
        form->Reservations().setValue("Group Name", QStringLiteral("No place yet"));
        EXPECT_TRUE(form->FormClose());
    }
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), 3);
    auto form = window();
    form->Reservations().append();
    form->ChoosePlace(QStringLiteral("Chapel"));
    EXPECT_EQ(form->ResTypeCombo->count(), 1);
    EXPECT_EQ(form->ResTypeCombo->itemText(0), "Church office approved only");
    EXPECT_TRUE(form->AttendantEdit->isEnabled());
    form->Reservations().setValue("Date", Today.addDays(7));
    prompts.thenAnswer(qel::ui::Answer::Yes, QStringLiteral("Save this reservation?"));
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), 4);
    EXPECT_EQ(Program().ActiveModule, amPlacesList);
}

// "+" on "Define places" puts the focus in the place's name: what is typed there is the new place,
// and it is stored.
TEST_P(PlacesWindowTest, ANewPlaceIsTypedRightAfterThePlusAndStored)
{
    auto form = window();
    ASSERT_TRUE(qel::test::showActive(*form));
    form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgPlaces);
    QTest::mouseClick(form->PlacesNav->button(RecordNavigator::nbInsert), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form->PlaceEdit);
    qel::test::typeKeys(*form, QStringLiteral("Fellowship Hall"));
    qel::test::pressKey(*form, Qt::Key_Tab);
    qel::test::typeKeys(*form, QStringLiteral("120"));
    QTest::mouseClick(form->PlacesNav->button(RecordNavigator::nbPost), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Capacity\" FROM \"PlacesInfo\" WHERE \"Place\" = ?"), {"Fellowship Hall"}).toInt(),
              120);
    EXPECT_TRUE(form->FormClose());
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

// A reservation is saved only with its place: saving one without says so and keeps it on screen.
TEST_P(PlacesWindowTest, AReservationWithoutAPlaceIsRefusedWithAMessage)
{
    const int before = count(QStringLiteral("PlacesReservations"));
    auto form = window();
    form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
    form->ResNav->BtnClick(RecordNavigator::nbInsert);
    qel::db::Table& res = form->Reservations();
    res.setValue("Group Name", QStringLiteral("Quilters"));
    res.setValue("Date", Today.addDays(10));
    form->ResNav->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(prompts.lastText(), NoPlaceMessage);
    EXPECT_EQ(res.state(), qel::db::DatasetState::Insert);
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), before);
    // The contact taken before the place waits for it, without a message.
    const int shown = int(prompts.shown().size());
    chooseNext = IndividualLookupResult{1, 1, 1};
    form->ContactLookup();
    EXPECT_EQ(int(prompts.shown().size()), shown) << qPrintable(prompts.lastText());
    form->ChoosePlace(QStringLiteral("Chapel"));
    form->ResNav->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(count(QStringLiteral("PlacesReservations")), before + 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Contact Name\" FROM \"PlacesReservations\" WHERE \"Group Name\" = ? AND \"Place\" = ?"),
                     {"Quilters", "Chapel"})
                  .toString(),
              QStringLiteral("Bob Anderson"));
    EXPECT_TRUE(form->FormClose());
}

TEST_P(PlacesWindowTest, ContactAndAttendantComeFromTheLookup)
{
    db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resAddress2\" = 'PO Box 9' WHERE \"Family ID Num\" = 1"));
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"EMail Address\" = 'bob@example.org' WHERE \"Indiv ID Num\" = 1"));
    auto form = window();
    form->PlacesPages->setCurrentIndex(TSchedulePlacesForm::pgReservation);
    ASSERT_TRUE(form->Reservations().locate({QStringLiteral("Places Res ID Num")}, {future}));
    chooseNext = IndividualLookupResult{1, 1, 1};
    form->ContactLookup();
    chooseNext = IndividualLookupResult{4, 2, 1};
    form->ChangeAttendantRequirement();
    form->AttendantLookup();
    chooseNext.reset();
    form->ContactLookup(); // cancelled: nothing changes
    EXPECT_TRUE(form->FormClose());
    EXPECT_EQ(reservationValue(future, QStringLiteral("Contact Name")).toString(), "Bob Anderson");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Contact Address")).toString(), "PO Box 9");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Contact City")).toString(), "Springfield");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Contact Phone")).toString(), "217-555-0101");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Contact E-Mail")).toString(), "bob@example.org");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Attendant Required")).toInt(), 1);
    EXPECT_EQ(reservationValue(future, QStringLiteral("Attendant")).toString(), "Sue Baker");
    EXPECT_EQ(reservationValue(future, QStringLiteral("Attendant Phone")).toString(), "217-555-0102");
}

TEST_P(PlacesWindowTest, ChurchInformationRoundTrip)
{
    tChurchInfo info;
    {
        TChurchInfoForm form(info);
        form.NameEdit->setText(QStringLiteral("St. John's Church"));
        form.CityEdit->setText(QStringLiteral("Springfield"));
        form.StateEdit->setText(QStringLiteral("il"));
        form.ZipEdit->setText(QStringLiteral("62701-ab12"));
        form.EMailEdit->setText(QStringLiteral("office@stjohns.example"));
        ASSERT_TRUE(form.SaveButtonClick());
    }
    tChurchInfo read;
    ASSERT_TRUE(read.LoadChurchInfo(Program().SystemDir).ok);
    EXPECT_EQ(read.ChurchName(), "St. John's Church");
    EXPECT_EQ(read.ChurchState(), "IL");
    EXPECT_EQ(read.ChurchZip(), "62701-AB12");
    EXPECT_EQ(read.ChurchEMail(), "office@stjohns.example");
    TChurchInfoForm again(read);
    EXPECT_EQ(again.NameEdit->text(), "St. John's Church");
    EXPECT_EQ(again.NameEdit->maxLength(), 40);
    EXPECT_EQ(again.StateEdit->maxLength(), 4);
}

// The church's phone and fax hold 12 characters: a number written any usual way is taken when its
// stored form fits, and saved in that form in the record's own bytes; what can never fit is refused
// aloud at the key, and a number left unfinished at Save.
TEST_P(PlacesWindowTest, ChurchPhonesTakeAnyFormWhoseStoredFormFits)
{
    for (const auto& [typed, stored] : qel::test::TwelveCharacterPhonesThatFit) {
        SCOPED_TRACE(typed);
        tChurchInfo info;
        TChurchInfoForm form(info);
        for (QLineEdit* box : {form.PhoneEdit, form.FaxEdit}) {
            box->clear();
            qel::test::typeInto(box, QString::fromLatin1(typed));
        }
        ASSERT_TRUE(form.SaveButtonClick());
        tChurchInfo read;
        ASSERT_TRUE(read.LoadChurchInfo(Program().SystemDir).ok);
        EXPECT_EQ(read.ChurchPhone(), stored);
        EXPECT_EQ(read.ChurchFax(), stored);
        EXPECT_EQ(read.record().size(), tChurchInfo::RecordSize);
        EXPECT_EQ(read.record().bytes().mid(119, 13), char(qstrlen(stored)) + QByteArray(stored).leftJustified(12, '\0'));
    }
    EXPECT_EQ(prompts.shown().size(), 0U);

    // Never to fit in 12: the first key past what can be stored is refused and said, what came
    // before it stays in the box, and the refusal says what that is stored as.
    for (const auto& [typed, kept, keptStored] : qel::test::TwelveCharacterPhonesThatOverrun) {
        SCOPED_TRACE(typed);
        prompts.clear();
        tChurchInfo info;
        TChurchInfoForm form(info);
        form.PhoneEdit->clear();
        QTest::keyClicks(form.PhoneEdit, QString::fromLatin1(typed));
        EXPECT_EQ(form.PhoneEdit->text(), kept);
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().front().text,
                  QStringLiteral("'%1' does not fit in the phone box: it holds at most 12 characters.\r"
                                 "The box keeps '%2', and that is what is stored unless you mend it.")
                      .arg(QString::fromLatin1(typed).left(qstrlen(kept) + 1), QLatin1String(keptStored)));
    }

    // Unfinished, and Save clicked from the box: refused, and nothing is saved.
    prompts.clear();
    tChurchInfo info;
    TChurchInfoForm form(info);
    form.NameEdit->setText(QStringLiteral("Grace Chapel"));
    form.PhoneEdit->clear();
    QTest::keyClicks(form.PhoneEdit, "(217) 555-123");
    prompts.clear();
    EXPECT_FALSE(form.SaveButtonClick());
    ASSERT_EQ(prompts.shown().size(), 1U);
    EXPECT_EQ(prompts.lastText(), "'(217) 555-123' does not fit in the phone box: it holds at most 12 characters.");
    tChurchInfo before;
    ASSERT_TRUE(before.LoadChurchInfo(Program().SystemDir).ok);
    EXPECT_EQ(before.ChurchName(), "");
    // Finished there and saved without leaving the box: the stored form goes in.
    QTest::keyClicks(form.PhoneEdit, "4");
    ASSERT_TRUE(form.SaveButtonClick());
    tChurchInfo read;
    ASSERT_TRUE(read.LoadChurchInfo(Program().SystemDir).ok);
    EXPECT_EQ(read.ChurchPhone(), "217-555-1234");
}

QEL_ON_EVERY_BACKEND(PlacesWindowTest);

} // namespace

// Pledges: the payment per interval, the period and progress of a pledge year, the sum given to a
// pledge's account, and the pledge window over the data module's pledges.

#include "contributions/giving/SuggestedPayment.h"
#include "contributions/pledges/PledgeProgress.h"
#include "contributions/pledges/TPledgesDefinitionForm.h"
#include "contributions/state/ContributionsState.h"
#include "core/ProgramState.h"
#include "GiftRows.h"
#include "members/MembersDataModule.h"
#include "widgets/RecordNavigator.h"
#include "support/ActiveWindow.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;
using namespace qel::widgets;
using qel::db::Currency;
using qel::test::ScriptedPrompts;

namespace {

const QLocale American(QLocale::English, QLocale::UnitedStates);

// The year typed into the box as a user types it.
void typeYear(TPledgesDefinitionForm& form, const QString& text)
{
    QLineEdit* edit = form.PledgeYearCombo->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(CalculateSuggestedPayment, ThePledgeSpreadOverItsIntervals)
{
    const struct {
        const char* interval;
        const char* amount;
        std::optional<qint64> perPeriod; // ten-thousandths
        QString text;
    } cases[] = {
        {"Weekly", "5200.00", 1000000, QStringLiteral("$100.00")},
        {"Bi-weekly", "5200.00", 2000000, QStringLiteral("$200.00")},
        {"Monthly", "1000.00", 833333, QStringLiteral("$83.33")},
        {"Monthly", "1200", 1000000, QStringLiteral("$100.00")},
        {"Bi-monthly", "600", 1000000, QStringLiteral("$100.00")},
        {"Annual", "250.00", 2500000, QStringLiteral("$250.00")},
        // 1,000,010 / 4 = 250,002.5 and 1,000,030 / 4 = 250,007.5: halves go to the even neighbour.
        {"Quarterly", "100.0010", 250002, QStringLiteral("$25.00")},
        {"Quarterly", "100.0030", 250008, QStringLiteral("$25.00")},
        {"Bi-annual", "0.0005", 2, QStringLiteral("$0.00")},
        {"", "1200.00", std::nullopt, NotEnoughInformationText},
        {"Weekly", "0", std::nullopt, NotEnoughInformationText},
        {"Unspecified", "0", std::nullopt, NotEnoughInformationText},
        {"Unspecified", "1200.00", std::nullopt, UnableToCalculateText},
        {"Fortnightly", "1200.00", std::nullopt, UnableToCalculateText},
        {"weekly", "1200.00", std::nullopt, UnableToCalculateText},
    };
    for (const auto& c : cases) {
        const tSuggestedPayment payment =
            CalculateSuggestedPayment(QString::fromLatin1(c.interval), money(c.amount), American);
        EXPECT_EQ(payment.PerPeriod ? std::optional<qint64>(payment.PerPeriod->raw()) : std::nullopt, c.perPeriod)
            << c.interval << " " << c.amount;
        EXPECT_EQ(payment.Text, c.text) << c.interval << " " << c.amount;
    }
    EXPECT_EQ(CalculateSuggestedPayment(QStringLiteral("Weekly"), money("5200"), QLocale(QLocale::German, QLocale::Germany)).Text,
              QStringLiteral("100,00\u00A0\u20AC"));
}

TEST(PledgeProgress, ThePeriodAndTheFiguresOfAPledgeYear)
{
    const QDateTime now(QDate(2026, 5, 15), QTime(9, 0));
    const struct {
        std::optional<int> year;
        QDate from, to;
        bool current;
    } periods[] = {
        {2026, QDate(2026, 1, 1), QDate(2026, 5, 15), true},
        {2025, QDate(2025, 1, 1), QDate(2025, 12, 31), false},
        {2027, QDate(2027, 1, 1), QDate(2027, 12, 31), false},
        {0, QDate(2026, 5, 15), QDate(2026, 5, 15), true},
        {-4, QDate(2026, 5, 15), QDate(2026, 5, 15), true},
        {10000, QDate(2026, 5, 15), QDate(2026, 5, 15), true},
        {std::nullopt, QDate(2026, 5, 15), QDate(2026, 5, 15), true},
    };
    for (const auto& p : periods) {
        const tPledgePeriod period = PledgePeriod(p.year, now);
        EXPECT_EQ(period.From, p.from) << p.year.value_or(-1);
        EXPECT_EQ(period.To, p.to) << p.year.value_or(-1);
        EXPECT_EQ(period.CurrentYear, p.current) << p.year.value_or(-1);
    }

    // This year: four months finished of a monthly 100.00, so 400.00 expected by 15 May.
    const tPledgeValues monthly{2026, QStringLiteral("Building Fund"), money("1200"), QStringLiteral("Monthly")};
    tPledgeProgress progress =
        UpdateProgress(monthly, money("100"), money("250"), PledgePeriod(monthly.Year, now), now);
    EXPECT_EQ(progress.Given, money("250"));
    EXPECT_EQ(progress.Balance, money("950"));
    EXPECT_EQ(progress.SuggestedYTD, money("400"));
    EXPECT_EQ(progress.Ahead, money("-150"));
    EXPECT_EQ(progress.Ahead.toCurrencyText(American), QStringLiteral("($150.00)"));
    // Last year is measured against the whole pledge.
    const tPledgeValues lastYear{2025, QStringLiteral("Building Fund"), money("1200"), QStringLiteral("Monthly")};
    progress = UpdateProgress(lastYear, money("100"), money("1300"), PledgePeriod(lastYear.Year, now), now);
    EXPECT_EQ(progress.SuggestedYTD, money("1200"));
    EXPECT_EQ(progress.Ahead, money("100"));
    EXPECT_EQ(progress.Balance, money("-100"));
    // Year 0 counts as this year: the suggested payments so far.
    const tPledgeValues noYear{0, QStringLiteral("Tithe"), money("520"), QStringLiteral("Quarterly")};
    progress = UpdateProgress(noYear, money("130"), Currency(), PledgePeriod(noYear.Year, now), now);
    EXPECT_EQ(progress.SuggestedYTD, money("130"));
    EXPECT_EQ(progress.Ahead, money("-130"));
}

class PledgesTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        QLocale::setDefault(American);
        Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund"), QStringLiteral("Mom's Fund")};
    }
    void TearDown() override
    {
        Contributions().PledgesDefinitionForm = nullptr;
        QLocale::setDefault(QLocale::c());
        MembersDataModuleTest::TearDown();
    }

    // The pledge window as contribution entry opens it on person `indivId` of household
    // `familyId`: the data module's rules reach it while it lives; shown or only set up.
    void openPledges(TPledgesDefinitionForm& form, qint32 familyId, qint32 indivId, bool shown = false)
    {
        goToPerson(familyId, indivId);
        Contributions().PledgesDefinitionForm = &form;
        if (!shown) {
            form.FormShow();
            return;
        }
        ASSERT_TRUE(qel::test::showActive(form));
    }

};

TEST_P(PledgesTest, GivenIsTheGiversSplitsToTheAccountWithinThePeriod)
{
    const int year = QDate::currentDate().year();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate jan2(year, 1, 2);
    addGift(db, 1, jan2, {{"Building Fund", "100.00"}, {"Tithe", "50.00"}, {"Mom's Fund", "20.00"}});
    addGift(db, 1, jan2, {{"Building Fund", "15.50"}});
    addGift(db, 1, QDate(year - 1, 12, 31), {{"Building Fund", "30.00"}, {"Mom's Fund", "7.00"}});
    addGift(db, 1, QDate(year + 1, 1, 1), {{"Building Fund", "900.00"}});
    addGift(db, 2, jan2, {{"Building Fund", "999.00"}}); // the spouse's own gift

    const struct {
        const char* account;
        std::optional<int> pledgeYear;
        const char* given;
    } cases[] = {
        {"Building Fund", year, "115.50"},  {"Building Fund", year - 1, "30.00"}, {"Mom's Fund", year, "20.00"},
        {"Mom's Fund", year - 1, "7.00"},   {"Tithe", year - 1, "0"},             {"Missions", year, "0"},
        {"Building Fund", year + 1, "900.00"},
    };
    for (const QLocale& locale : {American, QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale); // the figures never depend on the workstation's date form
        for (const auto& c : cases)
            EXPECT_EQ(GivenToPledge(db, 1, QString::fromLatin1(c.account), PledgePeriod(c.pledgeYear, now)), money(c.given))
                << c.account << " " << c.pledgeYear.value_or(0) << " " << qPrintable(locale.name());
    }
}

TEST_P(PledgesTest, TheWindowShowsTheGiversPledgesAndTakesANewOne)
{
    const int year = QDate::currentDate().year();
    addGift(db, 1, QDate(year, 1, 2), {{"Building Fund", "40.00"}});
    TPledgesDefinitionForm form;
    openPledges(form, 1, 1);
    EXPECT_EQ(Program().ActiveModule, amPledges);
    ASSERT_TRUE(dm->tbConPledges->isOpen());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pledge Definition - Anderson, Bob")) << "whose pledges these are";

    // The 2009 pledge of 1,200.00 monthly to the building fund: 25.00 given that year.
    EXPECT_EQ(form.PledgeYearCombo->currentText(), QStringLiteral("2009"));
    EXPECT_EQ(form.PledgeAccountCombo->currentText(), QStringLiteral("Building Fund"));
    EXPECT_EQ(form.PledgeAmountEdit->text(), QStringLiteral("$1,200.00"));
    EXPECT_EQ(form.PaymentLabel->text(), QStringLiteral("$100.00"));
    EXPECT_EQ(Program().PledgePaymentPerPeriod, money("100"));
    EXPECT_EQ(form.aPledge->text(), QStringLiteral("$1,200.00"));
    EXPECT_EQ(form.aGiven->text(), QStringLiteral("$25.00"));
    EXPECT_EQ(form.DonatedYTDLabel->text(), QStringLiteral("$25.00"));
    EXPECT_EQ(form.aBalance->text(), QStringLiteral("$1,175.00"));
    EXPECT_EQ(form.SuggYTDLabel->text(), QStringLiteral("$1,200.00"));
    EXPECT_EQ(form.AheadLabel->text(), QStringLiteral("($1,175.00)"));

    // A new pledge: this year, nothing to calculate until amount and interval are there.
    form.PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
    EXPECT_EQ(form.PledgeYearCombo->currentText(), QString::number(year));
    EXPECT_EQ(form.PaymentLabel->text(), NotEnoughInformationText);
    EXPECT_EQ(Program().PledgePaymentPerPeriod, Currency());
    form.PledgeAccountCombo->setCurrentText(QStringLiteral("Building Fund"));
    form.PledgeAmountEdit->setText(QStringLiteral("1200"));
    form.PledgeAmountEdit->setModified(true);
    ASSERT_TRUE(form.PledgeAmountExit());
    EXPECT_EQ(form.PledgeAmountEdit->text(), QStringLiteral("$1,200.00"));
    form.PledgeIntervalCombo->setCurrentText(QStringLiteral("Monthly"));
    form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
    EXPECT_FALSE(dm->tbConPledges->isEditing());
    EXPECT_EQ(form.PaymentLabel->text(), QStringLiteral("$100.00"));
    EXPECT_EQ(form.aGiven->text(), QStringLiteral("$40.00"));
    EXPECT_EQ(form.aBalance->text(), QStringLiteral("$1,160.00"));
    // $100 a month for the months gone by this year, against the $40 given.
    const char* const suggested[] = {"$0.00",   "$100.00", "$200.00", "$300.00", "$400.00",   "$500.00",
                                     "$600.00", "$700.00", "$800.00", "$900.00", "$1,000.00", "$1,100.00"};
    const char* const ahead[] = {"$40.00",    "($60.00)",  "($160.00)", "($260.00)", "($360.00)", "($460.00)",
                                 "($560.00)", "($660.00)", "($760.00)", "($860.00)", "($960.00)", "($1,060.00)"};
    const int month = QDate::currentDate().month();
    EXPECT_EQ(form.SuggYTDLabel->text(), QString::fromLatin1(suggested[month - 1]));
    EXPECT_EQ(form.AheadLabel->text(), QString::fromLatin1(ahead[month - 1]));
    EXPECT_EQ(count(QStringLiteral("ContribPledges"),
                    QStringLiteral("\"Indiv ID Num\" = 1 AND \"Family ID Num\" = 1 AND \"Pledge Year\" = ? AND "
                                   "\"Pledge Amount\" = 12000000 AND \"Pledge Interval\" = 'Monthly'"),
                    {year}),
              1);

    // A new pledge given up and started again keeps the current year: the year shown for the
    // pledge in between is never taken into it.
    form.PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
    form.PledgesNavigator->BtnClick(RecordNavigator::nbCancel);
    form.PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
    EXPECT_EQ(form.PledgeYearCombo->currentText(), QString::number(year));
    form.PledgeAccountCombo->setCurrentText(QStringLiteral("Tithe"));
    form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Pledge Year\" = ? AND \"Pledge Account\" = 'Tithe'"),
                    {year}),
              1);

    // Moving back to the first pledge recalculates it.
    form.PledgesNavigator->BtnClick(RecordNavigator::nbFirst);
    EXPECT_EQ(form.aGiven->text(), QStringLiteral("$25.00"));
    EXPECT_TRUE(form.FormClose());
    EXPECT_FALSE(dm->tbConPledges->isOpen());
}

// The figures follow the pledge as it is typed, before it is saved, and go back with a cancel.
TEST_P(PledgesTest, TheFiguresFollowTheAmountAndIntervalTaken)
{
    TPledgesDefinitionForm form;
    openPledges(form, 1, 1);
    ASSERT_EQ(form.PledgeAmountEdit->text(), QStringLiteral("$1,200.00")); // 2009, monthly, 25.00 given
    const auto figures = [&] {
        return QStringList{form.PaymentLabel->text(), form.aPledge->text(), form.aBalance->text(),
                           form.SuggYTDLabel->text(), form.AheadLabel->text()};
    };
    form.PledgeAmountEdit->setText(QStringLiteral("2400"));
    form.PledgeAmountEdit->setModified(true);
    ASSERT_TRUE(form.PledgeAmountExit());
    EXPECT_EQ(figures(), (QStringList{"$200.00", "$2,400.00", "$2,375.00", "$2,400.00", "($2,375.00)"}));
    EXPECT_EQ(Program().PledgePaymentPerPeriod, money("200"));

    form.PledgeIntervalCombo->setCurrentText(QStringLiteral("Quarterly"));
    EXPECT_EQ(form.PaymentLabel->text(), QStringLiteral("$600.00"));

    form.PledgesNavigator->BtnClick(RecordNavigator::nbCancel);
    EXPECT_EQ(figures(), (QStringList{"$100.00", "$1,200.00", "$1,175.00", "$1,200.00", "($1,175.00)"}));
    EXPECT_TRUE(form.FormClose());
}

// A pledge another desk changed is shown as stored now wherever the window arrives on it, the
// figures following the stored amount and interval, and a change made from there is saved without a
// refusal.
TEST_P(PledgesTest, APledgeArrivedOnAfterAnotherDesksSaveShowsItAsStored)
{
    insert(QStringLiteral("ContribPledges"), {{QStringLiteral("Indiv ID Num"), 1},
                                              {QStringLiteral("Family ID Num"), 1},
                                              {QStringLiteral("Pledge Year"), 2010},
                                              {QStringLiteral("Pledge Account"), QStringLiteral("Tithe")},
                                              {QStringLiteral("Pledge Amount"), 5200000},
                                              {QStringLiteral("Pledge Interval"), QStringLiteral("Weekly")}});
    TPledgesDefinitionForm form;
    openPledges(form, 1, 1);
    ASSERT_EQ(form.PledgeYearCombo->currentText(), QStringLiteral("2009")); // 1,200.00 monthly, 25.00 given
    qel::db::Connection otherDesk;
    set.open(otherDesk);
    const auto figures = [&] {
        return QStringList{form.PledgeAmountEdit->text(), form.PledgeIntervalCombo->currentText(), form.PaymentLabel->text(),
                           form.aPledge->text(),          form.aBalance->text(),                   form.SuggYTDLabel->text(),
                           form.AheadLabel->text()};
    };

    const struct {
        const char* road;
        qint64 amount; // ten-thousandths
        const char* interval;
        std::function<void()> arrive;
        QStringList shown;
    } roads[] = {
        {"moved to the next pledge and back", 24000000, "Quarterly",
         [&] {
             form.PledgesNavigator->BtnClick(RecordNavigator::nbNext);
             ASSERT_EQ(form.PledgeYearCombo->currentText(), QStringLiteral("2010"));
             form.PledgesNavigator->BtnClick(RecordNavigator::nbPrior);
         },
         {"$2,400.00", "Quarterly", "$600.00", "$2,400.00", "$2,375.00", "$2,400.00", "($2,375.00)"}},
        {"the window opened again", 18000000, "Monthly",
         [&] {
             ASSERT_TRUE(form.FormClose());
             form.FormShow();
         },
         {"$1,800.00", "Monthly", "$150.00", "$1,800.00", "$1,775.00", "$1,800.00", "($1,775.00)"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        otherDesk.exec(QStringLiteral(R"(UPDATE "ContribPledges" SET "Pledge Amount" = ?, "Pledge Interval" = ?
                                         WHERE "Indiv ID Num" = 1 AND "Pledge Year" = 2009)"),
                       {road.amount, QString::fromLatin1(road.interval)});
        QCoreApplication::processEvents(); // the program waited for the clerk meanwhile
        road.arrive();
        ASSERT_EQ(form.PledgeYearCombo->currentText(), QStringLiteral("2009"));
        EXPECT_EQ(figures(), road.shown);

        // Saved from there: the other desk's interval is kept, the amount typed stored.
        form.PledgeAmountEdit->setText(QStringLiteral("3000"));
        form.PledgeAmountEdit->setModified(true);
        ASSERT_TRUE(form.PledgeAmountExit());
        form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
        EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 0) << prompts.lastText().toStdString();
        EXPECT_EQ(count(QStringLiteral("ContribPledges"),
                        QStringLiteral("\"Pledge Year\" = 2009 AND \"Pledge Amount\" = 30000000 AND \"Pledge Interval\" = ?"),
                        {QString::fromLatin1(road.interval)}),
                  1);
        prompts.clear();
    }
    EXPECT_TRUE(form.FormClose());
}

// The window holds the giver it was opened for: once another desk deleted them, the first pledge
// saved is refused by name and the window closes; nothing typed next is stored on a housemate,
// on whom the people table stands meanwhile.
TEST_P(PledgesTest, APledgeForAGiverDeletedElsewhereIsRefusedOnceAndStoredOnNoOne)
{
    TPledgesDefinitionForm form;
    openPledges(form, 1, 2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pledge Definition - Anderson, Mary"));
    const int pledgesBefore = count(QStringLiteral("ContribPledges"));
    set.execAtOtherDesk(QStringLiteral(R"(DELETE FROM "Individuals" WHERE "Indiv ID Num" = 2)"));
    const auto addPledge = [&] {
        if (!form.isEnabled())
            return; // closing: nothing takes the keys
        form.PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
        form.PledgeAccountCombo->setCurrentText(QStringLiteral("Tithe"));
        form.PledgeAmountEdit->setText(QStringLiteral("1200"));
        form.PledgeAmountEdit->setModified(true);
        form.PledgeAmountExit();
        form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
        QCoreApplication::processEvents();
    };
    addPledge();
    addPledge();

    ASSERT_EQ(prompts.shown().size(), 1u) << qPrintable(prompts.lastText());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Mary Anderson is no longer on file: deleted at another workstation"));
    EXPECT_EQ(prompts.shown().front().caption, form.windowTitle());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pledge Definition - Anderson, Mary"));
    EXPECT_TRUE(form.isHidden());
    EXPECT_FALSE(dm->tbConPledges->isOpen());
    EXPECT_EQ(count(QStringLiteral("ContribPledges")), pledgesBefore);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Pledge Account\" = 'Tithe'")), 0);
}

// "+" and a whole pledge typed at speed: every key lands in the box it was typed for, and the
// check mark stores each value in its own field. The same when "+" is clicked while the window is
// not yet active again (a message just closed), whose focus then comes back to the year box.
TEST_P(PledgesTest, APledgeTypedAtSpeedStoresEachValueInItsField)
{
    TPledgesDefinitionForm form;
    ASSERT_NO_FATAL_FAILURE(openPledges(form, 1, 1, true));
    for (const bool windowActive : {true, false}) {
        SCOPED_TRACE(windowActive ? "window active" : "window active again after the click");
        const int year = QDate::currentDate().year() + (windowActive ? 1 : 2);
        QWidget elsewhere;
        if (!windowActive) {
            ASSERT_TRUE(qel::test::showActive(elsewhere));
        }
        QTest::mouseClick(form.PledgesNavigator->button(RecordNavigator::nbInsert), Qt::LeftButton);
        if (!windowActive) {
            elsewhere.hide();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        QTest::qWait(15);
        qel::test::typeAtSpeed(form, QString::number(year) + QStringLiteral("\tBuilding Fund\t1200\tMonthly"));
        // A list left down over the navigator would take the click meant for its post button.
        EXPECT_FALSE(form.PledgeIntervalCombo->view()->isVisible());
        QTest::mouseClick(form.PledgesNavigator->button(RecordNavigator::nbPost), Qt::LeftButton);
        QTest::qWait(15);

        EXPECT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
        EXPECT_EQ(column(QStringLiteral(R"(SELECT "Pledge Account" || '/' || "Pledge Interval" FROM "ContribPledges"
                                           WHERE "Indiv ID Num" = 1 AND "Pledge Year" = ? AND "Pledge Amount" = 12000000)"),
                         {year}),
                  QStringList({"Building Fund/Monthly"}));
    }
    form.reject();
}

// "-" asks first, as a gift's delete does, naming the pledge as stored (not as typed, and not as
// shown before another desk's save); No stores nothing of what was typed and keeps the pledge.
TEST_P(PledgesTest, DeletingAPledgeAsksWithItsStoredValues)
{
    TPledgesDefinitionForm form;
    openPledges(form, 1, 1);
    ASSERT_EQ(form.PledgeAmountEdit->text(), QStringLiteral("$1,200.00"));
    set.execAtOtherDesk(QStringLiteral(R"(UPDATE "ContribPledges" SET "Pledge Amount" = 15000000 WHERE "Indiv ID Num" = 1)"));
    form.PledgeAmountEdit->setText(QStringLiteral("999"));
    form.PledgeAmountEdit->setModified(true);
    const QString question = QStringLiteral("You have requested to delete the following pledge:\r\rPledge Year : 2009\r"
                                            "Account : Building Fund\rAmount : $1,500.00\rInterval : Monthly\r\r"
                                            "Are you sure?");
    prompts.thenAnswer(qel::ui::Answer::No, question);
    form.PledgesNavigator->BtnClick(RecordNavigator::nbDelete);
    EXPECT_EQ(prompts.shown().back().caption, form.windowTitle());
    EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Indiv ID Num\" = 1 AND \"Pledge Amount\" = 15000000")),
              1);

    prompts.thenAnswer(qel::ui::Answer::Yes, question);
    form.PledgesNavigator->BtnClick(RecordNavigator::nbDelete);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Indiv ID Num\" = 1")), 0);
    EXPECT_TRUE(form.FormClose());
}

// An account or an interval must be one of its list: one in no list is refused aloud at the save,
// naming the list, and nothing is stored; one typed in other capitals or with blanks around it is
// stored as the list spells it; a stored pledge whose account has left the list keeps it through a
// change of its amount.
TEST_P(PledgesTest, AnAccountOrIntervalInNoListIsRefusedAtTheSave)
{
    insert(QStringLiteral("ContribPledges"), {{QStringLiteral("Indiv ID Num"), 1},
                                              {QStringLiteral("Family ID Num"), 1},
                                              {QStringLiteral("Pledge Year"), 2008},
                                              {QStringLiteral("Pledge Account"), QStringLiteral("Old Roof")},
                                              {QStringLiteral("Pledge Amount"), 5200000},
                                              {QStringLiteral("Pledge Interval"), QStringLiteral("Weekly")}});
    TPledgesDefinitionForm form;
    openPledges(form, 1, 1);
    const struct {
        const char* account;
        const char* interval;
        const char* refusal; // what the refusal says, or nothing when the pledge is stored
        const char* stored;  // account/interval as stored
    } cases[] = {
        {"Roof Fund", "Monthly", "\"Roof Fund\" is not in the accounts list", nullptr},
        {"Bulding Fund", "Monthly", "\"Bulding Fund\" is not in the accounts list", nullptr},
        {"", "Monthly", "A pledge needs its account.", nullptr},
        {"Tithe", "Yearly", "\"Yearly\" is not in the list of donation intervals", nullptr},
        {" building fund ", "monthly", nullptr, "Building Fund/Monthly"},
        {"MOM'S FUND", "Bi-weekly", nullptr, "Mom's Fund/Bi-weekly"},
    };
    int year = 2030;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + std::string(" / ") + c.interval);
        prompts.clear();
        const int before = count(QStringLiteral("ContribPledges"));
        form.PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
        typeYear(form, QString::number(++year));
        ASSERT_TRUE(form.PledgeYearExit());
        form.PledgeAccountCombo->setCurrentText(QString::fromLatin1(c.account));
        form.PledgeAmountEdit->setText(QStringLiteral("1200"));
        form.PledgeAmountEdit->setModified(true);
        ASSERT_TRUE(form.PledgeAmountExit());
        form.PledgeIntervalCombo->setCurrentText(QString::fromLatin1(c.interval));
        form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
        if (c.refusal) {
            ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
            EXPECT_TRUE(prompts.lastText().startsWith(QString::fromLatin1(c.refusal))) << qPrintable(prompts.lastText());
            EXPECT_TRUE(dm->tbConPledges->isEditing()) << "the pledge stays to be mended";
            EXPECT_EQ(count(QStringLiteral("ContribPledges")), before);
            form.PledgesNavigator->BtnClick(RecordNavigator::nbCancel);
            continue;
        }
        EXPECT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
        EXPECT_EQ(column(QStringLiteral(R"(SELECT "Pledge Account" || '/' || "Pledge Interval" FROM "ContribPledges"
                                           WHERE "Pledge Year" = ?)"),
                         {year}),
                  QStringList({QString::fromLatin1(c.stored)}));
    }
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Pledge Year\" > 2030 AND \"Pledge Account\" NOT IN "
                                                                     "('Building Fund', 'Mom''s Fund')")),
              0);

    // The pledge to an account the list no longer holds: its amount changes, its account stays.
    prompts.clear();
    form.PledgesNavigator->BtnClick(RecordNavigator::nbFirst);
    ASSERT_EQ(form.PledgeAccountCombo->currentText(), QStringLiteral("Old Roof"));
    form.PledgeAmountEdit->setText(QStringLiteral("60"));
    form.PledgeAmountEdit->setModified(true);
    ASSERT_TRUE(form.PledgeAmountExit());
    form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
    EXPECT_EQ(prompts.shown().size(), 0u) << qPrintable(prompts.lastText());
    EXPECT_EQ(count(QStringLiteral("ContribPledges"),
                    QStringLiteral("\"Pledge Account\" = 'Old Roof' AND \"Pledge Amount\" = 600000")),
              1);
    EXPECT_TRUE(form.FormClose());
}

TEST_P(PledgesTest, AYearThatIsNoWholeNumberIsRefusedAndNeverStoredAsZero)
{
    goToPerson(1, 1);
    TPledgesDefinitionForm form;
    form.FormShow();
    for (const char* typed : {"20x9", "", "2009.5"}) {
        typeYear(form, QString::fromLatin1(typed));
        EXPECT_FALSE(form.PledgeYearExit()) << typed;
        ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1) << typed;
        EXPECT_TRUE(prompts.shown().back().refusal) << "typing cannot answer it";
        prompts.clear();
        // Nothing moves or closes while the box holds the refused text.
        form.PledgesNavigator->BtnClick(RecordNavigator::nbPost);
        EXPECT_FALSE(form.FormClose()) << typed;
        prompts.clear();
    }
    typeYear(form, QStringLiteral("2010"));
    ASSERT_TRUE(form.PledgeYearExit());
    form.PledgeAmountEdit->setText(QStringLiteral("twelve"));
    form.PledgeAmountEdit->setModified(true);
    EXPECT_FALSE(form.PledgeAmountExit());
    ASSERT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.shown().back().refusal);
    form.PledgeAmountEdit->setText(QStringLiteral("1,500"));
    ASSERT_TRUE(form.PledgeAmountExit());

    // Closing asks; No leaves the stored pledge as it was.
    prompts.thenAnswer(qel::ui::Answer::No, TPledgesDefinitionForm::SaveQuestion);
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Pledge Year\" FROM \"ContribPledges\" WHERE \"Indiv ID Num\" = 1")).toInt(), 2009);
    EXPECT_EQ(count(QStringLiteral("ContribPledges"), QStringLiteral("\"Pledge Year\" = 0 OR \"Pledge Year\" IS NULL")), 0);

    // Yes saves it.
    TPledgesDefinitionForm again;
    again.FormShow();
    typeYear(again, QStringLiteral("2011"));
    prompts.thenAnswer(qel::ui::Answer::Yes, TPledgesDefinitionForm::SaveQuestion);
    EXPECT_TRUE(again.FormClose());
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Pledge Year\" FROM \"ContribPledges\" WHERE \"Indiv ID Num\" = 1")).toInt(), 2011);
}

QEL_ON_EVERY_BACKEND(PledgesTest);

// A giver's total and breakdown by account: the periods, the accounts list matched without regard
// to case, lines above zero only, and the splits to accounts off the list on a line of their own.

#include "contributions/breakdown/GiverBreakdown.h"
#include "contributions/breakdown/TContribShowBreakdownForm.h"
#include "GiftRows.h"
#include "members/MembersDataModule.h"
#include "support/SetUpBase.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::contributions;

class GiverBreakdownTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        // Runs the base fixture's set-up first, which gives the database and its sample people.
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // The American locale gives the "$" and "," in the amounts the window shows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The accounts list in this order sets the order of the lines on the list. Accounts off it
        // fall onto the one line that gathers them.
        Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund"), QStringLiteral("Missions")};
    }
    void TearDown() override
    {
        // Puts the C locale back so later tests do not inherit American formatting.
        QLocale::setDefault(QLocale::c());
        MembersDataModuleTest::TearDown();
    }


    // Writes each line as "Account=amount" so that a whole breakdown compares as one list.
    static QStringList linesOf(const QList<tAccountTotal>& lines)
    {
        QStringList texts;
        for (const tAccountTotal& line : lines)
            texts << line.Account + QLatin1Char('=') + line.Amount.toString();
        return texts;
    }
};

TEST_P(GiverBreakdownTest, OneSumPerAccountOfThePeriod)
{
    const QDate today(2026, 5, 15);
    addGift(db, 6, QDate(2026, 4, 10), {{"Tithe", "50.00"}, {"Missions", "10.00"}});
    addGift(db, 6, QDate(2026, 6, 10), {{"TITHE", "25.00"}});                  // next month, other capitals
    addGift(db, 6, QDate(2025, 12, 31), {{"Building Fund", "7.00"}});          // last day of last year
    addGift(db, 6, QDate(2026, 2, 1), {{"Coffee", "3.00"}, {"", "2.00"}});      // off the list, blank
    addGift(db, 6, QDate(2026, 3, 1), {{"building fund", "-4.00"}});           // a refund
    addGift(db, 6, QDate(2024, 1, 1), {{"Missions", "1.00"}});
    addGift(db, 5, QDate(2026, 4, 10), {{"Tithe", "500.00"}});                 // someone else

    const QStringList& accounts = Program().ContribAccountsPickList;
    // With today in May 2026, the current year holds Tithe 50 + 25 = 75 (the June gift included),
    // Missions 10, and Coffee 3 plus the blank 2 = 5 off the list. Building Fund's -4 is not above
    // zero, so it is dropped.
    EXPECT_EQ(linesOf(GiverBreakdown(db, 6, accounts, tBreakdownPeriod::CurrentYear, today)),
              QStringList({"Tithe=75.00", "Missions=10.00", NotOnAccountsListText + "=5.00"}));
    EXPECT_EQ(linesOf(GiverBreakdown(db, 6, accounts, tBreakdownPeriod::LastYear, today)),
              QStringList({"Building Fund=7.00"}));
    // Over all data, Building Fund nets 7 - 4 = 3 and Missions 10 + 1 = 11.
    EXPECT_EQ(linesOf(GiverBreakdown(db, 6, accounts, tBreakdownPeriod::AllData, today)),
              QStringList({"Tithe=75.00", "Building Fund=3.00", "Missions=11.00", NotOnAccountsListText + "=5.00"}));
    // A giver without gifts gives an empty breakdown.
    EXPECT_TRUE(GiverBreakdown(db, 3, accounts, tBreakdownPeriod::AllData, today).isEmpty());
}

TEST_P(GiverBreakdownTest, TheWindowShowsTheLinesLargestFirstAndTheirTotal)
{
    const int year = QDate::currentDate().year();
    addGift(db, 5, QDate(year, 1, 4), {{"Tithe", "50.00"}, {"Missions", "10.00"}});
    addGift(db, 5, QDate(year, 1, 11), {{"Tithe", "25.00"}});
    addGift(db, 5, QDate(year - 1, 12, 31), {{"Building Fund", "5.00"}});
    // The window opens on giver 5 with the current year chosen.
    TContribShowBreakdownForm form(5);
    form.FormShow();
    EXPECT_TRUE(form.CurrentYearButton->isChecked());
    const auto rows = [&] {
        QStringList texts;
        for (int row = 0; row < form.RepGrid->rowCount(); ++row)
            texts << form.RepGrid->item(row, 0)->text() + QLatin1Char(' ') + form.RepGrid->item(row, 1)->text();
        return texts;
    };
    EXPECT_EQ(rows(), QStringList({"Tithe $75.00", "Missions $10.00"}));
    EXPECT_EQ(form.RepGridFooter->text(), QStringLiteral("Total  $85.00"));
    // Choosing another period refreshes the grid and its footer with no further call.
    form.LastYearButton->setChecked(true);
    EXPECT_EQ(rows(), QStringList({"Building Fund $5.00"}));
    EXPECT_EQ(form.RepGridFooter->text(), QStringLiteral("Total  $5.00"));
    form.AllDataButton->setChecked(true);
    // The lines are ordered by amount, largest first, and not by the accounts list, so Building
    // Fund comes last.
    EXPECT_EQ(rows(), QStringList({"Tithe $75.00", "Missions $10.00", "Building Fund $5.00"}));
    EXPECT_EQ(form.RepGridFooter->text(), QStringLiteral("Total  $90.00"));
}

QEL_ON_EVERY_BACKEND(GiverBreakdownTest);

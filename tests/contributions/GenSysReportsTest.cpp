// The general system reports: the totals of the report period and the prior part of the year from
// one grouped sum per account spelling, accounts matched without regard to case, one message per
// unknown name and one for blank names; and the three printed forms with their headline, shading
// and continuation pages.

#include "contributions/reports/GenSysReport.h"
#include "contributions/reports/GenSysTotals.h"
#include "contributions/reports/TGenSysRepsForm.h"
#include "contributions/state/ContributionsState.h"
#include "contributions/state/GiverRecords.h"
#include "core/picklists/PickListNames.h"
#include "GiftRows.h"
#include "members/MembersDataModule.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/AmericanLocale.h"
#include "support/GoldenFile.h"

#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QLabel>
#include "platform/ui/InchEdit.h"
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace qel::contributions;

namespace {

QStringList amounts(const std::vector<qel::db::Currency>& values)
{
    QStringList texts;
    for (const qel::db::Currency& amount : values)
        texts << amount.toString();
    return texts;
}

} // namespace

class GenSysTotalsTest : public MembersDataModuleTest {};

TEST_P(GenSysTotalsTest, MarchSplitsIntoPriorAndReportPeriodByAccountWithoutRegardToCase)
{
    const QStringList accounts{QStringLiteral("Tithe"), QStringLiteral("Building Fund"), QStringLiteral("Missions"),
                               QStringLiteral("Youth")};
    addGift(db, 6, QDate(2026, 1, 1), {{"Tithe", "100.00"}, {"BUILDING FUND", "20.00"}});  // first day of the year
    addGift(db, 6, QDate(2026, 2, 28), {{"tithe", "50.00"}, {"Coffee", "1.00"}});          // day before the period
    addGift(db, 5, QDate(2026, 3, 1), {{"Tithe", "30.00"}, {"building fund", "5.00"}});    // first day of the period
    addGift(db, 5, QDate(2026, 3, 31), {{"Missions", "-8.00"}, {"COFFEE", "2.00"}, {"", "4.00"}});
    addGift(db, 5, QDate(2026, 3, 15), {{"coffee", "3.00"}, {"", "6.00"}, {"Flowers", "9.00"}});
    addGift(db, 6, QDate(2025, 12, 31), {{"Youth", "70.00"}, {"Old Fund", "1.00"}});       // last year: not read
    addGift(db, 6, QDate(2026, 4, 1), {{"Youth", "90.00"}});                                // after the period

    const tGenSysTotals totals
        = GatherGenSysTotals(db, accounts, QDate(2026, 1, 1), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The accounts off the list and the blank one on lines of their own, inside the totals.
    EXPECT_EQ(totals.Accounts, QStringList({"Tithe", "Building Fund", "Missions", "Youth", "COFFEE", "Flowers",
                                            "(blank account)"}));
    EXPECT_EQ(amounts(totals.PriorActivity), QStringList({"150.00", "20.00", "0.00", "0.00", "1.00", "0.00", "0.00"}));
    EXPECT_EQ(amounts(totals.ReportPeriod), QStringList({"30.00", "5.00", "-8.00", "0.00", "5.00", "9.00", "10.00"}));
    EXPECT_EQ(totals.PriorTotal.toString(), "171.00");
    EXPECT_EQ(totals.PeriodTotal.toString(), "51.00");

    // One message for the blank names, saying how many gifts hold them, and one per unknown name,
    // however many splits carry it.
    EXPECT_EQ(totals.BlankAccountGifts, 2);
    ASSERT_EQ(totals.UnknownAccounts.size(), 2);
    EXPECT_EQ(totals.UnknownAccounts.at(0).toCaseFolded(), "coffee");
    EXPECT_EQ(totals.UnknownAccounts.at(1), "Flowers");
    const QStringList messages = GenSysAccountMessages(totals);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages.at(0).startsWith("2 of your contributions contained a blank account name.\r\r"
                                          "Use the Scan for Blank Accounts item on the Contributions\r"
                                          "Utility menu to see where they are located."))
        << qPrintable(messages.at(0));
    EXPECT_TRUE(messages.at(2).startsWith("The following account name does not appear to be on\raccounts list:  Flowers\r\r"));
}

// The message on blank account names counts the gifts that hold them, however many of their
// splits are blank.
TEST_P(GenSysTotalsTest, TheBlankAccountMessageCountsTheGiftsWithBlankSplits)
{
    const auto message = [&] {
        return GenSysAccountMessages(GatherGenSysTotals(db, {QStringLiteral("Tithe")}, QDate(2026, 1, 1),
                                                        QDate(2026, 3, 1), QDate(2026, 3, 31)))
            .value(0)
            .section(QLatin1Char('\r'), 0, 0);
    };
    addGift(db, 6, QDate(2026, 3, 2), {{"", "1.00"}, {" ", "2.00"}, {"Tithe", "3.00"}});
    addGift(db, 5, QDate(2026, 2, 9), {}, "12.50");  // no splits: no blank account
    EXPECT_EQ(message(), QStringLiteral("One of your contributions contained a blank account name."));
    addGift(db, 5, QDate(2026, 1, 3), {{"", "4.00"}});
    EXPECT_EQ(message(), QStringLiteral("2 of your contributions contained a blank account name."));
}

// Dates that hold most of the gifts read them in stored order, dates that hold few along the date
// index: the totals are the same either way, the lines of gifts without splits included.
TEST_P(GenSysTotalsTest, TheTotalsAreTheSameWhetherTheDatesHoldMostOfTheGiftsOrFew)
{
    const QStringList accounts{QStringLiteral("Tithe"), QStringLiteral("Missions")};
    addGift(db, 6, QDate(2026, 1, 5), {{"Tithe", "100.00"}, {"", "3.00"}});
    addGift(db, 5, QDate(2026, 2, 9), {}, "12.50");  // no splits: its stored total
    addGift(db, 5, QDate(2026, 3, 2), {{"TITHE", "30.00"}, {"Flowers", "9.00"}});
    addGift(db, 6, QDate(2026, 3, 30), {{"Missions", "8.00"}}, "8.00");
    addGift(db, 6, QDate(2026, 3, 31), {}, "1.25");
    addGift(db, 6, QDate(2026, 4, 1), {{"Tithe", "90.00"}});  // after the period
    addGift(db, 6, QDate(2026, 4, 2), {{"Tithe", "80.00"}});
    addGift(db, 5, QDate(2025, 12, 31), {{"Tithe", "70.00"}});  // before the prior period
    const auto gather = [&] {
        return GatherGenSysTotals(db, accounts, QDate(2026, 1, 1), QDate(2026, 3, 1), QDate(2026, 3, 31));
    };
    const auto expectMarch = [&](const tGenSysTotals& totals, const char* dates) {
        SCOPED_TRACE(dates);
        EXPECT_EQ(totals.Accounts, QStringList({"Tithe", "Missions", "Flowers", "(blank account)", "(no account)"}));
        EXPECT_EQ(amounts(totals.PriorActivity), QStringList({"100.00", "0.00", "0.00", "3.00", "12.50"}));
        EXPECT_EQ(amounts(totals.ReportPeriod), QStringList({"30.00", "8.00", "9.00", "0.00", "1.25"}));
        EXPECT_EQ(totals.PriorTotal.toString(), "115.50");
        EXPECT_EQ(totals.PeriodTotal.toString(), "48.25");
    };
    expectMarch(gather(), "most of the gifts");
    for (int day = 0; day < 60; ++day)
        addGift(db, 5, QDate(2019, 1, 1).addDays(day * 3), {{"Tithe", "1.00"}});
    expectMarch(gather(), "few of the gifts");
}

// Over most of the gifts the splits are read apart from their gifts: gifts without a split beyond
// one batch of numbers still add their stored totals, and a split of no gift on file adds nothing.
TEST_P(GenSysTotalsTest, ManyGiftsWithoutSplitsAndASplitOfNoGiftCountAsTheEngineGroupsThem)
{
    addGift(db, 6, QDate(2026, 1, 5), {{"Tithe", "100.00"}});
    for (int gift = 0; gift < 300; ++gift)
        addGift(db, 5, QDate(2026, 3, 2), {}, "0.01");
    addGift(db, 6, QDate(2026, 3, 3), {{"Tithe", "30.00"}});
    db.exec(QStringLiteral("INSERT INTO \"ContribSplits\" (\"Con ID Num\", \"Account\", \"Amount\") VALUES (?, ?, ?)"),
            {999999, QStringLiteral("Tithe"), 500000});
    const tGenSysTotals totals
        = GatherGenSysTotals(db, {QStringLiteral("Tithe")}, QDate(2026, 1, 1), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(totals.Accounts, QStringList({"Tithe", "(no account)"}));
    EXPECT_EQ(amounts(totals.PriorActivity), QStringList({"100.00", "0.00"}));
    EXPECT_EQ(amounts(totals.ReportPeriod), QStringList({"30.00", "3.00"}));
}

TEST_P(GenSysTotalsTest, NoGiftsInTheRangeGiveZerosAndNoMessages)
{
    addGift(db, 6, QDate(2025, 6, 1), {{"Nowhere", "5.00"}, {"", "1.00"}});
    const tGenSysTotals totals = GatherGenSysTotals(db, {QStringLiteral("Tithe")}, QDate(2026, 1, 1),
                                                    QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(amounts(totals.PriorActivity), QStringList({"0.00"}));
    EXPECT_EQ(amounts(totals.ReportPeriod), QStringList({"0.00"}));
    EXPECT_TRUE(GenSysAccountMessages(totals).isEmpty());
}

TEST_P(GenSysTotalsTest, TheWindowStartsOnThisMonthAndGathersAgainOnlyWhenADateChanged)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    const qel::test::AmericanLocale locale;
    qel::core::Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Missions")};
    TGenSysRepsForm form(db);
    form.FormShow();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.FromEdit->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form.ToEdit->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(form.PriorStartEdit->date(), QDate(today.year(), 1, 1));
    EXPECT_EQ(form.ReportDateEdit->date(), today);
    EXPECT_EQ(form.AccountsCombo->currentText(), "Non-zero accounts");
    EXPECT_EQ(form.FormCombo->currentText(), "Year To Date General Summary");
    EXPECT_TRUE(form.Column->Printer->FontEdit->text().startsWith("Courier New, 12pt"));
    EXPECT_EQ(form.TopMarginEdit->value(), 0.5);
    EXPECT_EQ(form.BottomMarginEdit->value(), 0.75);
    EXPECT_EQ(form.FrequencyEdit->value(), 0);
    EXPECT_TRUE(form.Column->Destination->rbScreen->isChecked());
    EXPECT_FALSE(form.Column->Destination->rbDisk->isEnabled());
    EXPECT_EQ(Contributions().ReportAccountsList, &qel::core::ContribAccountsList);

    addGift(db, 6, QDate(2026, 2, 10), {{"Tithe", "40.00"}, {"Coffee", "1.00"}});
    addGift(db, 5, QDate(2026, 3, 10), {{"TITHE", "10.00"}, {"coffee", "2.00"}, {"Coffee", "3.00"}});
    form.PriorStartEdit->setDate(QDate(2026, 1, 1));
    form.FromEdit->setDate(QDate(2026, 3, 1));
    form.ToEdit->setDate(QDate(2026, 3, 20));
    QStringList previews;
    form.Column->PreviewHandler = [&previews](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
        previews << title + QStringLiteral(" ") + qel::report::dumpDocument(*document).section(QLatin1Char('\n'), -2);
    };
    form.BeginPrintingButtonClick();
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    ASSERT_TRUE(form.Column->LastRun.has_value());
    EXPECT_EQ(form.Column->Status.count->text(), "  Done.");
    EXPECT_EQ(form.Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
    EXPECT_EQ(form.Totals().PriorTotal.toString(), "41.00");
    EXPECT_EQ(form.Totals().PeriodTotal.toString(), "15.00");

    // Other choices reprint the totals held; the new gift is not read.
    addGift(db, 5, QDate(2026, 3, 20), {{"Missions", "7.00"}});
    form.HeadlineEdit->setText(QStringLiteral("March"));
    form.FormCombo->setCurrentIndex(1);
    form.BeginPrintingButtonClick();
    EXPECT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(form.Totals().PeriodTotal.toString(), "15.00");

    // A changed date gathers again.
    form.ToEdit->setDate(QDate(2026, 3, 31));
    form.BeginPrintingButtonClick();
    EXPECT_EQ(prompts.count(Kind::Information), 2);
    EXPECT_EQ(form.Totals().PeriodTotal.toString(), "22.00");
    ASSERT_EQ(previews.size(), 3);
    EXPECT_TRUE(previews.at(0).startsWith("General System Reports Preview"));
    EXPECT_TRUE(previews.at(2).contains("$22.00"));
}

// A prior part that starts inside the report period would leave the gifts between the two starts
// out of both columns: the window names both dates and gathers and prints nothing.
TEST_P(GenSysTotalsTest, APriorPeriodStartLaterThanTheReportPeriodsStartIsRefused)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    const qel::test::AmericanLocale locale;
    qel::core::Program().ContribAccountsPickList = {QStringLiteral("Tithe")};
    addGift(db, 6, QDate(2009, 6, 5), {{"Tithe", "40.00"}});
    TGenSysRepsForm form(db);
    form.FormShow();
    form.FromEdit->setDate(QDate(2009, 6, 1));
    form.ToEdit->setDate(QDate(2009, 6, 30));
    form.PriorStartEdit->setDate(QDate(2009, 6, 15));
    form.Column->PreviewHandler = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {
        ADD_FAILURE() << "printed";
    };
    form.BeginPrintingButtonClick();
    ASSERT_EQ(prompts.count(Kind::Warning), 1);
    const QString text = prompts.shown(Kind::Warning).front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("6/15/2009")) && text.contains(QStringLiteral("6/1/2009")))
        << qPrintable(text);
    EXPECT_FALSE(form.Column->LastRun.has_value());
    EXPECT_TRUE(form.Totals().PeriodTotal.isZero());

    // The same day is a prior part of no days: the run goes.
    form.PriorStartEdit->setDate(QDate(2009, 6, 1));
    form.Column->PreviewHandler = [](std::shared_ptr<const qel::report::ReportDocument>, const QString&) {};
    form.BeginPrintingButtonClick();
    EXPECT_EQ(prompts.count(Kind::Warning), 1);
    ASSERT_TRUE(form.Column->LastRun.has_value());
    EXPECT_EQ(form.Totals().PeriodTotal.toString(), "40.00");
}

QEL_ON_EVERY_BACKEND(GenSysTotalsTest);

namespace {

// Tithe in both periods, Missions only negative, Youth only prior, Flowers only this month, Music
// nothing.
tGenSysTotals smallTotals()
{
    tGenSysTotals totals;
    totals.Accounts = {QStringLiteral("Tithe"), QStringLiteral("Missions"), QStringLiteral("Youth"),
                       QStringLiteral("Flowers"), QStringLiteral("Music")};
    totals.PriorActivity = {money("1500.00"), money("-20.00"), money("40.00"), money("0.00"), money("0.00")};
    totals.ReportPeriod = {money("300.50"), money("-5.00"), money("0.00"), money("12.25"), money("0.00")};
    totals.PriorTotal = money("1520.00");
    totals.PeriodTotal = money("307.75");
    return totals;
}

QString dump(const tGenSysTotals& totals, const tGenSysPrint& print)
{
    qel::report::ReportCanvas canvas;
    DrawGenSysReport(canvas, totals, print);
    return qel::report::dumpDocument(canvas.document());
}

} // namespace

TEST(GenSysReportTest, EveryNthLineIsShadedFromTheFirst)
{
    QList<int> shaded;
    for (int line = 0; line < 9; ++line)
        if (GenSysLineShaded(line, 3))
            shaded << line + 1;
    EXPECT_EQ(shaded, QList<int>({1, 4, 7}));
    EXPECT_TRUE(GenSysLineShaded(0, 1) && GenSysLineShaded(1, 1));
    EXPECT_FALSE(GenSysLineShaded(0, 0));
}

TEST(GenSysReportTest, EachFormPrintsTheAccountsItsColumnsShowAsNonZero)
{
    const qel::test::AmericanLocale locale;
    const struct {
        tGenSysForm form;
        bool all;
        QStringList printed;
    } cases[] = {
        {tGenSysForm::YearToDateSummary, false, {"Tithe", "Youth", "Flowers"}},
        {tGenSysForm::ReportPeriodOnly, false, {"Tithe", "Flowers"}},
        {tGenSysForm::YearToDateOnly, false, {"Tithe", "Youth", "Flowers"}},
        {tGenSysForm::ReportPeriodOnly, true, {"Tithe", "Missions", "Youth", "Flowers", "Music"}},
    };
    for (const auto& c : cases) {
        tGenSysPrint print;
        print.Form = c.form;
        print.AllAccounts = c.all;
        const QString text = dump(smallTotals(), print);
        for (const QString& account : smallTotals().Accounts)
            EXPECT_EQ(text.contains(account), c.printed.contains(account))
                << int(c.form) << c.all << qPrintable(account);
        // The negative account still counts in the totals.
        EXPECT_TRUE(text.contains(c.form == tGenSysForm::ReportPeriodOnly ? "$307.75" : "$1,827.75"));
    }
}

TEST(GenSysReportTest, YearToDateSummaryWithHeadlineAndShading)
{
    const qel::test::AmericanLocale locale;
    tGenSysPrint print;
    print.Headline = QStringLiteral("March Account Summary");
    print.LineShading = 20;
    print.Frequency = 2;
    qel::test::expectGolden(QStringLiteral("contributions/golden/GenSysYearToDateSummary.txt"), dump(smallTotals(), print));
}

TEST(GenSysReportTest, ReportPeriodOnlyOfAllAccounts)
{
    const qel::test::AmericanLocale locale;
    tGenSysPrint print;
    print.Form = tGenSysForm::ReportPeriodOnly;
    print.AllAccounts = true;
    print.Headline = QStringLiteral("This Month");
    print.LineShading = 15;
    print.Frequency = 3;
    qel::test::expectGolden(QStringLiteral("contributions/golden/GenSysReportPeriodOnly.txt"), dump(smallTotals(), print));
}

TEST(GenSysReportTest, YearToDateOnlyOverTwoPagesWithoutHeadline)
{
    const qel::test::AmericanLocale locale;
    tGenSysTotals totals;
    for (int i = 1; i <= 70; ++i) {
        totals.Accounts << QStringLiteral("Account %1").arg(i, 2, 10, QLatin1Char('0'));
        totals.PriorActivity.push_back(money("10.00"));
        totals.ReportPeriod.push_back(money("1.00"));
    }
    totals.PriorTotal = money("700.00");
    totals.PeriodTotal = money("70.00");
    tGenSysPrint print;
    print.Form = tGenSysForm::YearToDateOnly;
    print.LineShading = 10;
    print.Frequency = 5;
    const QString text = dump(totals, print);
    EXPECT_TRUE(text.contains("Page 2"));
    qel::test::expectGolden(QStringLiteral("contributions/golden/GenSysYearToDateOnly.txt"), text);
}

// The giving breakdown: the gift lines of a period over the church's amount ranges (the first
// range by "FromVal" counts a line, the name lists show it under every range that holds it), the
// totals written once and kept by the run, the printouts and the two pie charts.

#include "contributions/breakdown/BreakdownCharts.h"
#include "contributions/breakdown/GivingBreakdownReports.h"
#include "contributions/breakdown/GivingRanges.h"
#include "contributions/breakdown/TBreakdownChartForm.h"
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "core/picklists/PickListNames.h"
#include "widgets/PrintColumn.h"
#include "core/schema/SchemaCatalogue.h"
#include "GiftRows.h"
#include "members/MembersDataModule.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/AmericanLocale.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"
#include "support/ActiveWindow.h"
#include "support/Typing.h"
#include "platform/ui/EditableGrid.h"

#include <QApplication>
#include <QPushButton>

#include <QChartView>
#include <QComboBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace qel::contributions;

using qel::db::Currency;

namespace {

// Shared heading for the printouts below. Its account is empty, for all accounts, and the period
// runs from 3/1/2026 to 3/31/2026. A one-account run copies it and sets Account.
const BreakdownHeading AllGiving{QString(), QStringLiteral("3/1/2026"), QStringLiteral("3/31/2026"),
                                 QStringLiteral("4/2/2026")};

// Writes each range as "Givers Given", in range order, so a single EXPECT_EQ checks every range's
// count and sum together. For example, one line of 25.00 reads "1 25.00".
QStringList totals(const std::vector<GivingRange>& ranges)
{
    QStringList texts;
    for (const GivingRange& range : ranges)
        texts << QStringLiteral("%1 %2").arg(range.Givers).arg(range.Given.toString());
    return texts;
}

// Every line has the first name Pat, so the name lists print "Last, Pat". The account defaults to
// Tithe and the amount is parsed by money().
GiftLine line(const char* last, const char* amount, const char* account = "Tithe")
{
    return {QStringLiteral("Pat"), QString::fromLatin1(last), QString::fromLatin1(account), money(amount)};
}

} // namespace

TEST(GivingBreakdown, TheFirstRangeByFromValCountsALineAndOthersNone)
{
    // Ranges 0.00-49.99 and 50.00-99.99: 25.00 and 50.00 each count once, 120.00 nowhere.
    std::vector<GivingRange> ranges{{1, money("0.00"), money("49.99"), 0, {}}, {2, money("50.00"), money("99.99"), 0, {}}};
    // 25.00 lies only in 0.00-49.99 and 50.00 only in 50.00-99.99, so each range ends at one line.
    // 120.00 lies above both ranges and is dropped from every total.
    GetNumericSummary(ranges, {line("A", "25.00"), line("B", "50.00"), line("C", "120.00")});
    EXPECT_EQ(totals(ranges), QStringList({"1 25.00", "1 50.00"}));

    // Overlapping: 75.00 counts in the first range only; a giver twice in a range counts twice.
    std::vector<GivingRange> overlapping{{1, money("0.00"), money("100.00"), 0, {}}, {2, money("50.00"), money("150.00"), 0, {}}};
    // 75.00 and 80.00 both lie in 0.00-100.00 and in 50.00-150.00, and the lower FromVal takes
    // them: 2 lines, 75.00 + 80.00 = 155.00. 120.00 lies only in the second range. Lines are
    // counted, not givers, so A counts twice.
    GetNumericSummary(overlapping, {line("A", "75.00"), line("A", "80.00"), line("B", "120.00")});
    EXPECT_EQ(totals(overlapping), QStringList({"2 155.00", "1 120.00"}));

    // 40,000 lines in one range: past the 16 bits the count once had.
    std::vector<GivingRange> one{{1, money("0.00"), money("10.00"), 0, {}}};
    // 40,000 lines of 1.00 give a count of 40000 and a sum of 40000.00.
    GetNumericSummary(one, std::vector<GiftLine>(40000, line("A", "1.00")));
    EXPECT_EQ(totals(one), QStringList({"40000 40000.00"}));
    // Chart amounts carry a dollar sign and thousands grouping. Whole amounts drop their zero
    // cents ("25.00" becomes "$25"), and other decimals are kept as given ("1234.5" becomes
    // "$1,234.5", "0.125" becomes "$0.125").
    EXPECT_EQ(ChartMoneyText(money("1234.5")), "$1,234.5");
    EXPECT_EQ(ChartMoneyText(money("25.00")), "$25");
    EXPECT_EQ(ChartMoneyText(money("0.125")), "$0.125");
}

TEST(GivingBreakdown, NameListsShowALineUnderEveryRangeThatHoldsIt)
{
    const qel::test::AmericanLocale locale;
    // The third range, 500.00-900.00, holds no line, so its name list has nothing to show.
    std::vector<GivingRange> ranges{{1, money("0.00"), money("100.00"), 0, {}}, {2, money("50.00"), money("150.00"), 0, {}},
                                    {3, money("500.00"), money("900.00"), 0, {}}};
    const std::vector<GiftLine> lines{line("Anderson", "75.00", "Building Fund"), line("Anderson", "80.00"),
                                      line("Baker", "120.00"), line("Carter", "10.00", "Missions")};
    // Totals must be filled before PrintNumericSummary reads them from the same ranges vector.
    GetNumericSummary(ranges, lines);
    qel::report::ReportCanvas summary;
    summary.setFont(QStringLiteral("Times New Roman"), 12);
    PrintNumericSummary(summary, AllGiving, ranges);
    qel::report::ReportCanvas names;
    names.setFont(QStringLiteral("Times New Roman"), 12);
    // false and true select the two name printouts. The true run uses a heading narrowed to Tithe
    // and fills the "amounts" dump.
    PrintBreakdownWithNames(names, AllGiving, ranges, lines, false);
    qel::report::ReportCanvas amounts;
    amounts.setFont(QStringLiteral("Times New Roman"), 12);
    BreakdownHeading oneAccount = AllGiving;
    oneAccount.Account = QStringLiteral("Tithe");
    PrintBreakdownWithNames(amounts, oneAccount, ranges, lines, true);
    const QString namesDump = qel::report::dumpDocument(names.document());
    // 75.00 and 80.00 under both overlapping ranges.
    EXPECT_EQ(namesDump.count(QStringLiteral("Anderson, Pat")), 4);
    // An empty range still gets a line, with its bounds as currency text.
    EXPECT_TRUE(namesDump.contains(QStringLiteral("No gifts from $500.00 to $900.00")));
    const QString amountsDump = qel::report::dumpDocument(amounts.document());
    // The one-account run's dump carries no "Building Fund", although the Building Fund line was
    // passed in with the rest.
    EXPECT_FALSE(amountsDump.contains(QStringLiteral("Building Fund")));
    // Joins the three dumps with "----" lines, so one golden comparison covers the summary and
    // both name printouts.
    qel::test::expectGolden(QStringLiteral("contributions/golden/BreakdownReports.txt"),
                            qel::report::dumpDocument(summary.document()) + QStringLiteral("----\n") + namesDump
                                + QStringLiteral("----\n") + amountsDump);
}

TEST(GivingBreakdown, AChartEntersThePageAsADrawing)
{
    const qel::test::AmericanLocale locale;
    // These ranges carry preset totals, as GetNumericSummary would leave them. The middle range
    // has 0 givers and an empty Currency.
    const std::vector<GivingRange> ranges{{1, money("0.00"), money("49.99"), 3, money("60.00")},
                                          {2, money("50.00"), money("99.99"), 0, Currency()},
                                          {3, money("100.00"), money("999.99"), 2, money("450.00")}};
    // Ranges without gifts are left out of the chart.
    std::unique_ptr<QChart> chart(MakeBreakdownChart(ranges, BreakdownChartKind::Amounts));
    // value(0) gives a null pointer when the chart has no series, and the ASSERT stops the test
    // before it is dereferenced.
    auto* series = qobject_cast<QPieSeries*>(chart->series().value(0));
    ASSERT_NE(series, nullptr);
    // The middle range has no gifts, so the third range's slice is at index 1.
    ASSERT_EQ(series->count(), 2);
    // The label reads "From to To: amount", with the amount in chart form: 450.00 becomes "$450".
    EXPECT_EQ(series->slices().at(1)->label(), "$100.00 to $999.99: $450");

    qel::report::ReportCanvas canvas;
    PrintBreakdownChart(canvas, ranges, BreakdownChartKind::Givers);
    // The givers chart goes onto the page as exactly one vector drawing.
    ASSERT_EQ(canvas.document().vectorDrawings().size(), 1u);
    qel::test::expectGolden(QStringLiteral("contributions/golden/BreakdownChartPage.txt"),
                            qel::report::dumpDocument(canvas.document()));

    // On PDF the chart stays lines and text: its title and labels can be read out of the file.
    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(qel::report::writePdf(canvas.document(), pdf, QStringLiteral("Chart")).ok());
    QProcess pdftotext;
    // Runs the external pdftotext tool on the written file and reads its text from standard output
    // ("-"). The wait is 30 seconds, and the failure message names the package to install.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    // simplified() folds line breaks and runs of spaces, so the title is found even if the PDF
    // text splits it.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Breakdown by Number of Givers in Each Range"))) << text.toStdString();
}

class GivingBreakdownSetTest : public MembersDataModuleTest {
protected:
    void addRange(const char* from, const char* to)
    {
        // The bounds are stored as Currency raw values; the stored totals show 25.00 as 250000.
        db.exec(QStringLiteral("INSERT INTO \"GivingBreakdown\" (\"FromVal\", \"ToVal\") VALUES (?, ?)"),
                {qlonglong(money(from).raw()), qlonglong(money(to).raw())});
    }
    QStringList stored()
    {
        // One text per range, ordered by FromVal: the givers, the raw sum and the display text,
        // joined by spaces.
        return column(QStringLiteral("SELECT \"Total Givers\" || ' ' || \"Total Given\" || ' ' || \"Range Display\" "
                                     "FROM \"GivingBreakdown\" ORDER BY \"FromVal\""));
    }
};

TEST_P(GivingBreakdownSetTest, EachRunWritesAndPrintsItsOwnTotals)
{
    const qel::test::AmericanLocale locale;
    addRange("0.00", "49.99");
    addRange("50.00", "99.99");
    // Person 1's gift holds two splits, so March has two lines from it: Tithe 25.00 and Missions
    // 50.00.
    addGift(db, 1, QDate(2026, 3, 1), {{"Tithe", "25.00"}, {"Missions", "50.00"}});
    // 120.00 lies above 99.99, so it belongs to no range.
    addGift(db, 4, QDate(2026, 3, 31), {{"Tithe", "120.00"}});
    addGift(db, 4, QDate(2026, 4, 1), {{"Tithe", "60.00"}});  // after March

    std::vector<GivingRange> march = ReadGivingRanges(db);
    const std::vector<GiftLine> marchLines = BreakdownGiftLines(db, QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt);
    ASSERT_EQ(marchLines.size(), 3u);
    // Only the 25.00 and 120.00 splits are Tithe, so the one-account query returns two lines.
    EXPECT_EQ(BreakdownGiftLines(db, QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("Tithe")).size(), 2u);
    GetNumericSummary(march, marchLines);
    WriteRangeTotals(db, march);
    // 25.00 goes to the first range and 50.00 to the second; 120.00 goes to neither. The raw sums
    // are 250000 and 500000.
    EXPECT_EQ(stored(), QStringList({"1 250000 $0.00 to $49.99", "1 500000 $50.00 to $99.99"}));

    // Another workstation's run over April rewrites the ranges; March's run keeps printing its own.
    qel::db::Connection other;
    set.open(other);
    other.declareTables(qel::core::schema::dataSetTables());
    std::vector<GivingRange> april = ReadGivingRanges(other);
    // Only the April 60.00 gift falls in the period, and it lands in 50.00-99.99.
    GetNumericSummary(april, BreakdownGiftLines(other, QDate(2026, 4, 1), QDate(2026, 4, 30), std::nullopt));
    WriteRangeTotals(other, april);
    // The second connection's write replaces both rows: the first range drops to 0, and the second
    // now holds 60.00 (raw 600000).
    EXPECT_EQ(stored(), QStringList({"0 0 $0.00 to $49.99", "1 600000 $50.00 to $99.99"}));
    qel::report::ReportCanvas canvas;
    // Printing reads the march vector, not the table, so March's $25.00 still appears after the
    // April write.
    PrintNumericSummary(canvas, AllGiving, march);
    EXPECT_TRUE(qel::report::dumpDocument(canvas.document()).contains(QStringLiteral("\"$25.00\"")));

    // A count past 32,767 is stored as it is.
    march.front().Givers = 40000;
    WriteRangeTotals(db, march);
    // The count is read back as the full 40000.
    EXPECT_TRUE(stored().front().startsWith(QStringLiteral("40000 ")));
}

// "+" puts the focus in the new range's first cell: the range is typed at once and stored.
TEST_P(GivingBreakdownSetTest, ANewRangeIsTypedRightAfterThePlus)
{
    addRange("0.00", "49.99");
    // The form is built over the connection and the data module's giving table.
    TGivingBreakdownForm form(db, *dm->tbGiving);
    form.FormShow();
    ASSERT_TRUE(qel::test::showActive(form));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("NavInsert")), Qt::LeftButton);
    // After "+", the focus must be in the grid or in one of its editors, so that the keys typed
    // next reach the new row.
    ASSERT_TRUE(form.wwDBGrid1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == form.wwDBGrid1);
    qel::test::typeKeys(form, QStringLiteral("50"));
    qel::test::pressKey(form, Qt::Key_Tab);
    qel::test::typeKeys(form, QStringLiteral("99.99"));
    qel::test::pressKey(form, Qt::Key_Tab);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("NavPost")), Qt::LeftButton);
    // 50 typed units and 99.99 are compared as raw Currency values built from 50 units and 9999
    // cents.
    EXPECT_EQ(count("GivingBreakdown", R"("FromVal" = ? AND "ToVal" = ?)",
                    {qlonglong(qel::db::Currency::fromUnits(50).raw()), qlonglong(qel::db::Currency::fromCents(9999).raw())}),
              1);
    form.FormClose();
    // The whole insert and post must pass without any prompt.
    EXPECT_TRUE(prompts.shown().empty()) << qPrintable(prompts.lastText());
}

TEST_P(GivingBreakdownSetTest, TheWindowSaysWhenNothingWasGivenAndShowsTheCharts)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    addRange("0.00", "49.99");
    addRange("50.00", "99.99");
    addGift(db, 1, QDate(2026, 3, 2), {{"Tithe", "25.00"}, {"Tithe", "30.00"}});
    // Sets the program-wide account list for the account combo.
    qel::core::Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Missions")};
    TGivingBreakdownForm form(db, *dm->tbGiving);
    form.FormShow();
    // A new window starts on all accounts, with the combo disabled and output to the screen; the
    // disk choice is disabled.
    EXPECT_TRUE(form.rbAllAccounts->isChecked());
    EXPECT_FALSE(form.AccountCombo->isEnabled());
    EXPECT_TRUE(form.Column->Destination->rbScreen->isChecked());
    EXPECT_FALSE(form.Column->Destination->rbDisk->isEnabled());

    // Today has no gifts.
    form.BeginPrintingButtonClick();
    // The dates are left as opened, and a period without gifts gives exactly one Information
    // prompt.
    ASSERT_EQ(prompts.count(Kind::Information), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("No contributions recorded for this period."));

    form.FromEdit->setDate(QDate(2026, 3, 1));
    form.ToEdit->setDate(QDate(2026, 3, 31));
    form.rbAccount->click();
    EXPECT_TRUE(form.AccountCombo->isEnabled());
    form.AccountCombo->setCurrentIndex(0);
    form.OutputFormCombo->setCurrentIndex(int(TGivingBreakdownForm::OutputForm::GraphSummary));
    int slices = -1;
    // Replaces the modal chart window's run. It checks the first tab's title, counts the slices of
    // the givers chart and accepts without showing anything.
    const qel::ui::ModalShowOverride show([&slices](QDialog& window) {
        auto& charts = dynamic_cast<TBreakdownChartForm&>(window);
        EXPECT_EQ(charts.PageControl->tabText(0), QStringLiteral("Breakdown by Givers"));
        slices = int(qobject_cast<QPieSeries*>(charts.GiversChart->chart()->series().value(0))->count());
        return int(QDialog::Accepted);
    });
    form.BeginPrintingButtonClick();
    // 25.00 and 30.00 both lie in 0.00-49.99, and the empty second range is left out of the chart,
    // so there is one slice.
    EXPECT_EQ(slices, 1);
    // The window keeps the ranges of its last run: 2 lines, 25.00 + 30.00 = 55.00, then the empty
    // range.
    EXPECT_EQ(totals(form.RunRanges()), QStringList({"2 55.00", "0 0.00"}));
}

TEST_P(GivingBreakdownSetTest, AllGivingAndOneAccountNameUnderTheReportTheGiftsOfGiversNoLongerOnFile)
{
    const qel::test::AmericanLocale locale;
    // One range, 0.00-999.99, holds every gift, so every gift counted falls in it.
    addRange("0.00", "999.99");
    addGift(db, 1, QDate(2026, 3, 2), {{"Tithe", "25.00"}});
    addGift(db, 77, QDate(2026, 3, 8), {{"Tithe", "5.00"}, {"Missions", "2.00"}}); // 77 was deleted
    qel::core::Program().ContribAccountsPickList = {QStringLiteral("Tithe"), QStringLiteral("Missions")};
    TGivingBreakdownForm form(db, *dm->tbGiving);
    form.FormShow();
    form.FromEdit->setDate(QDate(2026, 3, 1));
    form.ToEdit->setDate(QDate(2026, 3, 31));
    QString printed;
    // Captures the printed document as a dump in place of a preview, so each run's text can be
    // searched.
    form.Column->PreviewHandler = [&printed](std::shared_ptr<const qel::report::ReportDocument> doc, const QString&) {
        printed = qel::report::dumpDocument(*doc);
    };
    // For all accounts, person 77's single gift counts as 1 gift, its splits summed: 5.00 + 2.00 =
    // $7.00.
    const QString notCounted = QStringLiteral("Not counted: 1 gift, $7.00, of givers no longer on file");
    // Each of the three printouts has to carry the line.
    for (const auto output : {TGivingBreakdownForm::OutputForm::NumericSummary, TGivingBreakdownForm::OutputForm::WithNames,
                              TGivingBreakdownForm::OutputForm::WithNamesAndAmount}) {
        SCOPED_TRACE(int(output));
        form.OutputFormCombo->setCurrentIndex(int(output));
        printed.clear();
        form.BeginPrintingButtonClick();
        EXPECT_TRUE(printed.contains(notCounted)) << qPrintable(printed);
    }
    // One account's report names only that account's splits of them.
    form.rbAccount->click();
    form.AccountCombo->setCurrentIndex(0);
    form.OutputFormCombo->setCurrentIndex(int(TGivingBreakdownForm::OutputForm::NumericSummary));
    printed.clear();
    form.BeginPrintingButtonClick();
    // Only the 5.00 Tithe split of the missing giver's gift is named.
    EXPECT_TRUE(printed.contains(QStringLiteral("Not counted: 1 gift, $5.00, of givers no longer on file")))
        << qPrintable(printed);
}

QEL_ON_EVERY_BACKEND(GivingBreakdownSetTest);

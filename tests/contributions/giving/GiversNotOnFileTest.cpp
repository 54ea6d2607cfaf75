// What the money reports leave out: gifts and pledges of people no longer on file, a gift that names
// no giver, and givers with no gift in the period. On a set with an archive row numbered 0, a gift
// without a giver number, an archived and deleted giver with gifts and a pledge, and a giver with
// gifts only before the period: no report names a stranger, and each report's total plus the line
// it prints for what it leaves out is the general system report's figure (or every pledge on file).

#include "../GiftRows.h"

#include "contributions/breakdown/GivingBreakdownReports.h"
#include "contributions/breakdown/TGivingBreakdownForm.h"
#include "contributions/accountcontrib/AccountContribLists.h"
#include "contributions/accountcontrib/TAccountContribForm.h"
#include "contributions/deposit/DepositGifts.h"
#include "contributions/deposit/DepositRegister.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "contributions/multiyear/MultiYearReports.h"
#include "contributions/giving/PledgesNotOnFile.h"
#include "contributions/pledgers/PledgersList.h"
#include "contributions/reports/GenSysReport.h"
#include "contributions/statements/ContributionRun.h"
#include "core/picklists/PickListNames.h"
#include "members/MembersDataModule.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/DateEdit.h"
#include "support/AmericanLocale.h"
#include "support/SetUpBase.h"
#include "widgets/PrintColumn.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>

using namespace qel::contributions;
using qel::db::Currency;
using qel::report::ReportDocument;

namespace {

constexpr qint32 Ellis = 77;         // archived and deleted, with gifts and a pledge
constexpr qint32 SueBaker = 4;       // gifts before and in the period
constexpr qint32 HelenCarter = 6;    // gifts only before the period
const QDate PriorStart(2009, 1, 1);
const QDate PeriodStart(2009, 3, 1);
const QDate PeriodEnd(2009, 3, 31);
const QString Tithe = QStringLiteral("Tithe");
const QString Deposit = QStringLiteral("2009-03-01");

// The printed text items, a line each, with the cells of a line (same page, same height) together.
struct PrintedLines {
    QList<QStringList> lines;

    explicit PrintedLines(const ReportDocument& document)
    {
        for (int page = 0; page < document.pageCount(); ++page) {
            double y = -1;
            for (const qel::report::Primitive* item : document.texts(page)) {
                if (lines.isEmpty() || std::abs(item->y - y) > 0.001)
                    lines.append(QStringList());
                lines.last() << item->text;
                y = item->y;
            }
        }
    }

    QString all() const
    {
        QStringList joined;
        for (const QStringList& line : lines)
            joined << line.join(QLatin1Char('\t'));
        return joined.join(QLatin1Char('\n'));
    }

    // The cells of the line that starts with `label`.
    QStringList line(const QString& label) const
    {
        for (const QStringList& line : lines)
            if (line.first() == label)
                return line;
        return {};
    }
};

Currency amountOf(QString text)
{
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    const std::optional<Currency> amount = Currency::parse(text);
    EXPECT_TRUE(amount) << qPrintable(text);
    return amount.value_or(Currency());
}

// The amount a "Not counted" or "Not listed" line names, nothing without one; a long line is
// wrapped onto the next.
std::optional<Currency> namedAmount(const QString& printed, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(printed);
    if (!match.hasMatch())
        return std::nullopt;
    return amountOf(match.captured(1));
}

struct Printed {
    QString text;                        // every line
    Currency total;                      // the report's total
    std::optional<Currency> notCounted;  // of people no longer on file
    std::optional<Currency> notListed;   // of givers with no gift this period
};

class GiversNotOnFileTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        qel::core::Program().ContribAccountsPickList = {Tithe, QStringLiteral("Building Fund")};
        // Someone archived before numbers were kept, and the giver since deleted.
        insert(QStringLiteral("Archive"), {{"Indiv ID Num", 0}, {"Last Name", "Iverson"}, {"First Name", "Donna"},
                                           {"Archive Date", "2001-05-01"}});
        insert(QStringLiteral("Archive"), {{"Indiv ID Num", Ellis}, {"Last Name", "Ellis"}, {"First Name", "Ruth"},
                                           {"Archive Date", "2009-03-20"}});
        // Beside the congregation's own deposit of 1 March (Bob Anderson 125.00, Sue Baker 50.00).
        inDeposit(addGift(db, Ellis, QDate(2009, 3, 1), {{Tithe, "25.50"}, {"Building Fund", "4.50"}}));
        addGift(db, Ellis, QDate(2009, 2, 10), {{Tithe, "11.00"}});
        const qint64 nobodys = addGift(db, 0, QDate(2009, 3, 1), {{Tithe, "11.11"}});
        inDeposit(nobodys);
        for (const char* table : {"ContribRecords", "ContribSplits"})
            db.exec(QStringLiteral("UPDATE \"%1\" SET \"Indiv ID Num\" = NULL WHERE \"Con ID Num\" = ?").arg(table),
                    {nobodys});
        addGift(db, SueBaker, QDate(2009, 1, 20), {{Tithe, "10.00"}});
        addGift(db, HelenCarter, QDate(2009, 2, 15), {{Tithe, "40.00"}});
        insert(QStringLiteral("ContribPledges"), {{"Indiv ID Num", Ellis}, {"Family ID Num", 9}, {"Pledge Year", 2009},
                                                  {"Pledge Account", Tithe}, {"Pledge Amount", qlonglong(6410000)}});
        insert(QStringLiteral("ContribPledges"), {{"Indiv ID Num", SueBaker}, {"Family ID Num", 2}, {"Pledge Year", 2009},
                                                  {"Pledge Account", Tithe}, {"Pledge Amount", qlonglong(5200000)}});
        genSys = GatherGenSysTotals(db, {Tithe, QStringLiteral("Building Fund")}, PriorStart, PeriodStart, PeriodEnd);
    }

    void inDeposit(qint64 gift)
    {
        db.exec(QStringLiteral("UPDATE \"ContribRecords\" SET \"Deposit\" = ? WHERE \"Con ID Num\" = ?"), {Deposit, gift});
    }

    // The general system report's figures: of one account, or the totals.
    Currency genSysPeriod(const QString& account = {}) const
    {
        return account.isEmpty() ? genSys.PeriodTotal : genSys.ReportPeriod.at(size_t(genSys.Accounts.indexOf(account)));
    }
    Currency genSysYearToDate(const QString& account = {}) const
    {
        return account.isEmpty() ? genSys.PriorTotal + genSys.PeriodTotal
                                 : genSys.PriorActivity.at(size_t(genSys.Accounts.indexOf(account)))
                                       + genSysPeriod(account);
    }
    Currency pledged(const QString& where) const
    {
        return Currency::fromRaw(
            db.scalar(QStringLiteral("SELECT SUM(\"Pledge Amount\") FROM \"ContribPledges\" WHERE ") + where).toLongLong());
    }

    static Printed read(const ReportDocument& document, const QString& totalLabel, int totalCell)
    {
        const PrintedLines lines(document);
        Printed printed{lines.all(), {}, {}, {}};
        const QStringList total = lines.line(totalLabel);
        EXPECT_GT(total.size(), totalCell) << qPrintable(totalLabel) << "\n" << qPrintable(printed.text);
        printed.total = amountOf(total.value(totalCell));
        printed.notCounted = namedAmount(printed.text, QStringLiteral("Not counted: \\d+ \\w+, (\\S+),\\s+(?:of|without)"));
        printed.notListed = namedAmount(printed.text, QStringLiteral("Not listed: \\d+ givers? with no gift this period,\\s+prior\\s+(\\S+)"));
        return printed;
    }

    Printed breakdown(const std::optional<QString>& account)
    {
        insert(QStringLiteral("GivingBreakdown"), {{"FromVal", 0}, {"ToVal", qlonglong(money("999999.99").raw())}});
        TGivingBreakdownForm form(db, *dm->tbGiving);
        form.FormShow();
        form.FromEdit->setDate(PeriodStart);
        form.ToEdit->setDate(PeriodEnd);
        if (account) {
            form.rbAccount->click();
            form.AccountCombo->setCurrentIndex(form.AccountCombo->findText(*account));
        }
        form.OutputFormCombo->setCurrentIndex(int(TGivingBreakdownForm::OutputForm::NumericSummary));
        std::shared_ptr<const ReportDocument> shown;
        form.Column->PreviewHandler = [&shown](std::shared_ptr<const ReportDocument> document, const QString&) {
            shown = std::move(document);
        };
        form.BeginPrintingButtonClick();
        EXPECT_TRUE(shown);
        return shown ? read(*shown, QStringLiteral("$0.00 to $999,999.99 : "), 2) : Printed{};
    }

    Printed accountContributors(const QString& account)
    {
        TAccountContribForm form(db);
        form.FormShow();
        form.AccountCombo->setCurrentIndex(form.AccountCombo->findText(account));
        form.FromEdit->setDate(PeriodStart);
        form.ToEdit->setDate(PeriodEnd);
        form.OutputFormCombo->setCurrentIndex(int(TAccountContribForm::OutputForm::NameAndAmount));
        form.OutputFormComboChange();
        std::shared_ptr<const ReportDocument> shown;
        form.Column->PreviewHandler = [&shown](std::shared_ptr<const ReportDocument> document, const QString&) {
            shown = std::move(document);
        };
        form.BeginPrintingButtonClick();
        EXPECT_TRUE(shown);
        if (!shown)
            return {};
        // The report period's part of the year so far is said too, and adds up with the period's column.
        Printed printed = read(*shown, QStringLiteral("TOTALS"), 3);
        const std::optional<Currency> inPeriod = namedAmount(printed.text, QStringLiteral("\\((\\S+)\\s+in\\s+the\\s+report\\s+period\\)"));
        EXPECT_EQ((amountOf(PrintedLines(*shown).line(QStringLiteral("TOTALS")).value(2)) + inPeriod.value_or(Currency()))
                      .toString(),
                  genSysPeriod(account).toString());
        return printed;
    }

    // A run of the period, March 2009, of `type`.
    static StatementRunChoices statementRun(StatementType type)
    {
        StatementRunChoices choices;
        choices.statementType = type;
        choices.reportDate = QDate(2009, 4, 2);
        choices.priorStart = PriorStart;
        choices.periodStart = PeriodStart;
        choices.periodEnd = PeriodEnd;
        choices.accounts = {Tithe, QStringLiteral("Building Fund")};
        return choices;
    }

    Printed allDonationsSummary()
    {
        qel::report::ReportCanvas canvas;
        PrintStatements(canvas, db, statementRun(StatementType::AllDonationsSummary), {});
        return read(canvas.document(), QStringLiteral("GRAND TOTALS"), 3);
    }

    Printed multiYearSummaryReport(const QString& account, QStringList& notices)
    {
        MultiYearChoices choices;
        choices.report = MultiYearReport::SummaryOfAllPledges;
        choices.reportDate = QDate(2009, 4, 2);
        choices.range = {account, 2009, 2009, PeriodEnd};
        StatementRunHooks hooks;
        hooks.information = [&notices](const QString& text) { notices << text; };
        qel::report::ReportCanvas canvas;
        PrintMultiYearPledges(canvas, db, choices, hooks);
        // The statements of the same pledges say what none of them shows.
        choices.report = MultiYearReport::SummaryStatements;
        qel::report::ReportCanvas statements;
        PrintMultiYearPledges(statements, db, choices, hooks);
        return read(canvas.document(), QStringLiteral("Totals"), 1);
    }

    tGenSysTotals genSys;
    const qel::test::AmericanLocale locale;
};

} // namespace

TEST_P(GiversNotOnFileTest, EveryReportNamesNoStrangerAndItsTotalWithWhatItLeavesOutIsTheWhole)
{
    QStringList multiYearNotices;
    const struct {
        const char* report;
        std::function<Printed()> print;
        Currency whole;  // the general system report's figure, or every pledge on file
    } reports[] = {
        {"deposit register",
         [&] {
             tDepositPrint print;
             print.Deposit = Deposit;
             qel::report::ReportCanvas canvas;
             DrawDepositRegister(canvas, print, GatherDepositGifts(db, Deposit, tDepositReportType::Register, 0));
             return read(canvas.document(), QStringLiteral("Total"), 1);
         },
         genSysPeriod()},
        {"breakdown of all giving", [&] { return breakdown(std::nullopt); }, genSysPeriod()},
        {"breakdown of one account", [&] { return breakdown(Tithe); }, genSysPeriod(Tithe)},
        {"account contributors", [&] { return accountContributors(Tithe); }, genSysYearToDate(Tithe)},
        {"all-donations summary", [&] { return allDonationsSummary(); }, genSysYearToDate()},
        {"pledgers list",
         [&] {
             qel::report::ReportCanvas canvas;
             DrawPledgesList(canvas, PledgesByPledger(db, std::nullopt), {}, PledgesNotCountedLine(db, std::nullopt));
             return read(canvas.document(), QStringLiteral("Total"), 1);
         },
         pledged(QStringLiteral("1 = 1"))},
        {"pledgers progress",
         [&] {
             qel::report::ReportCanvas canvas;
             DrawPledgeProgress(canvas, Tithe, 2009, PledgeProgressLines(db, Tithe, 2009), {},
                                PledgesNotCountedLine(db, 2009, Tithe));
             return read(canvas.document(), QStringLiteral("Totals"), 1);
         },
         pledged(QStringLiteral("\"Pledge Account\" = 'Tithe' AND \"Pledge Year\" = 2009"))},
        {"multi-year pledge summary report", [&] { return multiYearSummaryReport(Tithe, multiYearNotices); },
         pledged(QStringLiteral("\"Pledge Account\" = 'Tithe' AND \"Pledge Year\" = 2009"))},
        {"general system report",
         [&] {
             qel::report::ReportCanvas canvas;
             DrawGenSysReport(canvas, genSys, {});
             return read(canvas.document(), QStringLiteral("TOTALS"), 3);
         },
         genSysYearToDate()},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.report);
        const Printed printed = report.print();
        // The archive's row numbered 0 is no one's name; the deleted giver is named by the archive.
        EXPECT_FALSE(printed.text.contains(QStringLiteral("Iverson"))) << qPrintable(printed.text);
        EXPECT_EQ((printed.total + printed.notCounted.value_or(Currency()) + printed.notListed.value_or(Currency()))
                      .toString(),
                  report.whole.toString())
            << qPrintable(printed.text);
    }
    // What each leaves out, named.
    EXPECT_EQ(multiYearNotices, QStringList{QStringLiteral("Not counted: 1 pledge, $641.00, of pledgers no longer "
                                                           "on file: no statement shows them.")});
}

// The register names every gift's giver as the other reports do: one not on file by the archive's
// name for the number, a gift without a giver number as such.
TEST_P(GiversNotOnFileTest, TheDepositRegisterNamesAGiftWithoutAGiverNumberAsSuch)
{
    const QList<tDepositGift> gifts = GatherDepositGifts(db, Deposit, tDepositReportType::Register, 0);
    QStringList names;
    for (const tDepositGift& gift : gifts)
        names << gift.Name() + QStringLiteral(" ") + gift.Total().toCurrencyText();
    EXPECT_EQ(names, QStringList({"Anderson, Bob $125.00", "Baker, Sue $50.00", "77 (archived as Ellis, Ruth) $30.00",
                                  "(no giver number) $11.11"}));
    // The orphan scan's look-up of the archive names nobody for a gift stored with giver 0 either.
    EXPECT_TRUE(ArchivedNames(db, {0, Ellis}).value(0).isEmpty());
    EXPECT_EQ(ArchivedNames(db, {0, Ellis}).value(Ellis), QStringLiteral("Ellis, Ruth"));
}

// Under the all-donations grand totals: the givers left out with no gift this period and what
// they gave before it, and the gifts of givers no longer on file with the report period's part.
TEST_P(GiversNotOnFileTest, TheAllDonationsSummarySaysWhomItLeavesOut)
{
    const Printed printed = allDonationsSummary();
    EXPECT_TRUE(printed.text.contains(QStringLiteral("\nNot listed: 1 giver with no gift this period, prior $40.00\n")))
        << qPrintable(printed.text);
    EXPECT_TRUE(printed.text.endsWith(QStringLiteral(
        "\nNot counted: 3 gifts, $52.11, without a giver on file ($41.11 in the report period)")))
        << qPrintable(printed.text);
    EXPECT_FALSE(printed.text.contains(QStringLiteral("Carter"))) << qPrintable(printed.text);
}

// Wherever the page ends, the totals of a report and the lines under them for what it leaves out
// stand on its last page with the line before the totals at least: never the totals alone, nor
// what they leave out alone, on a page of their own. Each report is printed again and again with
// its end a little further down a page, past three dozen more givers (who pledged as well).
TEST_P(GiversNotOnFileTest, TheTotalsAndWhatTheyLeaveOutStayWithTheLastLine)
{
    for (qint32 indivID = 101; indivID <= 136; ++indivID) {
        insert(QStringLiteral("Individuals"), {{"Indiv ID Num", indivID}, {"Family ID Num", 1}, {"Last Name", "Young"},
                                               {"First Name", QStringLiteral("Pat %1").arg(indivID)}});
        addGift(db, indivID, QDate(2009, 3, 8), {{Tithe, "20.00"}, {"Building Fund", "5.00"}});
        insert(QStringLiteral("ContribPledges"), {{"Indiv ID Num", indivID}, {"Family ID Num", 1}, {"Pledge Year", 2009},
                                                  {"Pledge Account", Tithe}, {"Pledge Amount", qlonglong(1000000)}});
    }
    const QString giftsLeftOut = QStringLiteral("Not counted: 3 gifts, $52.11, without a giver on file ($41.11 in the report period)");
    const QString pledgesLeftOut = QStringLiteral("Not counted: 1 pledge, $641.00, of pledgers no longer on file");
    // The first case's bottom margin, then 0.05 in. more each time.
    const auto bottomMargin = [](int step) { return 0.5 + step * 0.05; };
    const auto allDonations = [&](int step, bool nonGivers) {
        StatementRunChoices choices = statementRun(StatementType::AllDonationsSummary);
        choices.bottomMargin = bottomMargin(step);
        choices.includeNonGivers = nonGivers;
        auto canvas = std::make_shared<qel::report::ReportCanvas>();
        PrintStatements(*canvas, db, choices, {});
        return canvas;
    };
    const auto timesRoman = [] {
        auto canvas = std::make_shared<qel::report::ReportCanvas>();
        canvas->setFont(QStringLiteral("Times New Roman"), 12);
        return canvas;
    };
    // The breakdown's ranges: every amount in the last one, which `lines` lines fill.
    const auto breakdown = [&](int lines, bool withAmounts) {
        std::vector<GiftLine> gifts;
        for (int line = 0; line < lines; ++line)
            gifts.push_back({QStringLiteral("Pat %1").arg(line), QStringLiteral("Young"), Tithe, money("25.00")});
        std::vector<GivingRange> ranges{{1, money("0.00"), money("9.99"), 0, {}}, {2, money("10.00"), money("99.99"), 0, {}}};
        GetNumericSummary(ranges, gifts);
        auto canvas = timesRoman();
        PrintBreakdownWithNames(*canvas, {Tithe, "3/1/2009", "3/31/2009", "4/2/2009", giftsLeftOut}, ranges, gifts, withAmounts);
        return canvas;
    };
    const struct {
        const char* report;
        std::function<std::shared_ptr<qel::report::ReportCanvas>(int step)> print;
        QString totals;      // the totals line's first cell; none where the last line is the total
        QString lastLine;    // how a line before the totals starts
        QString leftOut;
    } reports[] = {
        {"all-donations list", [&](int step) { return allDonations(step, false); }, "GRAND TOTALS", "TOTAL CONTRIBUTED",
         giftsLeftOut},
        {"all-donations list with non-givers", [&](int step) { return allDonations(step, true); }, "GRAND TOTALS",
         "TOTAL CONTRIBUTED", giftsLeftOut},
        {"account contributors",
         [&](int step) {
             std::vector<AccConLine> lines;
             for (qint32 indivID = 101; indivID <= 160; ++indivID)
                 lines.push_back({indivID, QStringLiteral("Pat"), QStringLiteral("Young"), PeriodStart, money("20.00")});
             AccConListHeading heading{Tithe, "3/1/2009", "3/31/2009", "4/2/2009", 0.5, bottomMargin(step)};
             auto canvas = timesRoman();
             PrintAccConNameAndAmountList(*canvas, heading, lines, PeriodStart, {}, giftsLeftOut);
             return canvas;
         },
         "TOTALS", "Young, Pat", giftsLeftOut},
        {"multi-year pledge summary",
         [&](int step) {
             MultiYearChoices choices;
             choices.report = MultiYearReport::SummaryOfAllPledges;
             choices.reportDate = QDate(2009, 4, 2);
             choices.range = {Tithe, 2009, 2009, PeriodEnd};
             choices.bottomMargin = bottomMargin(step);
             auto canvas = std::make_shared<qel::report::ReportCanvas>();
             PrintMultiYearPledges(*canvas, db, choices, {});
             return canvas;
         },
         "Totals", "Young, Pat", pledgesLeftOut},
        {"breakdown numeric summary",
         [&](int step) {
             std::vector<GivingRange> ranges;
             for (int range = 0; range <= step; ++range)
                 ranges.push_back({range, Currency::fromRaw(range * 100000), Currency::fromRaw(range * 100000 + 99900), 1,
                                   Currency::fromRaw(range * 100000)});
             auto canvas = timesRoman();
             PrintNumericSummary(*canvas, {{}, "3/1/2009", "3/31/2009", "4/2/2009", giftsLeftOut}, ranges);
             return canvas;
         },
         {}, "$", giftsLeftOut},
        {"pledgers list",
         [&](int step) {
             QList<tPledgeLine> lines;
             for (int line = 0; line <= step; ++line)
                 lines.append({QStringLiteral("Young"), QStringLiteral("Pat %1").arg(line), {}, 2009, Tithe, money("100.00"), {}});
             auto canvas = std::make_shared<qel::report::ReportCanvas>();
             DrawPledgesList(*canvas, lines, {}, pledgesLeftOut);
             return canvas;
         },
         "Total", "Young, Pat", pledgesLeftOut},
        {"pledgers progress",
         [&](int step) {
             QList<tProgressLine> lines;
             for (int line = 0; line <= step; ++line)
                 lines.append({QStringLiteral("Young"), QStringLiteral("Pat %1").arg(line), {}, {}, money("100.00"), money("20.00")});
             auto canvas = std::make_shared<qel::report::ReportCanvas>();
             DrawPledgeProgress(*canvas, Tithe, 2009, lines, {}, pledgesLeftOut);
             return canvas;
         },
         "Totals", "Young, Pat", pledgesLeftOut},
        {"breakdown with names", [&](int step) { return breakdown(step + 1, false); }, {}, "Young, Pat", giftsLeftOut},
        {"breakdown with names and amounts", [&](int step) { return breakdown(step + 1, true); }, {}, "Total", giftsLeftOut},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.report);
        bool printedPages = false;
        for (int step = 0; step <= 90; ++step) {
            const std::shared_ptr<qel::report::ReportCanvas> canvas = report.print(step);
            const ReportDocument& document = canvas->document();
            printedPages = printedPages || document.pageCount() > 1;
            QStringList onLastPage;
            for (const qel::report::Primitive* item : document.texts(document.pageCount() - 1))
                onLastPage << item->text;
            const QString page = onLastPage.join(QLatin1Char('\n'));
            const bool whole = page.contains(report.leftOut)
                               && (report.totals.isEmpty() || onLastPage.contains(report.totals))
                               && std::any_of(onLastPage.cbegin(), onLastPage.cend(), [&](const QString& text) {
                                      return text.startsWith(report.lastLine);
                                  });
            if (!whole) {
                ADD_FAILURE() << "step " << step << ", last of " << document.pageCount() << " pages:\n" << qPrintable(page);
                break;
            }
        }
        EXPECT_TRUE(printedPages);
    }
}

// Every statement type says what no statement of the run shows: the contribution statements the
// gifts of givers no longer on file, in the notice before the first statement (the all-donations
// list under its grand totals as well); the pledge statements, which show the pledges of the
// year, those pledges too. A run of picked givers says nothing of others.
TEST_P(GiversNotOnFileTest, EveryStatementTypeSaysWhatNoStatementShows)
{
    const QString gifts = QStringLiteral("their giver is no longer on file (%1)");
    const QString ofPeriod = gifts.arg(QStringLiteral("2 gifts, $41.11 in all"));
    const QString ofYear = gifts.arg(QStringLiteral("3 gifts, $52.11 in all"));
    const QString pledges =
        QStringLiteral("\n\nNot counted: 1 pledge, $641.00, of pledgers no longer on file: no statement shows them.");
    for (int type = int(StatementType::Detail); type <= int(StatementType::Pledge5); ++type) {
        SCOPED_TRACE(type);
        StatementRunChoices choices = statementRun(StatementType(type));
        QStringList notices;
        StatementRunHooks hooks;
        hooks.information = [&notices](const QString& text) { notices << text; };
        qel::report::ReportCanvas canvas;
        PrintStatements(canvas, db, choices, hooks);
        ASSERT_EQ(notices.size(), 1);
        const QString& notice = notices.front();
        const bool currentOnly = choices.firstGiftDate() == PeriodStart;
        EXPECT_TRUE(notice.contains(currentOnly ? ofPeriod : ofYear)) << qPrintable(notice);
        EXPECT_TRUE(notice.contains(QStringLiteral("\n77 (archived as Ellis, Ruth): "))) << qPrintable(notice);
        EXPECT_EQ(notice.endsWith(pledges), IsPledgeStatement(choices.statementType)) << qPrintable(notice);

        // Picked givers: the notice is of their gifts only.
        choices.pickedGivers = {SueBaker};
        notices.clear();
        qel::report::ReportCanvas picked;
        PrintStatements(picked, db, choices, hooks);
        EXPECT_FALSE(notices.join(QLatin1Char('\n')).contains(QStringLiteral("no longer on file"))) << qPrintable(notices.join(QLatin1Char('\n')));
    }
}

QEL_ON_EVERY_BACKEND(GiversNotOnFileTest);

// Page 1 of a run from a fresh process: the first Begin after the program starts, as a user waits
// for it. Three runs, each at 2,500, 20,000 and 100,000 families:
// - statements: the statements window with "Detail statement", June 2009 ("Current Period" 6/1/2009
//   to 6/30/2009, prior period from 1/1/2009), "Screen", Begin clicked;
// - labels: Print names, every name, "Mailing Labels" 3-up, "Screen", Begin;
// - merge: Print names, every name, "Mail-merge" to a file: its first 50 names written (the export
//   shows no page; 50 names are a page of a name list);
// - small jobs, whose whole run is page 1: Print names, "Field-based selections" with one ZIP of six
//   people in three households ("Zip/Postal code" 62999), "Mailing Labels" 3-up, "Screen"; and one
//   household's full information by its ZIP (62998). The bench gives those ZIPs to households of the
//   set (the first three of two people, the first other one) where none has them. Goal: at
//   100,000 families within twice their time at 2,500;
// - pledges: the same window and period with pledge statement #4, "Screen", Begin clicked (the plain
//   side is the plain program of the statements: one giver's page);
// - deposit: the deposit register ("Register", entry order) of the first Sunday of June 2009, the
//   largest deposit of the month (a gift of every giver, weekly or monthly), to the screen; the
//   same in "Alpha order" (deposit-alpha);
// - deposit-list: the deposit register window opened, its "page 1" the deposit list filled;
// - summary: the general system reports' first Begin, "Year To Date General Summary" of June 2009
//   (prior period from 1/1/2009), to the screen.
// Each runs in a process of its own (this program started again with `--first-page <run> <folder>`),
// which ends as soon as page 1 is painted in the preview (the 50th name counted for the merge).
// Beside each, the plain program: this program with `--plain-page <run> <folder>`, which reads one
// page of the same selection with Qt SQL alone and draws it with QPdfWriter (writes the merge's
// first 50 lines; the people of the ZIP in name order for the small jobs; the deposit's first 50
// gifts with their lines, in entry or name order; the list's statement as the window's description
// gives it, "Select Distinct Deposit, "Con Date" ... Order by "Con Date" Desc"; the summary's
// splits of the dates, each with its gift by number, added up by account). Both sides are timed as
// whole processes, in pairs, the run first; the run's own time from Begin to page 1 is printed too.
// Goal: page 1 within half a second of Begin at any size.
// The sets: YearOfGiftsSet.h (QEL_STATEMENT_SETS names the folder of sets made once with
// `sampledata --families N --year-of-gifts <sets>/N`); the labels and the merge use the same people.

#include "BenchStatementChoices.h"
#include "ChildRun.h"
#include "PlainStatementLoop.h"
#include "RunTimesReporter.h"
#include "StatementPairs.h"
#include "WidgetBenchMain.h"
#include "YearOfGiftsSet.h"

#include "contributions/deposit/TDepositRegisterForm.h"
#include "contributions/reports/TGenSysRepsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/picklists/PickListNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/report/PreviewPages.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Prompts.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrintStatusDisplay.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace {

const char* const FirstPageOption = "--first-page";
const char* const PlainPageOption = "--plain-page";

constexpr int FirstPageFamilies[] = {2500, 20000, 100000};
constexpr int MergeFirstPage = 50;  // names of the merge's "page 1"
// The ZIPs of the small jobs: six people in three households, and one household.
const QString SixPeopleZip = QStringLiteral("62999");
const QString OneHouseholdZip = QStringLiteral("62998");
const QString JuneDeposit = QStringLiteral("2009-06-07");
constexpr int DepositFirstPage = 50;  // gifts of the plain register's page 1

// What the child measured: from Begin to page 1, printed for the parent to read.
QElapsedTimer& sinceBegin()
{
    static QElapsedTimer timer;
    return timer;
}

[[noreturn]] void pageOneShown()
{
    std::printf("page 1 after %.1f ms\n", double(sinceBegin().nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);
}

// Ends the process at the first paint of a page of a preview.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* pages = qobject_cast<qel::report::PreviewPages*>(watched->parent());
                pages && pages->viewport() == watched && pages->pageCount() > 0) {
                // The page is painted in well under a millisecond: it is counted painted here.
                pageOneShown();
            }
        return false;
    }
};

// Ends the process when the merge has counted its first page of names.
class MergeDisplay : public qel::widgets::PrintStatusDisplay {
public:
    void setCountText(const QString& text) override
    {
        if (text.trimmed().toInt() >= MergeFirstPage)
            pageOneShown();
    }
};

void openSet(qel::db::Connection& connection, const QString& folder)
{
    using namespace qel::core;
    const QString dictionary = QDir(folder).filePath(QStringLiteral("QEL2009.ADD"));
    SetDatabase::Open(connection, dictionary, QStringLiteral("Local"), qel::db::OpenMode::ReadWrite);
    connection.declareTables(schema::dataSetTables());
    Program().DataPath = folder;
    Program().DictionaryPath = dictionary;
    ContribAccountsList = connection.scalar(QStringLiteral("SELECT \"ContribAccountsPickList\" FROM \"PickLists\""))
                              .toString()
                              .split(QStringLiteral("\r\n"));
}

// Begins a report window's run to the screen; the clock stops at page 1 painted, which ends the
// process, so a return is a run that ended without a page painted.
int beginOnScreen(qel::widgets::PrintColumn& column)
{
    column.Destination->rbScreen->click();
    sinceBegin().start();
    column.Begin->click();
    return 1;
}

int firstStatementPage(qel::db::Connection& connection, qel::contributions::StatementType type)
{
    using namespace qel::contributions;
    TStatementsForm form(connection);
    form.show();
    form.FormShow();
    form.StatementsCombo->setCurrentIndex(int(type));
    form.ReportDateEdit->setDate(QDate(2009, 6, 30));
    form.FromEdit->setDate(QDate(2009, 6, 1));
    form.ToEdit->setDate(QDate(2009, 6, 30));
    form.PriorEdit->setDate(QDate(2009, 1, 1));
    return beginOnScreen(*form.Column);
}

// The deposit register in entry order (sort 0) or name order (sort 1).
int firstDepositPage(qel::db::Connection& connection, int sort)
{
    using namespace qel::contributions;
    TDepositRegisterForm form(connection);
    form.show();
    form.FormShow();
    form.DepositCombo->setCurrentIndex(form.DepositCombo->findText(JuneDeposit));
    if (form.DepositCombo->currentIndex() < 0)
        throw std::runtime_error("the set has no deposit of the first Sunday of June 2009");
    form.SortCombo->setCurrentIndex(sort);
    return beginOnScreen(*form.Column);
}

// The deposit register window opened: its list filled is its page 1.
int depositList(qel::db::Connection& connection)
{
    qel::contributions::TDepositRegisterForm form(connection);
    form.show();
    sinceBegin().start();
    form.FormShow();
    if (form.DepositCombo->findText(JuneDeposit) < 0)
        throw std::runtime_error("the set has no deposit of the first Sunday of June 2009");
    pageOneShown();
}

int firstSummaryPage(qel::db::Connection& connection)
{
    using namespace qel::contributions;
    qel::test::ScriptedPrompts prompts;
    const qel::ui::PromptsOverride answers(prompts);
    TGenSysRepsForm form(connection);
    form.show();
    form.FormShow();
    form.ReportDateEdit->setDate(QDate(2009, 6, 30));
    form.FromEdit->setDate(QDate(2009, 6, 1));
    form.ToEdit->setDate(QDate(2009, 6, 30));
    form.PriorStartEdit->setDate(QDate(2009, 1, 1));
    return beginOnScreen(*form.Column);
}

// Print names of every name, or of the households of `zip` (a field-based selection).
int firstNamesPage(qel::db::Connection& connection, qel::printing::OutputForm outputForm, const QString& file,
                   const QString& zip = {})
{
    using namespace qel::printing;
    qel::printing::tPrintParms parms;
    parms.SetDefaults();
    PrintRequest request;
    request.selection.outputForm = outputForm;
    if (!zip.isEmpty()) {
        request.selection.firstStep = FirstStep::FieldBased;
        request.selection.criteria.zipStart = zip;
    }
    request.choices = PrintRunChoices::FromPrintParms(parms);
    request.choices.labelType = LabelType::ThreeUp;
    request.destination = PrintDestination::Screen;
    qel::test::ScriptedPrompts prompts;
    const qel::ui::PromptsOverride answers(prompts);
    prompts.thenChooseSaveFile(file);
    MergeDisplay display;
    PrintRunDriver driver(connection, display);
    sinceBegin().start();
    driver.BeginPrinting(request);
    if (outputForm == OutputForm::MailMerge)
        pageOneShown();  // a merge shorter than a page
    return 1;
}

int runFirstPage(const QString& run, const QString& folder)
{
    qel::test::TempFolder program;
    qel::core::Program().SystemDir = program.path();
    qel::db::Connection connection;
    openSet(connection, folder);
    FirstPaint firstPaint;
    qApp->installEventFilter(&firstPaint);
    if (run == QLatin1String("statements"))
        return firstStatementPage(connection, qel::contributions::StatementType::Detail);
    if (run == QLatin1String("pledges"))
        return firstStatementPage(connection, qel::contributions::StatementType::Pledge4);
    if (run == QLatin1String("labels"))
        return firstNamesPage(connection, qel::printing::OutputForm::MailingLabels, {});
    if (run == QLatin1String("zip-labels"))
        return firstNamesPage(connection, qel::printing::OutputForm::MailingLabels, {}, SixPeopleZip);
    if (run == QLatin1String("zip-fullinfo"))
        return firstNamesPage(connection, qel::printing::OutputForm::FullInformation, {}, OneHouseholdZip);
    if (run == QLatin1String("deposit"))
        return firstDepositPage(connection, 0);
    if (run == QLatin1String("deposit-alpha"))
        return firstDepositPage(connection, 1);
    if (run == QLatin1String("deposit-list"))
        return depositList(connection);
    if (run == QLatin1String("summary"))
        return firstSummaryPage(connection);
    return firstNamesPage(connection, qel::printing::OutputForm::MailMerge, program.file(QStringLiteral("merge.csv")));
}

// --- The plain programs -------------------------------------------------------------------------

// The people in name order with their household's address, the first `count` of them (the order
// of the labels and the merge: last name, then the name a person goes by); of the households of
// `zip` alone where one is given, found by a pass over the households.
QSqlQuery firstPeople(const QSqlDatabase& db, int count, const QString& zip = {})
{
    const QString columns = QStringLiteral(
        "SELECT i.\"Title\", i.\"First Name\", i.\"Last Name\", i.\"Goes By\", i.\"Suffix\", "
        "f.\"mailAddress1\", f.\"mailAddress2\", f.\"mailCity\", f.\"mailState\", f.\"mailZip\", "
        "f.\"resAddress1\", f.\"resAddress2\", f.\"resCity\", f.\"resState\", f.\"resZip\", i.\"EMail Address\" ");
    const QString order = QStringLiteral(
        "ORDER BY i.\"Last Name\" COLLATE QEL_FOLD, i.\"Goes By\" COLLATE QEL_FOLD, i.\"Indiv ID Num\" LIMIT ?");
    QSqlQuery rows = plain::prepared(
        db, zip.isEmpty() ? columns + QStringLiteral("FROM \"Individuals\" i JOIN \"FamilyRecords\" f "
                                                     "ON f.\"Family ID Num\" = i.\"Family ID Num\" ") + order
                          : columns + QStringLiteral("FROM \"FamilyRecords\" f CROSS JOIN \"Individuals\" i "
                                                     "ON i.\"Family ID Num\" = f.\"Family ID Num\" "
                                                     "WHERE substr(f.\"resZip\", 1, 5) = ? OR substr(f.\"mailZip\", 1, 5) = ? ")
                                + order);
    plain::run(rows, zip.isEmpty() ? QVariantList{count} : QVariantList{zip, zip, count});
    return rows;
}

// A person's address lines: the mailing address where there is one, else the residence.
QStringList addressLines(const QSqlQuery& row)
{
    const int first = row.value(5).toString().trimmed().isEmpty() ? 10 : 5;
    QStringList lines{row.value(first).toString().trimmed()};
    if (const QString second = row.value(first + 1).toString().trimmed(); !second.isEmpty())
        lines << second;
    lines << row.value(first + 2).toString().trimmed() + QStringLiteral(", ") + row.value(first + 3).toString().trimmed()
                 + QStringLiteral("  ") + row.value(first + 4).toString().trimmed();
    return lines;
}

// A sheet of 30 labels, 3 across and 10 down (of the people of `zip` where given).
void plainLabels(const QSqlDatabase& db, const QString& pdf, const QString& zip = {})
{
    QSqlQuery rows = firstPeople(db, 30, zip);
    plain::PdfSheet sheet(pdf);
    for (int label = 0; rows.next(); ++label) {
        const double x = 0.3 + 2.75 * (label % 3);
        double y = 0.7 + 1.0 * (label / 3);
        sheet.page->left(x, y, rows.value(1).toString().trimmed() + QLatin1Char(' ') + rows.value(2).toString().trimmed());
        for (const QString& line : addressLines(rows))
            sheet.page->left(x, y += 0.17, line);
    }
}

// The merge's first names, a line each, its fields quoted and separated by commas.
void plainMerge(const QSqlDatabase& db, const QString& csv)
{
    QSqlQuery rows = firstPeople(db, MergeFirstPage);
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("the merge file could not be written");
    QTextStream out(&file);
    while (rows.next()) {
        QStringList fields;
        for (int column = 0; column < 5; ++column)
            fields << QLatin1Char('"') + rows.value(column).toString().trimmed() + QLatin1Char('"');
        for (const QString& line : addressLines(rows))
            fields << QLatin1Char('"') + line + QLatin1Char('"');
        fields << QLatin1Char('"') + rows.value(15).toString().trimmed() + QLatin1Char('"');
        out << fields.join(QLatin1Char(',')) << "\r\n";
    }
}

// The first detail statement of June in name order: its head and its gifts with their splits.
void plainStatement(const QSqlDatabase& db, const QString& pdf)
{
    const QList<plain::Giver> first = plain::readGivers(db, QDate(2009, 6, 1), QDate(2009, 6, 30), 1);
    if (first.isEmpty())
        throw std::runtime_error("nobody gave in June");
    const plain::Giver& giver = first.front();
    QHash<qint32, QStringList> firsts;
    QSqlQuery household = plain::prepared(db, QStringLiteral("SELECT \"First Name\" FROM \"Individuals\" WHERE "
                                                             "\"Family ID Num\" = ? ORDER BY \"Family Rank Order\" LIMIT 2"));
    plain::run(household, {giver.family});
    while (household.next())
        firsts[giver.family] << household.value(0).toString();
    plain::PdfSheet sheet(pdf);
    plain::drawJuneDetail(*sheet.page, db, giver, firsts);
}

// The register's first gifts in entry order or by name (gone givers last), each with its giver's
// name, its total and its lines, the deposit found along its index (which folds case) and compared
// as spelt.
void plainDeposit(const QSqlDatabase& db, const QString& pdf, bool byName)
{
    QSqlQuery gifts = plain::prepared(
        db, QStringLiteral("SELECT r.\"Con ID Num\", i.\"Last Name\", i.\"Goes By\" FROM \"ContribRecords\" r "
                           "LEFT JOIN \"Individuals\" i ON i.\"Indiv ID Num\" = r.\"Indiv ID Num\" "
                           "WHERE r.\"Deposit\" COLLATE QEL_FOLD = ? AND r.\"Deposit\" = ? ORDER BY ")
                + (byName ? QStringLiteral("i.\"Indiv ID Num\" IS NULL, i.\"Last Name\" COLLATE QEL_FOLD, "
                                           "i.\"Goes By\" COLLATE QEL_FOLD, ")
                          : QString())
                + QStringLiteral("r.\"Con ID Num\" LIMIT ?"));
    plain::run(gifts, {JuneDeposit, JuneDeposit, DepositFirstPage});
    QSqlQuery lines = plain::prepared(db, QStringLiteral("SELECT \"Account\", \"Amount\" FROM \"ContribSplits\" "
                                                         "WHERE \"Con ID Num\" = ? ORDER BY \"Split ID Num\""));
    plain::PdfSheet sheet(pdf);
    sheet.page->left(0.6, 0.7, QStringLiteral("Audit Register for Deposit ID : ") + JuneDeposit);
    double y = 1.2;
    while (gifts.next()) {
        plain::run(lines, {gifts.value(0)});
        QList<std::pair<QString, plain::Currency>> split;
        plain::Currency total;
        while (lines.next()) {
            split.append({lines.value(0).toString(), plain::Currency::fromRaw(lines.value(1).toLongLong())});
            total += split.last().second;
        }
        sheet.page->left(0.6, y, gifts.value(1).toString() + QStringLiteral(", ") + gifts.value(2).toString());
        sheet.page->right(4.1, y, plain::money(total));
        for (const auto& [account, amount] : split) {
            sheet.page->left(4.25, y, account);
            sheet.page->right(8.0, y, plain::money(amount));
            y += 0.17;
        }
        if (split.isEmpty())
            y += 0.17;
    }
}

// The deposit list by its statement as written.
void plainDepositList(const QSqlDatabase& db)
{
    QSqlQuery deposits = plain::prepared(
        db, QStringLiteral("SELECT DISTINCT \"Deposit\", \"Con Date\" FROM \"ContribRecords\" ORDER BY \"Con Date\" DESC"));
    plain::run(deposits, {});
    QStringList list;
    while (deposits.next())
        list << deposits.value(0).toString();
    if (!list.contains(JuneDeposit))
        throw std::runtime_error("the set has no deposit of the first Sunday of June 2009");
}

// The summary's sums: prior and report period by account as stored, over the splits of the dates
// read in their stored order, each with its gift by number.
void plainSummary(const QSqlDatabase& db, const QString& pdf)
{
    QSqlQuery lines = plain::prepared(
        db, QStringLiteral("SELECT s.\"Account\", r.\"Con Date\" < ?, s.\"Amount\" FROM \"ContribSplits\" s NOT INDEXED "
                           "CROSS JOIN \"ContribRecords\" r ON r.\"Con ID Num\" = s.\"Con ID Num\" "
                           "WHERE r.\"Con Date\" >= ? AND r.\"Con Date\" <= ?"));
    plain::run(lines, {QStringLiteral("2009-06-01"), QStringLiteral("2009-01-01"), QStringLiteral("2009-06-30")});
    QMap<QString, std::pair<plain::Currency, plain::Currency>> sums;
    while (lines.next()) {
        auto& sum = sums[lines.value(0).toString()];
        (lines.value(1).toBool() ? sum.first : sum.second) += plain::Currency::fromRaw(lines.value(2).toLongLong());
    }
    plain::PdfSheet sheet(pdf);
    double y = 0.7;
    for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum) {
        sheet.page->left(0.625, y, sum.key());
        sheet.page->right(4.8, y, plain::money(sum->first));
        sheet.page->right(6.4, y, plain::money(sum->second));
        y += 0.2;
    }
}

int runPlainPage(const QString& run, const QString& folder)
{
    const QSqlDatabase db = plain::openSet(folder);
    qel::test::TempFolder out;
    QElapsedTimer timer;
    timer.start();
    try {
        if (run == QLatin1String("statements") || run == QLatin1String("pledges"))
            plainStatement(db, out.file(QStringLiteral("page.pdf")));
        else if (run == QLatin1String("labels"))
            plainLabels(db, out.file(QStringLiteral("page.pdf")));
        else if (run == QLatin1String("zip-labels"))
            plainLabels(db, out.file(QStringLiteral("page.pdf")), SixPeopleZip);
        else if (run == QLatin1String("zip-fullinfo"))
            plainLabels(db, out.file(QStringLiteral("page.pdf")), OneHouseholdZip);
        else if (run == QLatin1String("deposit") || run == QLatin1String("deposit-alpha"))
            plainDeposit(db, out.file(QStringLiteral("page.pdf")), run == QLatin1String("deposit-alpha"));
        else if (run == QLatin1String("deposit-list"))
            plainDepositList(db);
        else if (run == QLatin1String("summary"))
            plainSummary(db, out.file(QStringLiteral("page.pdf")));
        else
            plainMerge(db, out.file(QStringLiteral("merge.csv")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("page 1 after %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

// --- The parent ---------------------------------------------------------------------------------

// Gives households of the set the small jobs' ZIPs where none has them: the first three of two
// people, and the first other one with people.
void ensureSmallJobZips(YearOfGiftsSet& set)
{
    qel::db::Connection& c = set.connection;
    const auto households = [&c](const QString& zip) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM \"FamilyRecords\" WHERE \"resZip\" = ?"), {zip}).toInt();
    };
    const QString ofPeople = QStringLiteral(
        "UPDATE \"FamilyRecords\" SET \"resZip\" = ? WHERE \"Family ID Num\" IN (SELECT \"Family ID Num\" FROM "
        "\"Individuals\" GROUP BY \"Family ID Num\" HAVING COUNT(*) = ? ORDER BY \"Family ID Num\" LIMIT ?)");
    if (households(SixPeopleZip) == 0)
        c.exec(ofPeople, {SixPeopleZip, 2, 3});
    if (households(OneHouseholdZip) == 0)
        c.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resZip\" = ? WHERE \"Family ID Num\" = (SELECT "
                              "MIN(f.\"Family ID Num\") FROM \"FamilyRecords\" f JOIN \"Individuals\" i ON "
                              "i.\"Family ID Num\" = f.\"Family ID Num\" WHERE f.\"resZip\" <> ?)"),
               {OneHouseholdZip, SixPeopleZip});
}

// Runs this program again as `option run folder`, with the time from Begin to page 1 it printed.
void runChild(benchmark::State& state, const char* option, const char* run)
{
    if (std::strncmp(run, "zip-", 4) == 0)
        ensureSmallJobZips(YearOfGiftsSample(int(state.range(0))));
    RunChild(state, option, run, QStringLiteral("page 1 after ([0-9.]+) ms"), "begin_to_page1_s", 1000.0);
}

template <const char* Run>
void BM_FirstPage(benchmark::State& state)
{
    runChild(state, FirstPageOption, Run);
}
template <const char* Run>
void BM_PlainPage(benchmark::State& state)
{
    runChild(state, PlainPageOption, Run);
}

constexpr char Statements[] = "statements";
constexpr char Pledges[] = "pledges";
constexpr char Labels[] = "labels";
constexpr char Merge[] = "merge";
constexpr char ZipLabels[] = "zip-labels";
constexpr char ZipFullInfo[] = "zip-fullinfo";
constexpr char Deposit[] = "deposit";
constexpr char DepositAlpha[] = "deposit-alpha";
constexpr char DepositListRun[] = "deposit-list";
constexpr char Summary[] = "summary";

// Each run's pairs, in the order registered: the run, then its plain program.
class FirstPageReporter : public RunTimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto counter = run.counters.find("begin_to_page1_s");
            const double pageOne = counter == run.counters.end() ? -1 : counter->second.value;
            if (name.rfind("BM_FirstPage", 0) == 0) {
                pairs_.push_back({name.substr(0, name.find("/iterations")), run.GetAdjustedRealTime(), -1, pageOne, -1, {}});
            } else if (!pairs_.empty() && pairs_.back().plain < 0) {
                pairs_.back().plain = run.GetAdjustedRealTime();
                pairs_.back().plainPageOne = pageOne;
                pairs_.back().load = loadAverage();
            }
        }
        RunTimesReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        RunTimesReporter::Finalize();
        std::printf("\nPage 1 from a fresh process, the run against the plain program (process seconds; "
                    "Begin to page 1 in brackets; goal: Begin to page 1 within 0.5 s):\n");
        for (const Pair& pair : pairs_)
            std::printf("  %-34s %7.3f s (%6.3f) against %7.3f s (%6.3f): %.2fx  (load %s)\n", pair.name.c_str(),
                        pair.run, pair.pageOne, pair.plain, pair.plainPageOne,
                        pair.plain > 0 ? pair.run / pair.plain : 0.0, pair.load.c_str());
        // A small job's middle time at the largest size against the smallest.
        std::printf("\nSmall jobs, the middle run at %d families against %d (process; Begin to page 1; goal: within 2x):\n",
                    FirstPageFamilies[2], FirstPageFamilies[0]);
        for (const char* job : {ZipLabels, ZipFullInfo}) {
            const auto middle = [&](int families, double Pair::*figure) {
                std::vector<double> runs;
                const std::string name = std::string("BM_FirstPage/") + job + '/' + std::to_string(families);
                for (const Pair& pair : pairs_)
                    if (pair.name == name)
                        runs.push_back(pair.*figure);
                std::sort(runs.begin(), runs.end());
                return runs.empty() ? -1.0 : runs[runs.size() / 2];
            };
            const double big = middle(FirstPageFamilies[2], &Pair::run);
            const double small = middle(FirstPageFamilies[0], &Pair::run);
            const double bigPage = middle(FirstPageFamilies[2], &Pair::pageOne);
            const double smallPage = middle(FirstPageFamilies[0], &Pair::pageOne);
            if (big > 0 && small > 0)
                std::printf("  %-14s %7.3f s against %7.3f s: %.2fx; %6.3f s against %6.3f s: %.2fx\n", job, big, small,
                            big / small, bigPage, smallPage, smallPage > 0 ? bigPage / smallPage : 0.0);
        }
    }

private:
    struct Pair {
        std::string name;
        double run = -1;
        double plain = -1;
        double pageOne = -1;
        double plainPageOne = -1;
        std::string load;
    };
    std::vector<Pair> pairs_;
};

template <const char* Run>
void registerPairs(const char* name, const char* plainName)
{
    const int pairs = SmallBenchRun() ? 1 : 3;
    for (const int families : FirstPageFamilies)
        for (int pair = 0; pair < pairs; ++pair) {
            benchmark::RegisterBenchmark(name, BM_FirstPage<Run>)->Arg(families)->Iterations(1)->UseRealTime()->Unit(
                benchmark::kSecond);
            benchmark::RegisterBenchmark(plainName, BM_PlainPage<Run>)->Arg(families)->Iterations(1)->UseRealTime()->Unit(
                benchmark::kSecond);
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && (std::strcmp(argv[1], FirstPageOption) == 0 || std::strcmp(argv[1], PlainPageOption) == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const QString run = QString::fromLocal8Bit(argv[2]);
        const QString folder = QString::fromLocal8Bit(argv[3]);
        try {
            return std::strcmp(argv[1], FirstPageOption) == 0 ? runFirstPage(run, folder) : runPlainPage(run, folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    registerPairs<Statements>("BM_FirstPage/statements", "BM_PlainPage/statements");
    registerPairs<Pledges>("BM_FirstPage/pledges", "BM_PlainPage/pledges");
    registerPairs<Labels>("BM_FirstPage/labels", "BM_PlainPage/labels");
    registerPairs<Merge>("BM_FirstPage/merge", "BM_PlainPage/merge");
    registerPairs<ZipLabels>("BM_FirstPage/zip-labels", "BM_PlainPage/zip-labels");
    registerPairs<ZipFullInfo>("BM_FirstPage/zip-fullinfo", "BM_PlainPage/zip-fullinfo");
    registerPairs<Deposit>("BM_FirstPage/deposit", "BM_PlainPage/deposit");
    registerPairs<DepositAlpha>("BM_FirstPage/deposit-alpha", "BM_PlainPage/deposit-alpha");
    registerPairs<DepositListRun>("BM_FirstPage/deposit-list", "BM_PlainPage/deposit-list");
    registerPairs<Summary>("BM_FirstPage/summary", "BM_PlainPage/summary");
    FirstPageReporter reporter;
    return RunWidgetBenchmarks(argc, argv, &reporter, [] { YearOfGiftsSets().clear(); });
}

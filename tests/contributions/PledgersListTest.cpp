// The pledgers lists: every pledge by pledger of all years or one, the progress of one account
// and year with the giving looked up by person (nothing given, more given than pledged), every
// fifth line shaded, and the window's choices and run.

#include "support/AmericanLocale.h"
#include "GiftRows.h"
#include "contributions/giving/PledgesNotOnFile.h"
#include "contributions/pledgers/PledgersList.h"
#include "contributions/pledgers/TPledgersListForm.h"
#include "core/settings/TPreferences.h"
#include "members/MembersDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/DestinationGroup.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/ui/ModalShow.h"
#include "support/GoldenFile.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace qel::contributions;
using namespace qel::widgets;

TEST(PledgersListTest, EveryFifthLineIsShaded)
{
    QList<int> shaded;
    // Line numbers start at 1; from 1 to 12, only 5 and 10 are shaded.
    for (int line = 1; line <= 12; ++line)
        if (PledgersLineShaded(line))
            shaded << line;
    EXPECT_EQ(shaded, QList<int>({5, 10}));
}

namespace {

// Builds print settings with shading on or off at a shade of 20, which shadedCells looks for.
tPledgersPrint shaded(bool on)
{
    tPledgersPrint print;
    print.Shading = on;
    print.Shade = 20;
    return print;
}

int shadedCells(const QString& dump)
{
    int cells = 0;
    for (const QString& line : dump.split(QLatin1Char('\n')))
        cells += line.trimmed().startsWith(QStringLiteral("shade ")) && line.endsWith(QStringLiteral(" 20%"));
    return cells;
}

} // namespace

TEST(PledgersListTest, PledgesListOverTwoPages)
{
    const qel::test::AmericanLocale locale;
    QList<tPledgeLine> lines;
    // Pledger01 to Pledger60 are zero-padded to two digits. Odd i pledges in 2009 and even i in
    // 2008, every third i is Building Fund, and the amount is 10 × i.
    for (int i = 1; i <= 60; ++i)
        lines << tPledgeLine{QStringLiteral("Pledger%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Ann"), QString(),
                             2008 + i % 2, i % 3 == 0 ? QStringLiteral("Building Fund") : QStringLiteral("Tithe"),
                             qel::db::Currency::fromUnits(10 * i), QStringLiteral("Monthly")};
    qel::report::ReportCanvas off;
    DrawPledgesList(off, lines, shaded(false));
    // With shading off, no cell is shaded.
    EXPECT_EQ(shadedCells(qel::report::dumpDocument(off.document())), 0);
    qel::report::ReportCanvas canvas;
    DrawPledgesList(canvas, lines, shaded(true));
    const QString text = qel::report::dumpDocument(canvas.document());
    // 60 lines run onto a second page.
    EXPECT_EQ(canvas.document().pageCount(), 2);
    // The total is 10 × (1 + … + 60) = 10 × 1830 = $18,300.00.
    EXPECT_TRUE(text.contains("$18,300.00"));
    qel::test::expectGolden(QStringLiteral("contributions/golden/PledgersList.txt"), text);
}

TEST(PledgersListTest, ProgressListWithNothingGivenAndMoreGivenThanPledged)
{
    const qel::test::AmericanLocale locale;
    // The fields are last name, first name, suffix, interval, pledged and given. Carter's given is
    // an empty Currency, for nothing given.
    const QList<tProgressLine> lines{
        {"Anderson", "Robert", "Jr.", "Monthly", qel::db::Currency::fromUnits(1200), qel::db::Currency::fromUnits(25)},
        {"Baker", "Susan", "", "Weekly", qel::db::Currency::fromUnits(600), qel::db::Currency::fromUnits(700)},
        {"Carter", "Helen", "", "Annual", qel::db::Currency::fromUnits(300), qel::db::Currency()},
        {"Dunn", "Ed", "", "Unspecified", qel::db::Currency::fromUnits(50), qel::db::Currency::fromUnits(10)},
        {"Evans", "Fay", "", "Quarterly", qel::db::Currency::fromUnits(80), qel::db::Currency::fromUnits(20)},
    };
    qel::report::ReportCanvas canvas;
    DrawPledgeProgress(canvas, QStringLiteral("Building Fund"), 2009, lines, shaded(true));
    const QString text = qel::report::dumpDocument(canvas.document());
    // The suffix is printed straight after the last name, with no space.
    EXPECT_TRUE(text.contains("AndersonJr., Robert"));
    // Baker gave 700 against 600 pledged; the 100.00 over shows in parentheses.
    EXPECT_TRUE(text.contains("($100.00)"));  // more given than pledged
    EXPECT_TRUE(text.contains("for Pledges to Building Fund during 2009"));
    qel::test::expectGolden(QStringLiteral("contributions/golden/PledgersProgress.txt"), text);
}

class PledgersListSetTest : public MembersDataModuleTest {
protected:
    void addPledge(qint32 indivId, int year, const QString& account, const char* amount, const QString& interval)
    {
        const auto pastRules = PastTheRecordRules();
        // Writes through a Table over the catalogue's ContribPledges definition. The amount is set
        // as text.
        qel::db::Table pledge(db, *db.catalogueTable(QStringLiteral("ContribPledges")));
        pledge.open();
        pledge.append();
        pledge.setValue(QStringLiteral("Indiv ID Num"), indivId);
        pledge.setValue(QStringLiteral("Pledge Year"), year);
        pledge.setValue(QStringLiteral("Pledge Account"), account);
        pledge.setValue(QStringLiteral("Pledge Amount"), QString::fromLatin1(amount));
        pledge.setValue(QStringLiteral("Pledge Interval"), interval);
        pledge.post();
    }

    // Robert's 2009 Building Fund pledge of 1,200.00 and his 25.00 gift to it come with the set.
    void addPledgesAndGifts()
    {
        addPledge(1, 2008, QStringLiteral("Tithe"), "500", QStringLiteral("Weekly"));
        addPledge(4, 2009, QStringLiteral("Building Fund"), "600", QStringLiteral("Weekly"));
        addPledge(2, 2009, QStringLiteral("Tithe"), "100", QStringLiteral("Annual"));
        addPledge(6, 2009, QStringLiteral("Building Fund"), "300", QStringLiteral("Annual"));
        // Person 4 gives 700.00 to the Building Fund in 2009; the 5.00 Tithe split is another
        // account.
        addGift(db, 4, QDate(2009, 6, 1), {{"Building Fund", "700.00"}, {"Tithe", "5.00"}});
        // A 2010 gift, outside the 2009 pledge year.
        addGift(db, 4, QDate(2010, 1, 1), {{"Building Fund", "50.00"}});
        // Person 2 pledged to Tithe, so this Building Fund gift appears in no progress line.
        addGift(db, 2, QDate(2009, 6, 1), {{"Building Fund", "10.00"}});
    }
};

TEST(PledgersListTest, OutputOptionsAskCopiesAndCollationForThePrinter)
{
    TOutputOptionsForm options;
    // The window opens on preview, with copies and collation disabled.
    EXPECT_EQ(options.Destination->ReportDestination(), qel::report::Destination::Preview);
    EXPECT_FALSE(options.Copies->isEnabled());
    EXPECT_FALSE(options.Collate->isEnabled());

    options.Destination->Choose(DestinationGroup::Choice::Printer);
    EXPECT_TRUE(options.Copies->isEnabled());
    EXPECT_FALSE(options.Collate->isEnabled());  // one copy: nothing to collate
    options.Copies->setValue(3);
    EXPECT_TRUE(options.Collate->isEnabled());
    // Collation is checked unless cleared, so 3 copies give {3, true}.
    EXPECT_EQ(options.ChosenCopies(), (qel::report::PrintCopies{3, true}));
    options.Collate->setChecked(false);
    EXPECT_EQ(options.ChosenCopies(), (qel::report::PrintCopies{3, false}));

    options.Destination->Choose(DestinationGroup::Choice::Pdf);
    // Leaving the printer disables copies again.
    EXPECT_FALSE(options.Copies->isEnabled());
}

TEST_P(PledgersListSetTest, PledgesOfAllYearsOrOneAndTheProgressOfAnAccount)
{
    addPledgesAndGifts();
    // 2009 is pledged three times but listed once. The years run newest first.
    EXPECT_EQ(PledgeYears(db), QList<int>({2009, 2008}));
    const auto pledges = [this](std::optional<int> year) {
        QStringList lines;
        for (const tPledgeLine& line : PledgesByPledger(db, year))
            lines << QStringLiteral("%1 %2 %3 %4").arg(line.FirstName).arg(line.Year).arg(line.Account, line.Amount.toString());
        return lines;
    };
    EXPECT_EQ(pledges(std::nullopt), QStringList({"Mary 2009 Tithe 100.00", "Robert 2008 Tithe 500.00",
                                                  "Robert 2009 Building Fund 1200.00", "Susan 2009 Building Fund 600.00",
                                                  "Helen 2009 Building Fund 300.00"}));
    // Narrowing to 2009 drops Robert's 2008 Tithe pledge and keeps the order of the rest.
    EXPECT_EQ(pledges(2009), QStringList({"Mary 2009 Tithe 100.00", "Robert 2009 Building Fund 1200.00",
                                          "Susan 2009 Building Fund 600.00", "Helen 2009 Building Fund 300.00"}));

    QStringList progress;
    for (const tProgressLine& line : PledgeProgressLines(db, QStringLiteral("Building Fund"), 2009))
        progress << QStringLiteral("%1 %2 %3").arg(line.FirstName, line.Pledged.toString(), line.Given.toString());
    // Susan's 700.00 is her 2009 Building Fund split only; her 2010 gift of 50.00 is left out.
    // Helen gave nothing and shows 0.00.
    EXPECT_EQ(progress, QStringList({"Robert 1200.00 25.00", "Susan 600.00 700.00", "Helen 300.00 0.00"}));
}

TEST_P(PledgersListSetTest, TheListsNameThePledgesOfPledgersNoLongerOnFile)
{
    const qel::test::AmericanLocale locale;
    addPledgesAndGifts();
    // With every pledger on file, the line is empty.
    EXPECT_TRUE(PledgesNotCountedLine(db, std::nullopt).isEmpty());
    // 77 and 78 were deleted; their pledges stay on file, and the lists leave them out.
    addPledge(77, 2009, QStringLiteral("Building Fund"), "250", QStringLiteral("Weekly"));
    // The account is in lower case.
    addPledge(78, 2009, QStringLiteral("building fund"), "50", QStringLiteral("Weekly"));
    addPledge(77, 2008, QStringLiteral("Tithe"), "20", QStringLiteral("Weekly"));
    const struct {
        std::optional<int> year;
        std::optional<QString> account;
        const char* line;
    } cases[] = {
        {std::nullopt, std::nullopt, "Not counted: 3 pledges, $320.00, of pledgers no longer on file"},
        {2009, std::nullopt, "Not counted: 2 pledges, $300.00, of pledgers no longer on file"},
        {2009, QStringLiteral("Building Fund"), "Not counted: 2 pledges, $300.00, of pledgers no longer on file"},
        {2008, QStringLiteral("Tithe"), "Not counted: 1 pledge, $20.00, of pledgers no longer on file"},
        {2009, QStringLiteral("Tithe"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PledgesNotCountedLine(db, c.year, c.account), QString::fromLatin1(c.line))
            << c.year.value_or(0) << " " << qPrintable(c.account.value_or(QString()));

    // The line follows the total.
    qel::report::ReportCanvas canvas;
    // Draws the 2009 list with default print settings and the not-counted line for 2009.
    DrawPledgesList(canvas, PledgesByPledger(db, 2009), tPledgersPrint{},
                    PledgesNotCountedLine(db, 2009));
    const QString dump = qel::report::dumpDocument(canvas.document());
    // The 2009 total is 100 + 1200 + 600 + 300 = $2,200.00.
    const qsizetype total = dump.indexOf(QStringLiteral("\"$2,200.00\""));
    ASSERT_GE(total, 0) << qPrintable(dump);
    EXPECT_GT(dump.indexOf(QStringLiteral("Not counted: 2 pledges, $300.00, of pledgers no longer on file")), total);
}

TEST_P(PledgersListSetTest, TheWindowOffersTheYearsAndPrintsTheChosenList)
{
    addPledgesAndGifts();
    // The shade preference set here shows in the window's shade box.
    qel::core::Program().GlobalPreferences.setLineShade(15);
    TPledgersListForm form(db);
    form.FormShow();
    QStringList years;
    for (int i = 0; i < form.YearEdit->count(); ++i)
        years << form.YearEdit->itemText(i);
    // "All years" comes first, then the pledge years newest first.
    EXPECT_EQ(years, QStringList({"All years", "2009", "2008"}));
    EXPECT_TRUE(form.rbPledgesOnly->isChecked());
    EXPECT_EQ(form.LineShadeEdit->value(), 15);
    EXPECT_TRUE(form.FontEdit->text().startsWith("Times New Roman, 12pt"));
    ASSERT_NE(form.wwDBGrid1->dataset(), nullptr);
    EXPECT_EQ(form.wwDBGrid1->dataset()->recordCount(), 3);
    EXPECT_EQ(form.wwDBGrid1->dataset()->value(QStringLiteral("Pledge Account")).toString(), "Building Fund");

    form.LineShadeEdit->setValue(30);
    // Leaving the shade box writes its value back into the global preferences.
    form.LineShadeEditExit();
    EXPECT_EQ(qel::core::Program().GlobalPreferences.LineShade(), 30);
    form.cbUseLineShading->setChecked(false);
    // Clearing the check box turns shading off in the settings the print uses.
    EXPECT_FALSE(form.PrintSettings().Shading);

    qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("pledgers.pdf"));
    // The file prompt is answered with the PDF path, and the output options dialog is run with Pdf
    // chosen and accepted.
    prompts.thenChooseSaveFile(pdf);
    qel::ui::ModalShowOverride choose([](QDialog& dialog) {
        dynamic_cast<TOutputOptionsForm&>(dialog).Destination->Choose(DestinationGroup::Choice::Pdf);
        return int(QDialog::Accepted);
    });
    form.rbPledgesAndGiving->setChecked(true);
    form.PrintButtonClick();
    ASSERT_TRUE(form.LastRun.has_value());
    // The last run is recorded as delivered, and the file written is not empty.
    EXPECT_EQ(form.LastRun->outcome, qel::report::RunOutcome::Delivered);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

QEL_ON_EVERY_BACKEND(PledgersListSetTest);

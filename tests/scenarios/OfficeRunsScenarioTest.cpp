// The office's runs through the main program: a gift entered, corrected and deleted in
// contribution entry, then a name list and the giving statements run to PDF files.

#include "ProgramScenario.h"

#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "platform/db/Currency.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "printing/params/OutputFormList.h"
#include "printing/window/TPrintNamesForm.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrintColumn.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using namespace qel::contributions;
using namespace qel::printing;
using qel::db::Currency;
using qel::ui::Answer;
using qel::widgets::RecordNavigator;

namespace {

// Fixture for the office runs; its helpers read the stored database through `stored` and write run
// output into a temporary folder.
class OfficeRunsScenarioTest : public ProgramScenario {
protected:
    // A missing record gives a null QVariant, and toLongLong turns that into 0. The result is in
    // raw currency units, so it is compared against Currency::fromUnits(...).raw().
    qint64 storedTotal(const QVariant& gift)
    {
        return stored.scalar(R"(SELECT "Total" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toLongLong();
    }
    qint64 storedSplits(const QVariant& gift)
    {
        // COALESCE makes a gift with no splits sum to 0 rather than NULL, so the check after the
        // delete can compare against 0.
        return stored.scalar(R"(SELECT COALESCE(SUM("Amount"), 0) FROM "ContribSplits" WHERE "Con ID Num" = ?)", {gift})
            .toLongLong();
    }
    static bool isPdf(const QString& file)
    {
        QFile written(file);
        // The && chain stops at a failed open before anything is read. The size floor of 1000
        // bytes rejects a file that holds only the header or a stub.
        return written.open(QIODevice::ReadOnly) && written.read(5) == "%PDF-" && written.size() > 1000;
    }

    // Both PDF files are written into this folder.
    qel::test::TempFolder outputs;
};

TEST_F(OfficeRunsScenarioTest, AGiftIsEnteredCorrectedAndDeleted)
{
    // Taken before the window opens, so the last check can show the entry, correction and deletion
    // left the gift count as it was.
    const int giftsBefore = stored.scalar(R"(SELECT COUNT(*) FROM "ContribRecords")").toInt();
    inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TEnterContribsForm&>(window);
        const QString lastName = stored.scalar(R"(SELECT MAX("Last Name") FROM "Individuals")").toString();
        // Typing the highest last name into the search should move tbIndivInfo onto that person.
        // The assertion confirms the search landed there before that person is taken as the giver.
        QTest::keyClicks(form.SearchEdit, lastName);
        ASSERT_EQ(dm().tbIndivInfo->value("Last Name").toString(), lastName);
        const QVariant giver = dm().tbIndivInfo->value("Indiv ID Num");

        form.EnterNewButton->click();
        ASSERT_TRUE(form.IsEntering());
        // The gift record must be posted before its Con ID Num can be read on the next line and
        // used in every later query.
        form.ConGridEnter(); // the gift is posted and its first split started
        const QVariant gift = dm().tbConRecs->value("Con ID Num");
        auto* splits = form.ConGrid->dataModel();
        // A negative row means the split could not be added, and the setData calls below would
        // then have no row to use.
        const int row = splits->newRow();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(splits->setData(splits->index(row, splits->columnOf(QStringLiteral("Account"))), QStringLiteral("Tithe")));
        ASSERT_TRUE(splits->setData(splits->index(row, splits->columnOf(QStringLiteral("Amount"))), QStringLiteral("25")));
        // If the save is refused, the failure shows the text of the last prompt.
        ASSERT_TRUE(form.SaveButtonClick()) << qPrintable(prompts.lastText());
        EXPECT_EQ(stored.scalar(R"(SELECT "Indiv ID Num" FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}), giver);
        EXPECT_EQ(storedTotal(gift), Currency::fromUnits(25).raw());

        // Corrected: the gift chosen in the giver's list, its split typed over.
        ASSERT_TRUE(dm().tbConRecs->locate({QStringLiteral("Con ID Num")}, {gift}));
        // AllContribsListChoose acts on the current record of tbConRecs, so the locate above has
        // to come first.
        form.AllContribsListChoose();
        ASSERT_TRUE(form.IsEntering());
        dm().tbConSplits->edit();
        dm().tbConSplits->setValue(QStringLiteral("Amount"), QStringLiteral("40"));
        ASSERT_TRUE(form.SaveButtonClick()) << qPrintable(prompts.lastText());
        // Only the split was typed over, yet both the total and the split sum must read 40. That
        // shows the gift's total follows its splits.
        EXPECT_EQ(storedTotal(gift), Currency::fromUnits(40).raw());
        EXPECT_EQ(storedSplits(gift), Currency::fromUnits(40).raw());

        // Deleted with its splits, after the question.
        ASSERT_TRUE(dm().tbConRecs->locate({QStringLiteral("Con ID Num")}, {gift}));
        // The answer is queued before the click because the delete asks its question during the
        // click.
        prompts.thenAnswer(Answer::Yes);
        form.ContribsNavigator->BtnClick(RecordNavigator::nbDelete);
        EXPECT_EQ(stored.scalar(R"(SELECT COUNT(*) FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toInt(), 0);
        EXPECT_EQ(storedSplits(gift), 0);
    });
    // Checked after the window has closed.
    EXPECT_EQ(stored.scalar(R"(SELECT COUNT(*) FROM "ContribRecords")").toInt(), giftsBefore);
    // Only error prompts count here; the delete question is expected.
    EXPECT_TRUE(prompts.shown(qel::test::ScriptedPrompts::Kind::Error).empty()) << qPrintable(prompts.lastText());
}

TEST_F(OfficeRunsScenarioTest, ANameListAndTheStatementsRunToPdfFiles)
{
    const QString names = outputs.file(QStringLiteral("names.pdf"));
    inWindow(QStringLiteral("nPrintNames"), QStringLiteral("PrintNamesForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TPrintNamesForm&>(window);
        // The activated signal is emitted by hand because Qt raises it only for a user's choice,
        // not for setCurrentIndex.
        emit form.findChild<QComboBox*>(QStringLiteral("OutputFormCombo"))
            ->activated(OutputFormNumber(OutputForm::NameAddressPhone));
        form.findChild<QRadioButton*>(QStringLiteral("rbPdf"))->click();
        // Queued before the printing starts, so the save dialog raised during the run gets this
        // path.
        prompts.thenChooseSaveFile(names);
        form.BeginPrintingButtonClick();
    });
    EXPECT_TRUE(isPdf(names));

    const QString statements = outputs.file(QStringLiteral("statements.pdf"));
    inWindow(QStringLiteral("conStatements"), QStringLiteral("StatementsForm"), [&](QDialog& window) {
        auto& form = dynamic_cast<TStatementsForm&>(window);
        // Prior runs from 2008-07-01, and From and To cover 2009-04-01 through 2009-06-30, ending
        // on the report date.
        form.ReportDateEdit->setDate(QDate(2009, 6, 30));
        form.PriorEdit->setDate(QDate(2008, 7, 1));
        form.FromEdit->setDate(QDate(2009, 4, 1));
        form.ToEdit->setDate(QDate(2009, 6, 30));
        form.Column->Destination->rbPdf->setChecked(true);
        prompts.thenChooseSaveFile(statements);
        form.Column->Begin->click();
        // LastRun is filled in by the Begin click; more than 10 pages shows the statements ran
        // over many givers.
        ASSERT_TRUE(form.Column->LastRun.has_value());
        EXPECT_EQ(form.Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
        EXPECT_GT(form.Column->LastRun->pages, 10);
    });
    EXPECT_TRUE(isPdf(statements));
    EXPECT_TRUE(prompts.shown(qel::test::ScriptedPrompts::Kind::Error).empty()) << qPrintable(prompts.lastText());
}

} // namespace

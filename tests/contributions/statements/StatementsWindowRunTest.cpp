// "&Begin printing" of the statements window: the run prints the window's choices to the preview,
// the panels count the statements, and no second run starts inside one.

#include "contributions/state/ContributionsState.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "contributions/statements/TPledgeStatementOptionsForm.h"
#include "contributions/statements/TStatementsForm.h"
#include "widgets/PrintColumn.h"
#include "core/picklists/PickListNames.h"
#include "members/MembersDataModule.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/SetUpBase.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qel::contributions;

class StatementsWindowRunTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        qel::core::ContribAccountsList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
        form = std::make_unique<TStatementsForm>(db);
        form->FormShow();
        form->StatementsCombo->setCurrentIndex(1);
        form->ReportDateEdit->setDate(QDate(2009, 3, 31));
        form->PriorEdit->setDate(QDate(2009, 1, 1));
        form->FromEdit->setDate(QDate(2009, 3, 1));
        form->ToEdit->setDate(QDate(2009, 3, 31));
        form->Column->Destination->rbScreen->setChecked(true);
        form->Column->PreviewHandler = [this](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
            shown = std::move(document);
            caption = title;
        };
    }

    QStringList texts() const
    {
        QStringList all;
        for (int page = 0; shown && page < shown->pageCount(); ++page)
            for (const qel::report::Primitive* item : shown->texts(page))
                all << item->text;
        return all;
    }

    std::unique_ptr<TStatementsForm> form;
    std::shared_ptr<const qel::report::ReportDocument> shown;
    QString caption;
};

TEST_P(StatementsWindowRunTest, ASummaryRunGoesToThePreviewAndCountsItsStatements)
{
    form->Column->Begin->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Contributions Statements Preview"));
    EXPECT_EQ(shown->pageCount(), 2);
    const QStringList all = texts();
    EXPECT_EQ(all.count(QStringLiteral("Summary record of donations received from 1/1/2009 to 3/31/2009.")), 2);
    EXPECT_EQ(all.count(QStringLiteral("TOTAL CONTRIBUTED")), 2);
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  2"));
    EXPECT_TRUE(form->Column->Begin->isEnabled());
    EXPECT_FALSE(form->Column->Abort->isEnabled());
}

// "PDF file" writes the statements, offered under the run's name, to the file chosen and names it;
// the window's record keeps the choice as the screen.
TEST_P(StatementsWindowRunTest, APdfRunWritesTheStatementsToTheFileChosen)
{
    const qel::test::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("statements.pdf"));
    prompts.thenChooseSaveFile(pdf);
    form->Column->Destination->rbPdf->setChecked(true);
    form->Column->Begin->click();
    EXPECT_FALSE(shown);
    const auto offered = prompts.shown(qel::test::ScriptedPrompts::Kind::SaveFile);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(offered.front().start.endsWith(QStringLiteral("/Contributions Statements.pdf"))) << qPrintable(offered.front().start);
    ASSERT_TRUE(form->Column->LastRun.has_value());
    EXPECT_EQ(form->Column->LastRun->outcome, qel::report::RunOutcome::Delivered);
    EXPECT_EQ(form->Column->LastRun->pages, 2);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  2"));
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral("  Saved to statements.pdf"));
    EXPECT_TRUE(form->Column->Begin->isEnabled());

    tStatementsPrintParms parms;
    form->FormToStatementParms(parms);
    EXPECT_EQ(parms.Destination(), 1);
}

TEST_P(StatementsWindowRunTest, APledgeRunTakesTheOptionsChosenInTheWindow)
{
    // One giver pledged; with a summary chosen as the alternative, the other gets one.
    form->StatementsCombo->setCurrentIndex(5);
    ASSERT_TRUE(form->PledgeSetupButton->isEnabled());
    {
        qel::ui::ModalShowOverride user([](QDialog& dialog) {
            auto& options = static_cast<TPledgeStatementOptionsForm&>(dialog);
            options.AlternativeRadios[2]->setChecked(true);
            options.OKButtonClick();
            return dialog.result();
        });
        form->PledgeSetupButton->click();
    }
    EXPECT_EQ(Contributions().NonPledgerAlternative, 2);
    form->Column->Begin->click();
    Contributions().NonPledgerAlternative = 0;
    ASSERT_TRUE(shown);
    const QStringList all = texts();
    EXPECT_EQ(all.count(QStringLiteral("Summary record of donations received from 1/1/2009 to 3/31/2009.")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Pledge Account")), 1);
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  2"));
}

TEST_P(StatementsWindowRunTest, AnAbortBeforeTheFirstStatementShowsNothingAndNoSecondRunStartsInside)
{
    // The click reaches the window while the run lets events through, before its first giver.
    bool printEnabledDuringRun = true;
    QTimer::singleShot(0, form.get(), [&] {
        printEnabledDuringRun = form->Column->Begin->isEnabled();
        form->Column->Abort->click();
    });
    form->Column->Begin->click();
    EXPECT_FALSE(printEnabledDuringRun);
    EXPECT_FALSE(shown);
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral(" Printing Aborted!"));
    EXPECT_TRUE(form->Column->Begin->isEnabled());
}

// A prior period that starts after the current one would drop the gifts between the two starts from
// every figure while the head still names the whole period: each type that counts from it is
// refused with both dates, the detail and report period statements, which do not, run.
TEST_P(StatementsWindowRunTest, APriorStartLaterThanThePeriodStartIsRefusedWhereTheTypeCountsFromIt)
{
    using Kind = qel::test::ScriptedPrompts::Kind;
    form->PriorEdit->setDate(QDate(2009, 3, 15));
    const struct {
        int item;
        bool refused;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        prompts.clear();
        shown.reset();
        form->StatementsCombo->setCurrentIndex(c.item);
        form->Column->Begin->click();
        const auto warnings = prompts.shown(Kind::Warning);
        ASSERT_EQ(warnings.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(warnings.front().text.contains(QStringLiteral("3/15/2009"))
                        && warnings.front().text.contains(QStringLiteral("3/1/2009")))
                << qPrintable(warnings.front().text);
        }
        EXPECT_EQ(shown != nullptr, !c.refused);
    }
}

QEL_ON_EVERY_BACKEND(StatementsWindowRunTest);

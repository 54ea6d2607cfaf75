// "Multi-year pledge reports": its controls as it opens, a run typed in as a secretary would to
// the preview with the margins taking effect, the message menu, and an empty selection.

#include "../statements/StatementSet.h"

#include "contributions/multiyear/TMultiYearPledgesForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "contributions/statements/TEditMessageForm.h"
#include "core/picklists/PickListNames.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/LimitedTextEdit.h"
#include "platform/ui/ModalShow.h"
#include "support/AmericanLocale.h"
#include "support/SetUpBase.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace qel::contributions;

// Each test gets a form that is already shown over the fixture's database, with its previews
// captured in `shown` and `caption`. The account list is set before the form is built so that
// FormShow fills the account combo from it. Tithe comes first and is the default, and a single
// Down key moves the run test on to Building Fund.
class MultiYearPledgesWindowTest : public StatementSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(StatementSetTest);
        qel::core::ContribAccountsList = {QStringLiteral("Tithe"), QStringLiteral("Building Fund")};
        form = std::make_unique<TMultiYearPledgesForm>(db);
        form->FormShow();
        // Replacing the preview handler keeps the report off the screen and hands the document to
        // the test. When no preview is made, `shown` stays null, and the empty-selection test
        // relies on that.
        form->Column->PreviewHandler = [this](std::shared_ptr<const qel::report::ReportDocument> document, const QString& title) {
            shown = std::move(document);
            caption = title;
        };
    }

    // Types `text` over what the box shows, as the focus comes in and leaves.
    static void typeOver(QWidget* box, const QString& text)
    {
        // A date edit is typed into through its inner line edit, so the select-all below reaches
        // the text the user actually sees.
        if (auto* date = qobject_cast<qel::ui::DateEdit*>(box))
            box = date->lineEdit();
        // Selecting everything first makes the typed text replace the current value rather than
        // being inserted into it. Spin boxes get the same treatment below.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->selectAll();
        qel::test::typeInto(box, text);
    }

    // Collects the text items of every page in page order. The loop's `shown &&` check makes the
    // result an empty list when no preview was made.
    QStringList shownTexts() const
    {
        QStringList all;
        for (int page = 0; shown && page < shown->pageCount(); ++page)
            for (const qel::report::Primitive* item : shown->texts(page))
                all << item->text;
        return all;
    }

    // Built in SetUp after the account list is set. Each test gets a fresh form.
    std::unique_ptr<TMultiYearPledgesForm> form;
    // Stays null until the preview handler receives a document.
    std::shared_ptr<const qel::report::ReportDocument> shown;
    QString caption;
};

TEST_P(MultiYearPledgesWindowTest, OpensWithItsDefaults)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Multi-year pledge reports"));
    EXPECT_EQ(form->ReportDateEdit->date(), today);
    // The default period end is the last day of the current month, so a day in a 30-day month
    // gives the 30th.
    EXPECT_EQ(form->PeriodEndEdit->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(form->ReportCombo->count(), 3);
    EXPECT_EQ(form->ReportCombo->currentText(), QStringLiteral("Summary statement report"));
    EXPECT_EQ(form->ReportCombo->itemText(2), QStringLiteral("Summary report of all pledges"));
    EXPECT_EQ(form->AccountCombo->currentText(), QStringLiteral("Tithe"));
    EXPECT_EQ(form->PledgePeriodStart->value(), today.year());
    // The pledge period defaults to three years: this year through two years from now.
    EXPECT_EQ(form->PledgePeriodEnd->value(), today.year() + 2);
    EXPECT_EQ(form->EnvTypeCombo->currentText(), QStringLiteral("Standard envelope"));
    EXPECT_EQ(form->TopMarginEdit->text(), QStringLiteral("0.50"));
    EXPECT_EQ(form->BottomMarginEdit->text(), QStringLiteral("0.70"));
    EXPECT_TRUE(form->cbUseTitles->isChecked());
    EXPECT_TRUE(form->cbShowCumulativeDue->isChecked());
    EXPECT_EQ(form->CumulativeDueEdit->text(), QStringLiteral("Cumulative year-to-date pledge amount due now : "));
    EXPECT_EQ(form->CumulativeDueEdit->maxLength(), 60);
    EXPECT_TRUE(form->Column->Destination->rbScreen->isChecked());
    EXPECT_TRUE(form->DontUseMessageItem->isChecked());
    EXPECT_FALSE(form->Column->Abort->isEnabled());
    EXPECT_EQ(form->Column->Printer->FontEdit->text(), QStringLiteral("Times New Roman, 12pt "));
}

// Adams pledged 1200.00 to the building fund for each of three years and gave 1500.00 in the first
// year. Brown pledged only for the middle year. With both of them pledgers of the chosen account,
// the run makes one statement per person, two pages in all.
TEST_P(MultiYearPledgesWindowTest, ARunTypedInGoesToThePreviewWithItsMargins)
{
    for (const int year : {2009, 2010, 2011})
        pledge(Adams, year, "Building Fund", "1200.00");
    gift(Adams, QDate(2009, 5, 3), {{QStringLiteral("Building Fund"), "1500.00"}});
    pledge(Brown, 2010, "Building Fund", "300.00");

    typeOver(form->ReportDateEdit, QStringLiteral("7/2/2010"));
    typeOver(form->PeriodEndEdit, QStringLiteral("6/30/2010"));
    form->AccountCombo->setFocus();
    // Moves the account combo from its default, Tithe, to Building Fund, the account the pledges
    // above were made to.
    QTest::keyClick(form->AccountCombo, Qt::Key_Down);
    typeOver(form->PledgePeriodStart, QStringLiteral("2009"));
    typeOver(form->PledgePeriodEnd, QStringLiteral("2011"));
    typeOver(form->TopMarginEdit, QStringLiteral("1.5"));
    typeOver(form->BottomMarginEdit, QStringLiteral("2"));
    typeOver(form->CumulativeDueEdit, QStringLiteral("Due by now: "));
    // The menu items act as a group: triggering the current "don't use" item unchecks it. The
    // second trigger then puts the message before the financial figures.
    form->DontUseMessageItem->trigger();
    form->BeforeFinancialsItem->trigger();
    EXPECT_FALSE(form->DontUseMessageItem->isChecked());
    EXPECT_TRUE(form->MessageBefore);
    // Set directly on the form. It prints once on each statement, so it appears twice in the
    // document.
    form->MultiYearMessageMemo = QStringLiteral("Building together.");

    const qel::test::AmericanLocale american;  // the amounts print in the workstation's currency form
    // Begin only produces a preview after the typed values have been read. The margin checks below
    // show that leaving each edit commits what was typed.
    form->Column->Begin->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Multi-year pledge reports"));
    EXPECT_EQ(form->TopMargin, 1.5);
    // Typing "2" into the bottom margin leaves the edit showing it reformatted to two decimals.
    EXPECT_EQ(form->BottomMarginEdit->text(), QStringLiteral("2.00"));
    ASSERT_EQ(shown->pageCount(), 2);
    const QStringList all = shownTexts();
    // The heading carries the typed report date and repeats on each of the two statements.
    EXPECT_EQ(all.count(QStringLiteral("Pledge Progress as of 7/2/2010")), 2);
    EXPECT_EQ(all.count(QStringLiteral("Building together.")), 2);
    // Only the label text was typed. The amount after it comes from the run, in US dollar form.
    EXPECT_TRUE(all.contains(QStringLiteral("Due by now: $300.00")));
    // The head stands an inch lower than on the 0.5 inch margin (1.610 there).
    for (const qel::report::Primitive* item : shown->texts(0)) {
        if (item->text == QStringLiteral("Pledge Progress as of 7/2/2010")) {
            // The top margin went from 0.5 to 1.5 inches, so the heading moves down by exactly
            // that inch, from 1.610 to 2.610.
            EXPECT_NEAR(item->y, 2.610, 0.001);
        }
    }
    EXPECT_EQ(form->Choices().bottomMargin, 2.0);
    // The count of statements made is right-aligned with leading spaces, so two statements show as
    // "  2".
    EXPECT_EQ(form->Column->Status.count->text(), QStringLiteral("  2"));
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral("  Finished."));
    EXPECT_TRUE(form->Column->Begin->isEnabled());
    EXPECT_FALSE(form->Column->Abort->isEnabled());
}

// No pledges are seeded here, so the default account, Tithe, has no pledger in the chosen period.
// The run is cut short with a single information prompt, and the status line keeps its idle text.
TEST_P(MultiYearPledgesWindowTest, NobodyPledgedShowsAMessageAndNoPreview)
{
    form->PledgePeriodStart->setValue(2009);
    form->Column->Begin->click();
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompts.count(qel::test::ScriptedPrompts::Kind::Information), 1);
    EXPECT_TRUE(prompts.shown().back().text.startsWith(QStringLiteral("Nobody pledged to the account \"Tithe\"")));
    EXPECT_EQ(form->Column->Status.status->text(), QStringLiteral("  Printing Status"));
}

// The override below stands in for the user in the editor dialog. Its closing brace removes it
// before the checks, so the message is read back both from the form and from the stored message
// file.
TEST_P(MultiYearPledgesWindowTest, TheMessageEditorKeepsTheMultiYearMessage)
{
    QString editorCaption;
    {
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            // The only modal dialog that the "EditMessageItem" action opens is the message editor,
            // which is why the static cast holds.
            auto& editor = static_cast<TEditMessageForm&>(dialog);
            editorCaption = editor.windowTitle();
            editor.MessageMemo->setPlainText(QStringLiteral("Three years, one hall."));
            editor.OKButtonClick();
            // Returning the dialog's own result passes OK's acceptance on to the code that opened
            // it.
            return dialog.result();
        });
        form->findChild<QAction*>(QStringLiteral("EditMessageItem"))->trigger();
    }
    EXPECT_EQ(editorCaption, QStringLiteral("Edit Multi-Year Pledge Message"));
    EXPECT_EQ(form->MultiYearMessageMemo, QStringLiteral("Three years, one hall."));
    QString error;
    // Reads the stored multi-year pledge message back from the program's data path, checking that
    // OK also wrote it out and did not only keep it on the form.
    EXPECT_EQ(ReadStatementMessage(qel::core::Program().DataPath.str(), StatementMessage::MultiYearPledge, &error),
              std::optional<QString>(QStringLiteral("Three years, one hall.")));
}

QEL_ON_EVERY_BACKEND(MultiYearPledgesWindowTest);

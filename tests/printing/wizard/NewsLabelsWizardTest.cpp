/*
 * Tests the newsletter-labels wizard against the print-names window model that the fixture
 * provides. It covers three things: the summary sentence built from a set of answers, what
 * applying answers does to the window's controls and selection criteria, and the dialog's walk
 * through its pages with Finish and Cancel. ApplyNewsLabels writes the answers into the model. The
 * tests read the effects back through ToSelectionOptions, the fixture's control helpers f() and
 * checked, and the model's own accessors.
 */
#include "core/settings/TPreferences.h"
#include "printing/names/PrintNamesModelFixture.h"
#include "printing/params/tPrintParms.h"
#include "printing/wizard/TNewsLabelsWizardForm.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <gtest/gtest.h>

using namespace qel::printing;

// The fixture supplies `model`, `f()` and `checked`, so this suite adds no state of its own.
class NewsLabelsWizardTest : public PrintNamesModelFixture {};

TEST_F(NewsLabelsWizardTest, TheSummaryJoinsThePhrasesOfTheAnswers)
{
    // Default-constructed answers give this first summary: all names, 3-up labels, titles, spouse,
    // informal names, label text, alphabetical order and the screen. The expected string fixes
    // both the wording and the order of the phrases.
    EXPECT_EQ(NewsLabelsSummary(NewsLabelsAnswers()),
              QStringLiteral("You want to print newsletter labels for all names using 3-up labels. You want to print "
                             "titles, include the spouse, you want to use Goes By names (informal name), and use Label "
                             "Text information when available. You want to print the labels in alphabetical order, and "
                             "see the labels on the screen first."));
    NewsLabelsAnswers other;
    other.group = NewsLabelsAnswers::NonMemberHouseholds;
    other.labels = NewsLabelsAnswers::LabelPrinter;
    // Label text being off drops its phrase from the summary, while titles and spouse get negative
    // phrases instead, as the expected text below shows.
    other.spouse = other.titles = other.labelText = other.screen = false;
    other.formalNames = other.bulkMail = true;
    // Formal names, bulk mail and the printer each switch their phrase, and the label-printer
    // answer reads as Dymo labels.
    EXPECT_EQ(NewsLabelsSummary(other),
              QStringLiteral("You want to print newsletter labels for all non-member households using Dymo labels. You "
                             "don't want to print titles, the spouse will not be included, you want to use First names "
                             "(formal name). You want to print the labels in bulk mail zip order, and send the labels "
                             "directly to the printer."));
}

TEST_F(NewsLabelsWizardTest, FinishingSetsTheWindowForTheLabelsAndPrintsNothing)
{
    // Only the answers that vary between cases; every other answer keeps its default.
    struct Case {
        int group;
        int labels;
        bool bulkMail, screen, formal;
    };
    // Each group and each label type appears once, and bulk mail, screen and formal names each
    // take both values across the rows.
    const Case cases[] = {
        {NewsLabelsAnswers::AllNames, NewsLabelsAnswers::Laser3Up, false, true, false},
        {NewsLabelsAnswers::MemberHouseholds, NewsLabelsAnswers::Laser2Up, true, false, true},
        {NewsLabelsAnswers::NonMemberHouseholds, NewsLabelsAnswers::LabelPrinter, false, true, true},
    };
    // The same model carries over from case to case, so each case also shows that the previous
    // case's settings are overwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Mail merge output, sort index 2 and an old header are set before applying, so the checks
        // below can see that applying replaces them.
        f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailMerge));
        f().choose(QStringLiteral("SortCombo"), 2);
        f().setText(QStringLiteral("HeaderEdit"), QStringLiteral("Old"));
        NewsLabelsAnswers a;
        a.group = c.group;
        a.labels = c.labels;
        a.bulkMail = c.bulkMail;
        a.screen = c.screen;
        a.formalNames = c.formal;
        ApplyNewsLabels(model, a);

        const SelectionOptions options = model.ToSelectionOptions();
        EXPECT_TRUE(options.criteria.newsletterList);
        // All names sets no household criterion, leaving memberHouseholds empty; the two household
        // groups set it to true or false.
        if (c.group == NewsLabelsAnswers::AllNames)
            EXPECT_FALSE(options.criteria.memberHouseholds.has_value());
        else
            EXPECT_EQ(options.criteria.memberHouseholds, c.group == NewsLabelsAnswers::MemberHouseholds);
        // An empty request means applying asked for no drop-down on the window.
        EXPECT_TRUE(f().takeDropDownRequest().isEmpty());
        EXPECT_EQ(model.ChosenOutputForm(), OutputForm::MailingLabels);
        EXPECT_EQ(f().groupValue(QStringLiteral("LabelType")), c.labels);
        EXPECT_EQ(model.DymoPanelShown(), c.labels == NewsLabelsAnswers::LabelPrinter);
        EXPECT_EQ(checked("cbBulkMail"), c.bulkMail);
        EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), 0);  // bulk mail order is the presort's
        // The name-format and address boxes end the same in every case, whatever the answers were.
        EXPECT_TRUE(checked("cbUseOne"));
        EXPECT_FALSE(checked("cbInvertName"));
        EXPECT_FALSE(checked("cbNoAddress"));
        EXPECT_FALSE(checked("cbAddressEMail"));
        // Screen and printer are opposite choices, and disk is never chosen.
        EXPECT_EQ(checked("rbScreen"), c.screen);
        EXPECT_EQ(checked("rbPrinter"), !c.screen);
        EXPECT_FALSE(checked("rbDisk"));
        EXPECT_EQ(model.FormalNames(), c.formal);
        // The header typed before applying is cleared.
        EXPECT_TRUE(f().editText(QStringLiteral("HeaderEdit")).isEmpty());
        // Applying moves the window to the print-control page.
        EXPECT_EQ(model.Page(), PrintNamesPage::PrintControl);
    }
}

TEST_F(NewsLabelsWizardTest, FinishingSetsTheNewsletterGroupAndKeepsTheOtherCriteria)
{
    // The user narrowed the list before opening the wizard: adults of Ames, member households.
    const QScopedValueRollback<bool> quiet(model.SuppressCriterionPrompts, true);
    f().setChecked(QStringLiteral("cbAgeGroup"), true);
    f().setText(QStringLiteral("AgeFromEdit"), QStringLiteral("18"));
    f().setText(QStringLiteral("AgeToEdit"), QStringLiteral("99"));
    f().setChecked(QStringLiteral("cbCity"), true);
    f().setText(QStringLiteral("CityEdit"), QStringLiteral("AMES"));
    f().setChecked(QStringLiteral("cbHouseholds"), true);
    // Default answers mean all names, which must untick households while leaving age and city
    // alone.
    ApplyNewsLabels(model, NewsLabelsAnswers());
    const SelectionOptions options = model.ToSelectionOptions();
    EXPECT_TRUE(options.criteria.newsletterList);
    EXPECT_FALSE(options.criteria.memberHouseholds.has_value());  // "all names": no household group
    EXPECT_FALSE(checked("cbHouseholds"));
    EXPECT_EQ(options.criteria.ageFrom, 18);
    EXPECT_EQ(options.criteria.city, QStringLiteral("AMES"));
    EXPECT_TRUE(checked("cbAgeGroup"));
    EXPECT_TRUE(checked("cbCity"));
    // Because field criteria are kept, the selection starts from field-based matching.
    EXPECT_EQ(options.firstStep, FirstStep::FieldBased);
}

TEST_F(NewsLabelsWizardTest, TheWizardWalksItsPagesAndCancelLeavesTheWindowAsItWas)
{
    // Both boxes are clicked first, so the effects of opening and of a later cancel can be
    // compared against them.
    f().click(QStringLiteral("cbNews"));
    f().click(QStringLiteral("cbHouseholds"));
    {
        // The wizard works directly on the window's model; the inner scope destroys it before the
        // checks that follow.
        TNewsLabelsWizardForm wizard(model);
        EXPECT_TRUE(checked("cbNews"));  // opening changes nothing yet
        EXPECT_TRUE(checked("cbHouseholds"));
        auto* back = wizard.findChild<QPushButton*>(QStringLiteral("BackButton"));
        auto* next = wizard.findChild<QPushButton*>(QStringLiteral("NextButton"));
        EXPECT_FALSE(back->isEnabled());
        // The first group and order answers lead to member households in the summary and to bulk
        // mail being checked after Finish.
        wizard.findChild<QAbstractButton*>(QStringLiteral("GroupAnswer1"))->click();
        wizard.findChild<QAbstractButton*>(QStringLiteral("OrderAnswer1"))->click();
        next->click();
        EXPECT_TRUE(back->isEnabled());
        // Two more clicks reach the last page, index 3, where Next reads Finish and the summary
        // memo is filled.
        next->click();
        next->click();
        EXPECT_EQ(wizard.PageIndex(), 3);
        EXPECT_EQ(next->text(), QStringLiteral("&Finish."));
        EXPECT_TRUE(wizard.findChild<QPlainTextEdit*>(QStringLiteral("SummaryMemo"))
                        ->toPlainText()
                        .contains(QStringLiteral("for all member households using 3-up labels.")));
        // Back restores the Next caption; two clicks then return to the last page and press
        // Finish, which accepts the dialog.
        back->click();
        EXPECT_EQ(next->text(), QStringLiteral("&Next"));
        next->click();
        next->click();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(checked("cbNews"));
    EXPECT_EQ(model.ToSelectionOptions().criteria.memberHouseholds, true);
    EXPECT_TRUE(checked("cbBulkMail"));

    // Cancel leaves the labels set up by Finish for the next run.
    TNewsLabelsWizardForm cancelled(model);
    // Rejecting a new wizard writes nothing, so the window keeps what the earlier Finish set.
    cancelled.reject();
    EXPECT_TRUE(checked("cbNews"));
    EXPECT_TRUE(checked("cbHouseholds"));
    EXPECT_EQ(model.ToSelectionOptions().criteria.memberHouseholds, true);
}

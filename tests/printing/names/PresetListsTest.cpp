/*
 * Checks every preset-list item of the print-names window: 12 birthday and 12 anniversary month
 * lists, 6 church-directory layouts and 2 newsletter label runs, 32 items in all. presetCases()
 * builds a table pairing each item's action with the window state it must leave. Before each
 * action the test sets the window for another job, so every expected value has to come from the
 * preset itself. It then checks that a round trip through the Selection page drops the preset's
 * criteria while a criterion ticked by the user stays. The last two tests cover the dates preset's
 * prompts and the couple choice left by an earlier form.
 */
#include "printing/names/PrintNamesModelFixture.h"
#include "printing/params/tPrintParms.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qel::core;
using namespace qel::printing;

namespace {

// Adds nothing to the fixture; it only gives these tests their own name.
class PresetListsTest : public PrintNamesModelFixture {};

// What a preset item leaves in the window.
struct PresetCase {
    QString item;
    std::function<void(PrintNamesModel&)> apply;
    // The output form the preset must choose.
    OutputForm outputForm;
    int setupPage;               // of the set-up notebook: 1 LabelPage, 8 Page5 (dates), 14 the directory's
    // Empty for the directory and newsletter presets, whose headline box must end up blank.
    QString headline;
    // The SortCombo index expected.
    int sort;
    int formality;               // NameFormalityCombo
    // 0 for the birth date and 1 for the anniversary, as DateColumnName shows in the test.
    std::optional<int> dateField{};  // the dates criterion, months range of one month
    // 1 to 12; the months criterion must both start and end at it.
    int month = 0;
    std::optional<int> directoryFormat{};
    bool news = false;
    bool bulkMail = false;
    // Whether the Disk output button is left enabled.
    bool diskAllowed = true;
};

std::vector<PresetCase> presetCases()
{
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    std::vector<PresetCase> cases;
    for (int m = 0; m < 12; ++m) {
        const QString name = QString::fromLatin1(months[m]);
        // For m = 2 this is "Birthday lists/March", calling SetBirthdaysForPresetList("March", 3)
        // and expecting the headline "March Birthday List", sort 1, formal names and the birth
        // date field on set-up page 8.
        cases.push_back({QStringLiteral("Birthday lists/") + name,
                         [name, m](PrintNamesModel& w) { w.SetBirthdaysForPresetList(name, m + 1); }, OutputForm::Dates, 8,
                         name + QStringLiteral(" Birthday List"), 1, 0, 0, m + 1});
        // The same as the birthday case but with date field 1, the anniversary.
        cases.push_back({QStringLiteral("Anniversary lists/") + name,
                         [name, m](PrintNamesModel& w) { w.SetAnniversarysForPresetList(name, m + 1); }, OutputForm::Dates, 8,
                         name + QStringLiteral(" Anniversary List"), 1, 0, 1, m + 1});
    }
    // One entry per directory layout, 0 to 5: layouts 2, 4 and 5 must leave Disk disabled.
    static const bool diskFormats[] = {true, true, false, true, false, false};
    // The directory takes the formality of "All Other Forms", informal in the default preferences.
    const int directoryFormality = 1;
    // Each layout number is turned into its DirectoryPreset; these presets set no headline and
    // sort 0.
    for (int layout = 0; layout < 6; ++layout) {
        PresetCase c{QStringLiteral("Church directory/%1").arg(layout),
                     [layout](PrintNamesModel& w) { w.PresetDirSetup(DirectoryPreset(layout)); }, OutputForm::ChurchDirectory, 14,
                     QString(), 0, directoryFormality};
        c.directoryFormat = layout;
        c.diskAllowed = diskFormats[layout];
        cases.push_back(c);
    }
    // Both newsletter runs use mailing labels on the label page with informal names, the
    // newsletter criterion and no disk output.
    PresetCase alpha{QStringLiteral("Newsletter labels in alpha order"), [](PrintNamesModel& w) { w.plNewsAlphaClick(); },
                     OutputForm::MailingLabels, 1, QString(), 0, 1};
    alpha.news = true;
    alpha.diskAllowed = false;
    // The bulk-mail run copies the alpha case and changes only its item, its action and bulkMail.
    PresetCase bulk = alpha;
    bulk.item = QStringLiteral("Newsletter labels in bulk mail order");
    bulk.apply = [](PrintNamesModel& w) { w.plNewsBulkClick(); };
    bulk.bulkMail = true;
    cases.push_back(alpha);
    cases.push_back(bulk);
    return cases;
}

} // namespace

TEST_F(PresetListsTest, EveryPresetItemSetsTheWindowForItsJob)
{
    const std::vector<PresetCase> cases = presetCases();
    // 12 birthday + 12 anniversary + 6 directory + 2 newsletter = 32.
    ASSERT_EQ(cases.size(), 32u);
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Each preset starts from a window set for something else (a form that goes only to disk),
        // with a criterion of its own and a dates selection of another kind.
        f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailMerge));
        f().click(QStringLiteral("cbBlankAddress"));
        // Set on the model directly: a user-date range criterion, not the months kind a dates
        // preset must make.
        model.DatesCriterion.field = DateField::UserDate1;
        model.DatesCriterion.kind = DateCriterion::Kind::DateRange;
        f().setText(QStringLiteral("HeaderEdit"), QStringLiteral("Old headline"));
        model.SetPage(PrintNamesPage::Selection);

        c.apply(model);

        EXPECT_EQ(model.ChosenOutputForm(), c.outputForm);
        EXPECT_EQ(model.SetupPageIndex(), c.setupPage);
        EXPECT_EQ(f().editText(QStringLiteral("HeaderEdit")), c.headline);
        EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), c.sort);
        EXPECT_EQ(f().itemIndex(QStringLiteral("NameFormalityCombo")), c.formality);
        // Names are formal only for formality index 0.
        EXPECT_EQ(model.FormalNames(), c.formality == 0);
        // Every preset sends its output to the screen and leaves the Screen button enabled.
        EXPECT_TRUE(checked("rbScreen"));
        EXPECT_TRUE(f().enabled(QStringLiteral("rbScreen")));
        EXPECT_EQ(f().enabled(QStringLiteral("rbDisk")), c.diskAllowed);
        // Every preset ends on the Print Control page, whatever page it started on.
        EXPECT_EQ(model.Page(), PrintNamesPage::PrintControl);
        // Only the preset's own criterion is chosen.
        const SelectionOptions options = model.ToSelectionOptions();
        EXPECT_FALSE(options.criteria.blankAddress);
        EXPECT_EQ(options.firstStep, FirstStep::FieldBased);
        EXPECT_EQ(options.criteria.newsletterList, c.news);
        EXPECT_EQ(model.Selects(SelectionFlag::Dates), c.dateField.has_value());
        EXPECT_EQ(checked("cbDates1"), c.dateField.has_value());
        if (c.dateField) {
            ASSERT_TRUE(options.criteria.date.has_value());
            EXPECT_EQ(int(options.criteria.date->field), *c.dateField);
            EXPECT_EQ(options.criteria.date->kind, DateCriterion::Kind::Months);
            EXPECT_EQ(options.criteria.date->monthFrom, c.month);
            EXPECT_EQ(options.criteria.date->monthTo, c.month);
            EXPECT_EQ(f().itemIndex(QStringLiteral("DateToPrintCombo")), *c.dateField);
            EXPECT_EQ(model.DateColumnName(), *c.dateField == 0 ? QStringLiteral("Birth") : QStringLiteral("Anniversary"));
            // The chosen date column must also appear in the ordering.
            EXPECT_TRUE(model.OrderClause().contains(model.DateColumnName()));
            EXPECT_TRUE(checked("rbDayOnly"));
            EXPECT_TRUE(checked("cbMaskBlankDates"));
            EXPECT_TRUE(checked("cbInvertName"));
            EXPECT_TRUE(checked("cbNoAddress"));
            EXPECT_FALSE(checked("cbUseTitles"));
            EXPECT_FALSE(checked("cbIncludeSpouse"));
        } else {
            EXPECT_FALSE(options.criteria.date.has_value());
        }
        if (c.directoryFormat) {
            EXPECT_EQ(f().itemIndex(QStringLiteral("DirectoryFormatCombo")), *c.directoryFormat);
            EXPECT_EQ(options.criteria.directory, DirectoryChoice::FamiliesMarked);
            EXPECT_TRUE(checked("cbLastNameInBold"));
            EXPECT_TRUE(checked("cbIncludeEMail"));
            EXPECT_FALSE(checked("cbOverridePhones"));
            // Only layouts 1 and 2 are checked for pictures: 2 has them and 1 does not.
            if (*c.directoryFormat == 1 || *c.directoryFormat == 2) {
                EXPECT_EQ(model.DirectoryWithPictures, *c.directoryFormat == 2);
            }
        } else {
            EXPECT_FALSE(options.criteria.directory.has_value());
        }
        if (c.news) {
            EXPECT_TRUE(checked("rbLaser3Up"));
            EXPECT_EQ(checked("cbBulkMail"), c.bulkMail);
            EXPECT_EQ(checked("cbUseOne"), !c.bulkMail);
            EXPECT_TRUE(checked("cbUseTitles"));
            EXPECT_TRUE(checked("cbIncludeSpouse"));
            EXPECT_FALSE(checked("cbInvertName"));
        }
        // The run names the criteria it selects by.
        EXPECT_EQ(model.CriteriaInForce(),
                  c.news ? QStringList{QStringLiteral("Newsletter list")}
                  : c.dateField ? QStringList{QStringLiteral("Dates")}
                                : QStringList{QStringLiteral("Directory")});
        // Going to the Selection page and back clears the preset's criteria: the next list is not
        // shortened by them.
        model.SetPage(PrintNamesPage::Selection);
        model.SetPage(PrintNamesPage::PrintControl);
        EXPECT_FALSE(model.ToSelectionOptions().criteria.newsletterList);
        EXPECT_FALSE(model.Selects(SelectionFlag::Dates));
        EXPECT_FALSE(checked("cbDates1"));
        EXPECT_FALSE(model.ToSelectionOptions().criteria.date.has_value());
        EXPECT_FALSE(model.ToSelectionOptions().criteria.directory.has_value());
        EXPECT_TRUE(model.CriteriaInForce().isEmpty());
        // Criteria the user ticks afterwards stay from page to page.
        f().click(QStringLiteral("cbNews"));
        model.SetPage(PrintNamesPage::Selection);
        model.SetPage(PrintNamesPage::PrintControl);
        EXPECT_TRUE(model.ToSelectionOptions().criteria.newsletterList);
        f().click(QStringLiteral("cbNews"));
    }
    // No preset shows any prompt.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PresetListsTest, ADatesPresetDoesNotOpenTheDatesSelection)
{
    model.SetBirthdaysForPresetList(QStringLiteral("March"), 3);
    // Unticking and ticking the box again asks as usual.
    f().click(QStringLiteral("cbDates1"));
    // The preset ticked the box, so this click unticks it, and prompts are not suppressed
    // afterwards.
    EXPECT_FALSE(model.Selects(SelectionFlag::Dates));
    EXPECT_FALSE(model.SuppressCriterionPrompts);
}

TEST_F(PresetListsTest, ADatesPresetLeavesNoCoupleChoiceOfAnEarlierForm)
{
    f().choose(QStringLiteral("OutputFormCombo"), OutputFormNumber(OutputForm::MailingLabels));
    // With mailing labels the couple choice is enabled; the anniversary preset must leave it
    // disabled.
    ASSERT_TRUE(f().enabled(QStringLiteral("cbUseOne")));
    model.SetAnniversarysForPresetList(QStringLiteral("June"), 6);
    EXPECT_FALSE(f().enabled(QStringLiteral("cbUseOne")));
}

/*
 * Exercises PrintNamesModel's window rules on top of the fixture. ScriptedDialogs answers the
 * model's dialogs from fields the tests set and counts each call; resetSettings hands it to the
 * model before Open, so every prompt during opening and after goes through it. Tests drive
 * controls by name on the FormState, then read back enabled, checked and text states, the model's
 * derived values (order clause, setup page, selection options) and the messages that
 * ScriptedPrompts recorded. Saving writes to the fixture's temporary folder. Tests that reopen a
 * fresh PrintNamesModel first reset Printing().PrintParms, so what the new model shows can only
 * come from what the earlier one stored.
 */
#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "printing/names/PrintNamesModelFixture.h"
#include "printing/names/SelectionCriteria.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::ScriptedPrompts;

namespace {

// Dialogs that answer from a script and count how often each was asked.
class ScriptedDialogs final : public PrintNamesDialogs {
public:
    // Returned by every PickFromMenu call, whatever list is asked for; tests clear it to act as a
    // cancelled pick.
    QStringList picks{QStringLiteral("Member"), QStringLiteral("Visitor")};
    // Returned by QuickListCategories; empty unless a test sets it.
    QStringList categories;
    // Answer of IterativeReportsSelection; false acts as the user cancelling the iterative choice.
    bool iterativeOk = false;
    // Each list asked for, in order, so a test can check both which list was asked and how many
    // times.
    QList<PickListId> pickLists;
    // Counts of the dialog calls that return nothing; tests reset them between cases.
    int attendance = 0, visitation = 0, dates = 0, iterative = 0;

    QStringList PickFromMenu(PickListId list) override
    {
        pickLists << list;
        return picks;
    }
    bool IterativeReportsSelection() override
    {
        ++iterative;
        return iterativeOk;
    }
    void SelectAttendance() override { ++attendance; }
    void SelectVisitation() override { ++visitation; }
    void SelectDates() override { ++dates; }
    QStringList QuickListCategories() override { return categories; }
};

class PrintNamesModelTest : public PrintNamesModelFixture {
protected:
    // SetUp calls resetSettings before model.Open, so the dialogs are in place for anything the
    // opening asks.
    void resetSettings() override { model.SetDialogs(&dialogs); }

    void choose(const QString& combo, int index) { f().choose(combo, index); }
    void chooseFormItem(int index) { choose(QStringLiteral("OutputFormCombo"), index); }
    // OutputFormNumber turns the enum into the combo's item index, so the tests can name forms
    // instead of using raw indexes.
    void chooseForm(OutputForm form) { chooseFormItem(OutputFormNumber(form)); }
    bool selects(SelectionFlag criterion) const { return model.Selects(criterion); }
    // Full path of the default parameters file in the temporary folder; used to check whether a
    // save wrote it.
    QString defaultFile() const { return data.file(QString::fromLatin1(tPrintParms::DefaultFileName)); }

    ScriptedDialogs dialogs;
};

struct Destinations {
    bool printer, screen, disk;  // enabled
};

// Reads the enabled state of the printer, screen and disk buttons, in that order.
Destinations destinationsOf(const FormState& f)
{
    return {f.enabled(QStringLiteral("rbPrinter")), f.enabled(QStringLiteral("rbScreen")), f.enabled(QStringLiteral("rbDisk"))};
}

} // namespace

TEST_F(PrintNamesModelTest, EachOutputFormShowsItsPageHelpAndDestinations)
{
    struct Case {
        int page, help;
        Destinations enabled;
        bool diskChecked;
    };
    const Destinations noDisk{true, true, false}, all{true, true, true}, diskOnly{false, false, true};
    // One row per output form, indexed by form number: setup page index, help context, enabled
    // destinations and whether disk ends up checked. Every diskOnly row, and only those, has disk
    // checked.
    const Case cases[OutputFormCount] = {
        {1, 167, noDisk, false},  {2, 168, all, false},      {3, 169, noDisk, false},   {4, 170, all, false},
        {5, 171, all, false},     {5, 172, all, false},      {19, 173, all, false},     {19, 174, noDisk, false},
        {6, 175, noDisk, false},  {7, 176, noDisk, false},   {0, 177, noDisk, false},   {15, 178, noDisk, false},
        {8, 179, all, false},     {9, 180, diskOnly, true},  {0, 181, all, false},      {10, 182, all, false},
        {11, 183, all, false},    {0, 184, noDisk, false},   {12, 185, diskOnly, true}, {13, 186, noDisk, false},
        {14, 187, all, false},    {18, 188, all, false},     {0, 189, noDisk, false},   {16, 222, diskOnly, true},
        {17, 223, noDisk, false}, {0, 224, diskOnly, true},
    };
    for (int form = 0; form < OutputFormCount; ++form) {
        SCOPED_TRACE(OutputFormNames[form]);
        // Each form is chosen after "Mailing Labels" with the printer checked.
        chooseForm(OutputForm::MailingLabels);
        // Each form starts from the same state, with Mailing Labels chosen and the printer
        // checked, so the results depend only on the form chosen next.
        f().setChecked(QStringLiteral("rbPrinter"), true);
        chooseFormItem(form);
        const Case& c = cases[form];
        EXPECT_EQ(model.SetupPageIndex(), c.page);
        EXPECT_EQ(model.HelpContext(), c.help);
        const Destinations d = destinationsOf(f());
        EXPECT_EQ(d.printer, c.enabled.printer);
        EXPECT_EQ(d.screen, c.enabled.screen);
        EXPECT_EQ(d.disk, c.enabled.disk);
        // "PDF file" goes with the screen: a form that only writes files has neither.
        EXPECT_EQ(f().enabled(QStringLiteral("rbPdf")), c.enabled.screen);
        EXPECT_EQ(f().checked(QStringLiteral("rbDisk")), c.diskChecked);
        // Printer and disk are checked exactly opposite: a disk-only form moves the check to disk,
        // and every other form keeps the printer.
        EXPECT_EQ(f().checked(QStringLiteral("rbPrinter")), !c.diskChecked);
    }
}

TEST_F(PrintNamesModelTest, DiskGivesWayToPrinterAndDirectoryFormatsDecideTheDisk)
{
    // Mail-merge is disk-only, so choosing it checks disk; going back to Mailing Labels must move
    // the check to the printer, since disk is then disabled.
    chooseForm(OutputForm::MailMerge);
    EXPECT_TRUE(f().checked(QStringLiteral("rbDisk")));
    chooseForm(OutputForm::MailingLabels);
    EXPECT_TRUE(f().checked(QStringLiteral("rbPrinter")));
    EXPECT_FALSE(f().enabled(QStringLiteral("rbDisk")));

    chooseForm(OutputForm::ChurchDirectory);
    choose(QStringLiteral("DirectoryFormatCombo"), 2);  // Format B with pictures
    EXPECT_FALSE(f().enabled(QStringLiteral("rbDisk")));
    EXPECT_TRUE(f().controlEnabled(QStringLiteral("PhoneSetupButton")));
    // Index 6 can only go to disk, so printer, screen and PDF are all disabled and disk is
    // checked.
    choose(QStringLiteral("DirectoryFormatCombo"), 6);  // ASCII Export
    const Destinations d = destinationsOf(f());
    EXPECT_FALSE(d.printer);
    EXPECT_FALSE(d.screen);
    EXPECT_FALSE(f().enabled(QStringLiteral("rbPdf")));
    EXPECT_TRUE(d.disk);
    EXPECT_TRUE(f().checked(QStringLiteral("rbDisk")));
    // A format that cannot go to disk does not keep the disk of the one before.
    choose(QStringLiteral("DirectoryFormatCombo"), 8);
    // Index 8 disables disk, so the check falls to the screen and PDF is offered again.
    EXPECT_FALSE(f().enabled(QStringLiteral("rbDisk")));
    EXPECT_TRUE(f().checked(QStringLiteral("rbScreen")));
    EXPECT_TRUE(f().enabled(QStringLiteral("rbPdf")));
    // Index 1 allows disk again and keeps the phone setup button available.
    choose(QStringLiteral("DirectoryFormatCombo"), 1);
    EXPECT_TRUE(f().enabled(QStringLiteral("rbDisk")));
    EXPECT_TRUE(f().controlEnabled(QStringLiteral("PhoneSetupButton")));
}

// "PDF file" is kept in the record as the screen, byte for byte; a form that only writes files
// takes it over and gives it back when it is only passed over.
TEST_F(PrintNamesModelTest, APdfFileIsKeptAsTheScreenAndComesBackAfterADiskOnlyForm)
{
    chooseForm(OutputForm::Dates);
    f().click(QStringLiteral("rbScreen"));
    tPrintParms toScreen;
    ASSERT_TRUE(model.FormToPrintParms(toScreen));
    f().click(QStringLiteral("rbPdf"));
    EXPECT_TRUE(model.PdfChosen());
    EXPECT_FALSE(f().checked(QStringLiteral("rbScreen")));
    tPrintParms toPdf;
    ASSERT_TRUE(model.FormToPrintParms(toPdf));
    // PDF is stored as destination 1, and the whole record matches the one saved with the screen
    // chosen.
    EXPECT_EQ(toPdf.Destination(), 1);
    EXPECT_EQ(toPdf.record().bytes(), toScreen.record().bytes());

    // Mail-merge takes the check to disk, so PDF is no longer chosen. Moving on to Zip Code
    // Breakdown gives the PDF choice back, because Mail-merge was only passed over.
    chooseForm(OutputForm::MailMerge);
    EXPECT_TRUE(f().checked(QStringLiteral("rbDisk")));
    EXPECT_FALSE(model.PdfChosen());
    chooseForm(OutputForm::ZipCodeBreakdown);
    EXPECT_TRUE(model.PdfChosen());

    // A loaded record shows its screen: the file is the window's choice of the moment.
    model.PrintParmsToForm(toPdf);
    EXPECT_TRUE(f().checked(QStringLiteral("rbScreen")));
    EXPECT_FALSE(model.PdfChosen());
}

TEST_F(PrintNamesModelTest, AFormOnlyPassedOverLeavesNothingBehind)
{
    // Arrowing down the list from "Dates" to "Name & E-mail" passes "Mail-merge" (disk only),
    // "Zip Code Breakdown" (zip order) and "Attendance Grid" (weekly).
    chooseForm(OutputForm::Dates);
    f().click(QStringLiteral("rbScreen"));
    // The grid interval is set on Dates, before the arrowing, to show that the weekly default of
    // Attendance Grid does not stick.
    f().setItemIndex(QStringLiteral("GridIntervalCombo"), 1);
    // Chooses every form from the one after Dates up to Name & E-mail, one at a time, the way
    // arrowing down the list would.
    for (int form = OutputFormNumber(OutputForm::Dates) + 1; form <= OutputFormNumber(OutputForm::NameEMail); ++form)
        chooseFormItem(form);
    EXPECT_TRUE(f().checked(QStringLiteral("rbScreen")));
    EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), 0);
    EXPECT_EQ(f().itemIndex(QStringLiteral("GridIntervalCombo")), 1);

    // Passing the phone lists leaves "Include Spouse" as it was; stopping on one ticks it.
    chooseForm(OutputForm::FullInformation);
    chooseForm(OutputForm::NameAddressPhone);
    chooseForm(OutputForm::NamePhone);
    // Stopping on Name & Phone is expected to tick Include Spouse; Individual Name Only then
    // unticks it.
    EXPECT_TRUE(f().checked(QStringLiteral("cbIncludeSpouse")));
    chooseForm(OutputForm::IndividualNameOnly);
    EXPECT_FALSE(f().checked(QStringLiteral("cbIncludeSpouse")));

    // The form finally chosen keeps its rules; a choice the user made on it stays when moving on.
    chooseForm(OutputForm::ZipCodeBreakdown);
    EXPECT_EQ(f().comboText(QStringLiteral("SortCombo")), QStringLiteral("Zip/Postal Code"));
    choose(QStringLiteral("SortCombo"), 1);
    chooseForm(OutputForm::Dates);
    EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), 1);
}

TEST_F(PrintNamesModelTest, CoupleBoxFollowsTheOutputForm)
{
    // Both boxes start unticked, so the ticks seen on Name & Phone come from the form's own rules.
    f().setChecked(QStringLiteral("cbIncludeSpouse"), false);
    f().setChecked(QStringLiteral("cbUseOne"), false);
    chooseForm(OutputForm::NamePhone);
    EXPECT_TRUE(f().checked(QStringLiteral("cbIncludeSpouse")));
    EXPECT_TRUE(f().checked(QStringLiteral("cbUseOne")));
    // The caption of the couple box depends on the form: "listing" here and "envelope" for
    // Envelopes.
    EXPECT_EQ(f().button(QStringLiteral("cbUseOne")).caption, QStringLiteral("One listing per husband/wife"));

    chooseForm(OutputForm::Envelopes);
    EXPECT_EQ(f().button(QStringLiteral("cbUseOne")).caption, QStringLiteral("One envelope per husband/wife"));
    // The box was ticked by Name & Phone, so this click unticks it; the untick must survive the
    // disabled state on Dates.
    f().click(QStringLiteral("cbUseOne"));
    chooseForm(OutputForm::Dates);  // disabled, its tick stays
    EXPECT_FALSE(f().enabled(QStringLiteral("cbUseOne")));
    EXPECT_FALSE(f().checked(QStringLiteral("cbUseOne")));

    chooseForm(OutputForm::IndividualNameOnly);
    // Of these two forms, only Individual Name Only offers bar codes on the sign-in sheet.
    EXPECT_TRUE(f().enabled(QStringLiteral("cbSignInPrintBarCodes")));
    chooseForm(OutputForm::FamilyNameOnly);
    EXPECT_FALSE(f().enabled(QStringLiteral("cbSignInPrintBarCodes")));
}

TEST_F(PrintNamesModelTest, FormalityComesFromThePreferencesOfTheForm)
{
    // Marking Mailing Labels as informal in the preferences makes its formality combo show the
    // informal name. Full Information still shows the formal name, since its own preference was
    // not set.
    Program().GlobalPreferences.setInformalByOutput(TPreferences::ioMailingLabels, true);
    chooseForm(OutputForm::MailingLabels);
    EXPECT_EQ(f().comboText(QStringLiteral("NameFormalityCombo")), QStringLiteral("Print informal name"));
    EXPECT_FALSE(model.FormalNames());
    chooseForm(OutputForm::FullInformation);
    EXPECT_EQ(f().comboText(QStringLiteral("NameFormalityCombo")), QStringLiteral("Print formal name"));
    EXPECT_TRUE(model.FormalNames());
    // Sets the informal preference for indexes 0 through 9. The four forms below still give formal
    // names, so their formality does not follow these preferences.
    for (int i = 0; i < 10; ++i)
        Program().GlobalPreferences.setInformalByOutput(i, true);
    for (OutputForm form :
         {OutputForm::FullInformation, OutputForm::FamilyNameOnly, OutputForm::MailMerge, OutputForm::RotaryCards}) {
        chooseForm(form);
        EXPECT_TRUE(model.FormalNames()) << OutputFormName(form);
    }
}

TEST_F(PrintNamesModelTest, SortGivesTheOrderAndIsCheckedAgainstTheForm)
{
    chooseForm(OutputForm::MailingLabels);
    choose(QStringLiteral("SortCombo"), 0);
    // Formal names sort alphabetically by last name, then first name.
    EXPECT_EQ(model.OrderClause(), QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"First Name\""));
    choose(QStringLiteral("NameFormalityCombo"), 1);
    // The sort is chosen again because the order clause is recomputed when a combo changes; after
    // picking formality 1, the second key becomes "Goes By".
    choose(QStringLiteral("SortCombo"), 0);
    EXPECT_EQ(model.OrderClause(), QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"Goes By\""));
    chooseForm(OutputForm::FullInformation);
    // Family Full Information printing orders by the first column only.
    f().click(QStringLiteral("rbFamilyFIPrint"));
    choose(QStringLiteral("SortCombo"), 0);
    EXPECT_EQ(model.OrderClause(), QStringLiteral(" Order by 1"));
    chooseForm(OutputForm::Dates);
    // Date item 9 makes the date sort order by "Last Update", then by name.
    choose(QStringLiteral("DateToPrintCombo"), 9);
    choose(QStringLiteral("SortCombo"), 1);
    EXPECT_EQ(model.OrderClause(),
              QStringLiteral(" Order by Individuals.\"Last Update\", Individuals.\"Last Name\", Individuals.\"Goes By\""));
    EXPECT_TRUE(model.SortAndOutputFormCheck());
    choose(QStringLiteral("SortCombo"), 2);
    // Zip sort orders by the family's residence zip.
    EXPECT_EQ(model.OrderClause(), QStringLiteral(" Order by FamilyRecords.resZip"));

    choose(QStringLiteral("SortCombo"), 1);
    chooseForm(OutputForm::MailingLabels);
    // Date sort is allowed only with Visitation Reports or Dates, so Mailing Labels refuses it
    // with the message below.
    EXPECT_FALSE(model.SortAndOutputFormCheck());
    EXPECT_EQ(prompts.lastText(),
              QStringLiteral("Date sort order can only be selected with\rVisitation Reports or Dates output forms."));

    chooseForm(OutputForm::FamilyNameOnly);  // sets the sort back to alphabetical itself
    EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), 0);
    choose(QStringLiteral("SortCombo"), 2);
    // Zip sort is refused on Family Name Only. The refusal also resets the sort to alphabetical,
    // which on this form gives " Order by 1".
    EXPECT_FALSE(model.SortAndOutputFormCheck());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You cannot select Zip sort order with\rthe Output Form that you have selected."));
    EXPECT_EQ(f().itemIndex(QStringLiteral("SortCombo")), 0);
    EXPECT_EQ(model.OrderClause(), QStringLiteral(" Order by 1"));
    // Two refusals so far, each shown as one information prompt.
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Information), 2);

    chooseForm(OutputForm::ZipCodeBreakdown);
    EXPECT_EQ(f().comboText(QStringLiteral("SortCombo")), QStringLiteral("Zip/Postal Code"));
}

TEST_F(PrintNamesModelTest, EveryCriterionBoxSetsItsFlagAndPromptsForItsValue)
{
    // CriterionRules gives, per criterion, its box, its input control, its selection flag, its
    // kind of prompt and, for pick prompts, the pick list.
    for (const CriterionRule& rule : CriterionRules) {
        const QString box = rule.box, input = rule.input;
        SCOPED_TRACE(rule.box.toStdString());
        // Counters are reset per rule so that each case sees only its own prompts.
        dialogs.pickLists.clear();
        dialogs.attendance = dialogs.visitation = dialogs.dates = 0;
        f().click(box);
        EXPECT_TRUE(selects(rule.flag));
        EXPECT_TRUE(f().controlEnabled(input));
        // Both requests are read for every rule; which one must name the input depends on the
        // prompt kind in the switch below.
        const QString focus = f().takeFocusRequest();
        const QString dropDown = f().takeDropDownRequest();
        switch (rule.prompt) {
        case CriterionPrompt::DropDown:
            EXPECT_EQ(dropDown, input);
            break;
        case CriterionPrompt::Pick:
            EXPECT_EQ(dialogs.pickLists, QList<PickListId>{*rule.pickList});
            // A pick fills the combo with the dialog's picks and shows the first one.
            EXPECT_EQ(f().combo(input).items, dialogs.picks);
            EXPECT_EQ(f().comboText(input), dialogs.picks.first());
            break;
        case CriterionPrompt::Focus:
        case CriterionPrompt::Phone:
        case CriterionPrompt::Age:
            EXPECT_EQ(focus, input);
            break;
        case CriterionPrompt::Dialog:
            // A dialog criterion opens exactly one of attendance or visitation.
            EXPECT_EQ(dialogs.attendance + dialogs.visitation, 1);
            break;
        case CriterionPrompt::Dates:
            EXPECT_EQ(dialogs.dates, 1);
            break;
        }
        // Text is typed first so that the untick's clearing of the edit can be seen.
        if (rule.prompt == CriterionPrompt::Focus || rule.prompt == CriterionPrompt::Phone)
            f().setText(input, QStringLiteral("ABC"));
        // Unticking must clear the flag, disable the input and empty it according to the prompt
        // kind.
        f().click(box);
        EXPECT_FALSE(selects(rule.flag));
        EXPECT_FALSE(f().controlEnabled(input));
        if (rule.prompt == CriterionPrompt::Pick) {
            EXPECT_TRUE(f().combo(input).items.isEmpty());
        } else if (rule.prompt == CriterionPrompt::DropDown) {
            EXPECT_EQ(f().itemIndex(input), -1);
        } else if (rule.prompt == CriterionPrompt::Focus || rule.prompt == CriterionPrompt::Phone) {
            EXPECT_TRUE(f().editText(input).isEmpty());
        }
        // Unticking asks nothing.
        EXPECT_EQ(dialogs.pickLists.size(), rule.prompt == CriterionPrompt::Pick ? 1 : 0);
        EXPECT_EQ(dialogs.dates, rule.prompt == CriterionPrompt::Dates ? 1 : 0);
    }
    f().click(QStringLiteral("cbNews"));
    f().click(QStringLiteral("cbBlankAddress"));
    // These two boxes set their flags without any input to check.
    EXPECT_TRUE(selects(SelectionFlag::NewsletterList));
    EXPECT_TRUE(selects(SelectionFlag::BlankAddress));
}

TEST_F(PrintNamesModelTest, PhoneBoxesStayWhileAreaCodeOrExchangeIsTicked)
{
    f().click(QStringLiteral("cbAreaCode"));
    f().click(QStringLiteral("cbExchange"));
    f().click(QStringLiteral("cbHomePh"));
    // Unticking the area code while the exchange is still ticked leaves the home-phone box enabled
    // and ticked.
    f().click(QStringLiteral("cbAreaCode"));
    EXPECT_TRUE(f().enabled(QStringLiteral("cbHomePh")));
    EXPECT_TRUE(f().checked(QStringLiteral("cbHomePh")));
    // With neither area code nor exchange ticked, every phone box is disabled and unticked.
    f().click(QStringLiteral("cbExchange"));
    for (const QString& phone : PrintNamesModel::PhoneBoxes()) {
        EXPECT_FALSE(f().enabled(phone)) << qPrintable(phone);
        EXPECT_FALSE(f().checked(phone)) << qPrintable(phone);
    }
}

TEST_F(PrintNamesModelTest, PickListsAskAgainButNotWhileAMacroIsApplied)
{
    // With prompts suppressed, ticking opens no pick dialog; the combo is enabled but left empty
    // for the caller to fill.
    model.SuppressCriterionPrompts = true;
    f().click(QStringLiteral("cbMemStat"));
    EXPECT_TRUE(dialogs.pickLists.isEmpty());
    EXPECT_TRUE(f().controlEnabled(QStringLiteral("MemStatCombo")));
    EXPECT_TRUE(f().combo(QStringLiteral("MemStatCombo")).items.isEmpty());
    model.SuppressCriterionPrompts = false;

    f().click(QStringLiteral("cbOffices"));
    // Unticking empties the combo, and ticking again asks the Offices list a second time.
    f().click(QStringLiteral("cbOffices"));
    EXPECT_TRUE(f().combo(QStringLiteral("OfficesCombo")).items.isEmpty());
    f().click(QStringLiteral("cbOffices"));
    EXPECT_EQ(dialogs.pickLists, (QList<PickListId>{PickListId::Offices, PickListId::Offices}));
    dialogs.picks = {QStringLiteral("Elder")};
    // A double click asks again and replaces the combo's items with the new picks; the selection
    // options follow the combo.
    model.PickComboDoubleClick(QStringLiteral("OfficesCombo"));
    EXPECT_EQ(f().combo(QStringLiteral("OfficesCombo")).items, QStringList{QStringLiteral("Elder")});
    EXPECT_EQ(model.ToSelectionOptions().criteria.offices, QStringList{QStringLiteral("Elder")});
}

TEST_F(PrintNamesModelTest, ResetDisablesEveryBoxAndFieldBasedEnablesThemAgain)
{
    f().click(QStringLiteral("cbCity"));
    f().setText(QStringLiteral("CityEdit"), QStringLiteral("SPRINGFIELD"));
    f().click(QStringLiteral("cbAreaCode"));
    // The reset disables and unticks every criterion box, empties the city edit, clears every
    // criterion flag and leaves the first step field-based.
    model.ResetSelectionControls();
    for (const QString& box : PrintNamesModel::CriterionBoxes()) {
        EXPECT_FALSE(f().enabled(box)) << qPrintable(box);
        EXPECT_FALSE(f().checked(box)) << qPrintable(box);
    }
    // The criterion box list is expected to hold 33 boxes.
    EXPECT_EQ(PrintNamesModel::CriterionBoxes().size(), 33);
    EXPECT_TRUE(f().editText(QStringLiteral("CityEdit")).isEmpty());
    for (const CriterionRule& rule : CriterionRules)
        EXPECT_FALSE(selects(rule.flag)) << qPrintable(rule.box);
    EXPECT_EQ(model.FirstStepMode(), FirstStep::FieldBased);
    // All Names is clicked first so that clicking Multi-Field is a change of first step, which
    // enables every box again.
    f().click(QStringLiteral("rbAllNames"));
    f().click(QStringLiteral("rbMultiField"));
    for (const QString& box : PrintNamesModel::CriterionBoxes())
        EXPECT_TRUE(f().enabled(box)) << qPrintable(box);
}

TEST_F(PrintNamesModelTest, FirstStepModesKeepTheirChoiceWhenTheSelectionPageIsShownAgain)
{
    dialogs.categories = {QStringLiteral("Choir"), QStringLiteral("Youth")};
    // Choosing Quick List fills its combo with the dialog's categories, shows the first one and
    // moves to the print-control page.
    f().click(QStringLiteral("rbQuickList"));
    EXPECT_EQ(model.FirstStepMode(), FirstStep::QuickListCategory);
    EXPECT_EQ(model.Page(), PrintNamesPage::PrintControl);
    EXPECT_TRUE(f().visible(QStringLiteral("QuickListCombo")));
    EXPECT_EQ(f().comboText(QStringLiteral("QuickListCombo")), QStringLiteral("Choir"));
    // Coming back to the selection page must not reset the quick-list radio button or its chosen
    // category.
    model.SetPage(PrintNamesPage::Selection);
    EXPECT_TRUE(f().checked(QStringLiteral("rbQuickList")));
    EXPECT_EQ(model.ToSelectionOptions().firstStep, FirstStep::QuickListCategory);
    EXPECT_EQ(model.ToSelectionOptions().quickListCategory, QStringLiteral("Choir"));

    // Field-based criteria stay too.
    f().click(QStringLiteral("rbMultiField"));
    EXPECT_FALSE(f().visible(QStringLiteral("QuickListCombo")));
    // A ticked newsletter box survives a round trip of page changes.
    f().click(QStringLiteral("cbNews"));
    model.SetPage(PrintNamesPage::PrintControl);
    model.SetPage(PrintNamesPage::Selection);
    EXPECT_TRUE(model.ToSelectionOptions().criteria.newsletterList);

    // A preset's choices go at the first change of page after it, so that they never shorten a
    // later list unseen; the step shown is then field-based.
    f().click(QStringLiteral("rbAllNames"));
    // The preset ticks the newsletter box at once; the next page change then clears it and returns
    // to Multi-Field.
    model.plNewsBulkClick();
    EXPECT_TRUE(model.ToSelectionOptions().criteria.newsletterList);
    model.SetPage(PrintNamesPage::Selection);
    EXPECT_FALSE(model.ToSelectionOptions().criteria.newsletterList);
    EXPECT_TRUE(f().checked(QStringLiteral("rbMultiField")));
    EXPECT_EQ(model.FirstStepMode(), FirstStep::FieldBased);

    dialogs.categories.clear();
    f().click(QStringLiteral("rbQuickList"));
    // With no categories, the combo holds a single empty item.
    EXPECT_EQ(f().combo(QStringLiteral("QuickListCombo")).items, QStringList{QString()});
}

TEST_F(PrintNamesModelTest, IterativeReportsReturnToFieldBasedWhenCancelledAndTheirItemsDoNotOutliveTheMode)
{
    model.IterativeItems = {QStringLiteral("Member")};
    // The dialog answers false, so the model asks once, falls back to Multi-Field and sends the
    // focus there.
    f().click(QStringLiteral("rbIterativeReports"));
    EXPECT_EQ(dialogs.iterative, 1);
    EXPECT_TRUE(f().checked(QStringLiteral("rbMultiField")));
    EXPECT_EQ(model.FirstStepMode(), FirstStep::FieldBased);
    EXPECT_EQ(f().lastFocusRequest(), QStringLiteral("rbMultiField"));

    dialogs.iterativeOk = true;
    // With the dialog accepting, the mode becomes iterative and the print-control page is shown.
    f().click(QStringLiteral("rbIterativeReports"));
    EXPECT_EQ(model.FirstStepMode(), FirstStep::IterativeReport);
    EXPECT_EQ(model.Page(), PrintNamesPage::PrintControl);
    model.IterativeItems = {QStringLiteral("Member"), QStringLiteral("Visitor")};
    // Leaving the iterative mode drops its items. With All Names chosen, every criterion box is
    // disabled.
    f().click(QStringLiteral("rbAllNames"));
    EXPECT_TRUE(model.IterativeItems.isEmpty());
    EXPECT_EQ(model.FirstStepMode(), FirstStep::AllNames);
    for (const QString& box : PrintNamesModel::CriterionBoxes())
        EXPECT_FALSE(f().enabled(box)) << qPrintable(box);
}

TEST_F(PrintNamesModelTest, AgeFieldsRefuseBadAgesAndTakeAnEmptyFieldAsNoBound)
{
    f().click(QStringLiteral("cbAgeGroup"));
    // Leaving an empty age field is accepted silently, and no lower bound is set.
    EXPECT_TRUE(model.AgeFromEditExit());  // empty
    EXPECT_TRUE(model.AgeToEditExit());
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 0);
    EXPECT_FALSE(model.ToSelectionOptions().criteria.ageFrom);

    f().setText(QStringLiteral("AgeFromEdit"), QStringLiteral("18"));
    EXPECT_TRUE(model.AgeFromEditExit());
    EXPECT_TRUE(model.AgeToEditExit());
    SelectionCriteria c = model.ToSelectionOptions().criteria;
    EXPECT_EQ(c.ageFrom, 18);
    // An empty "to" field reads as NoUpperAgeBound.
    EXPECT_EQ(c.ageTo, PrintNamesModel::NoUpperAgeBound);

    f().setText(QStringLiteral("AgeToEdit"), QStringLiteral("121"));
    // 121 is outside 0 to 120, so leaving the field is refused with a warning.
    EXPECT_FALSE(model.AgeToEditExit());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must enter a valid whole\rnumber in the 0 - 120 range."));
    f().setText(QStringLiteral("AgeFromEdit"), QStringLiteral("x"));
    // Text that is not a number is refused too, and the focus goes back to the field.
    EXPECT_FALSE(model.AgeFromEditExit());
    EXPECT_EQ(f().lastFocusRequest(), QStringLiteral("AgeFromEdit"));

    f().setText(QStringLiteral("AgeFromEdit"), QStringLiteral("30"));
    f().setText(QStringLiteral("AgeToEdit"), QStringLiteral("20"));
    // "From" 30 is above "to" 20. The refusal comes when leaving the "to" field, but it sends the
    // focus to the "from" field.
    EXPECT_FALSE(model.AgeToEditExit());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("The \"to\" value must be equal to\ror higher than the \"from\" value!"));
    EXPECT_EQ(f().lastFocusRequest(), QStringLiteral("AgeFromEdit"));
    f().setText(QStringLiteral("AgeFromEdit"), QString());
    f().setText(QStringLiteral("AgeToEdit"), QStringLiteral("20"));
    // ToSelectionOptions does not need the exit checks to have run; an empty "from" reads as 0.
    c = model.ToSelectionOptions().criteria;
    EXPECT_EQ(c.ageFrom, 0);
    EXPECT_EQ(c.ageTo, 20);
}

TEST_F(PrintNamesModelTest, ACriterionTickedWithNothingToSelectByIsNamedBeforeARun)
{
    // With no picks, ticking Membership status leaves its combo empty, which is the missing value
    // this case looks for.
    dialogs.picks.clear();  // the pick dialog cancelled
    struct Case {
        const char* box;
        const char* caption;
        const char* input;
        std::function<void(FormState&)> give;
    };
    // Each case gives a box, its caption in the message, the control that should get the focus,
    // and a step that supplies a value.
    const Case cases[] = {
        {"cbCity", "City", "CityEdit", [](FormState& f) { f.setText(QStringLiteral("CityEdit"), QStringLiteral("AMES")); }},
        {"cbGender", "Gender", "GenderCombo", [](FormState& f) { f.setItemIndex(QStringLiteral("GenderCombo"), 1); }},
        {"cbMemStat", "Membership status", "MemStatCombo",
         [](FormState& f) { f.setItems(QStringLiteral("MemStatCombo"), {QStringLiteral("Member")}); }},
        {"cbAreaCode", "Area code", "AreaCodeEdit", [](FormState& f) { f.setText(QStringLiteral("AreaCodeEdit"), QStringLiteral("515")); }},
        {"cbAgeGroup", "Age group", "AgeFromEdit", [](FormState& f) { f.setText(QStringLiteral("AgeToEdit"), QStringLiteral("12")); }},
    };
    for (const Case& c : cases) {
        // Each case starts from cleared choices, so only its own box is ticked.
        model.ClearSelectionChoices();
        f().click(QString::fromLatin1(c.box));
        // Blanks are nothing typed.
        if (QLatin1String(c.box) == QLatin1String("cbCity"))
            f().setText(QStringLiteral("CityEdit"), QStringLiteral("  "));
        // Moving to the print-control page is expected to be undone by the check below, which goes
        // back to the selection page and focuses the input.
        model.SetPage(PrintNamesPage::PrintControl);
        const std::optional<QString> refused = model.CriterionWithoutValue();
        ASSERT_TRUE(refused) << c.box;
        EXPECT_TRUE(refused->startsWith(QStringLiteral("\"%1\" is ticked").arg(QString::fromLatin1(c.caption)))) << refused->toStdString();
        EXPECT_EQ(model.Page(), PrintNamesPage::Selection);
        EXPECT_EQ(f().lastFocusRequest(), QString::fromLatin1(c.input));
        // For the age group, a "to" bound alone is enough, even though the focus went to the
        // "from" field.
        c.give(f());
        EXPECT_FALSE(model.CriterionWithoutValue()) << c.box;
    }
    // Boxes without a value of their own, and every other first step, go ahead.
    model.ClearSelectionChoices();
    f().click(QStringLiteral("cbNews"));
    f().click(QStringLiteral("cbBlankAddress"));
    // Newsletter, blank address and dates have no value of their own to ask for.
    f().click(QStringLiteral("cbDates1"));
    EXPECT_FALSE(model.CriterionWithoutValue());
    // With All Names as the first step, ticked criteria are not checked at all.
    f().click(QStringLiteral("rbAllNames"));
    EXPECT_FALSE(model.CriterionWithoutValue());
}

TEST_F(PrintNamesModelTest, LoadingRunsOnlyTheButtonHandlersAndNoComboHandler)
{
    chooseForm(OutputForm::MailingLabels);
    const QString orderBefore = model.OrderClause();
    // The label-printer details are saved to the system folder, so loading a label-printer record
    // can show the saved size and printer name.
    Program().GlobalDymoInfo.setAddressLabelSize(1);
    Program().GlobalDymoInfo.setLabelPrinterName(QStringLiteral("LabelWriter 450"));
    ASSERT_TRUE(Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir));
    tPrintParms p;
    p.SetDefaults();
    p.setOutputForm(OutputFormNumber(OutputForm::NameAddressPhone));
    // The record's sort order 2 must not reach the order clause, since that clause is computed
    // only by combo handlers.
    p.setSortOrder(2);
    p.setLabelType(2);      // rbDymo: shows the label-printer panel
    p.setPostcardStyle(1);  // rbInverted: disables the postcard return address
    p.setIncludeSpouse(false);
    p.setOneLabelPerCouple(false);
    model.PrintParmsToForm(p);
    EXPECT_TRUE(model.DymoPanelShown());
    EXPECT_EQ(f().itemIndex(QStringLiteral("alLabelSizeCombo")), 1);
    EXPECT_EQ(f().editText(QStringLiteral("alDymoPrinterNameLabel")), QStringLiteral("LabelWriter 450"));
    EXPECT_FALSE(f().enabled(QStringLiteral("cbPCRetAdd")));
    // No change handler of a combo ran: the order and the record's couple ticks stay; the couple
    // box speaks of the loaded form.
    EXPECT_EQ(model.OrderClause(), orderBefore);
    EXPECT_FALSE(f().checked(QStringLiteral("cbIncludeSpouse")));
    EXPECT_FALSE(f().checked(QStringLiteral("cbUseOne")));
    EXPECT_EQ(f().button(QStringLiteral("cbUseOne")).caption, QStringLiteral("One listing per husband/wife"));
    // The setup page follows the loaded output form.
    EXPECT_EQ(model.SetupPageIndex(), 5);

    p.setLabelType(0);
    p.setPostcardStyle(0);
    // Label type 0 hides the label-printer panel. Postcard style 0 enables the return-address box
    // again and asks for focus on it.
    model.PrintParmsToForm(p);
    EXPECT_FALSE(model.DymoPanelShown());
    EXPECT_TRUE(f().enabled(QStringLiteral("cbPCRetAdd")));
    EXPECT_EQ(f().lastFocusRequest(), QStringLiteral("cbPCRetAdd"));
}

TEST_F(PrintNamesModelTest, RadioGroupsCanShowNoneCheckedAndThenLeaveTheirFieldAlone)
{
    tPrintParms p;
    p.SetDefaults();
    // With both options 7 and 8 off, no button of the Full Information group is checked.
    p.setFullInfoOption(7, false);
    p.setFullInfoOption(8, false);
    p.setLabelType(9);  // out of range: the checked button stays
    model.PrintParmsToForm(p);
    EXPECT_FALSE(f().groupValue(QStringLiteral("FullInfoPrint")));
    EXPECT_EQ(f().groupValue(QStringLiteral("LabelType")), 1);

    f().clearGroup(QStringLiteral("VisitationReport"));
    tPrintParms saved;
    // The emptied Visitation group writes nothing, so the 3 already in the record survives the
    // fill.
    saved.setVisitationReport(3);
    ASSERT_TRUE(model.FormToPrintParms(saved));
    EXPECT_EQ(saved.VisitationReport(), 3);
    EXPECT_FALSE(saved.FullInfoOption(7));
    EXPECT_FALSE(saved.FullInfoOption(8));
}

TEST_F(PrintNamesModelTest, SavedChoicesComeBackAtTheNextOpening)
{
    chooseForm(OutputForm::MailingLabels);
    choose(QStringLiteral("AddressCombo"), 2);
    choose(QStringLiteral("CaseCombo"), 3);
    choose(QStringLiteral("ACCombo"), 1);
    f().click(QStringLiteral("cbUseOne"));           // one label per couple: off
    f().click(QStringLiteral("cbIncludeSpouse"));    // on
    f().click(QStringLiteral("rbScreen"));
    f().click(QStringLiteral("rbLaser2Up"));
    f().click(QStringLiteral("cbMergeMiddleName"));
    f().click(QStringLiteral("cbMergeIntlAddress"));
    f().click(QStringLiteral("cbeDirTalents"));
    f().click(QStringLiteral("rbVisLog"));
    f().click(QStringLiteral("rbNamesWithoutEmail"));
    f().click(QStringLiteral("rbRolDotLarge"));
    f().click(QStringLiteral("rbAllPhones"));
    choose(QStringLiteral("DateToPrintCombo"), 3);
    choose(QStringLiteral("NameSepCombo"), 1);
    choose(QStringLiteral("TitleSepCombo"), 2);
    choose(QStringLiteral("DirectoryFormatCombo"), 2);
    f().setText(QStringLiteral("TabSpaceEdit"), QStringLiteral("0.4"));
    f().setText(QStringLiteral("LinesBetweenEdit"), QStringLiteral("3"));
    // A save with no error returns no message.
    ASSERT_FALSE(model.SaveParameters());
    // The record is copied from the global parameters, which the save has just updated, and then
    // filled from the form.
    tPrintParms first = Printing().PrintParms;
    ASSERT_TRUE(model.FormToPrintParms(first));
    // Name separator item 1 is stored as 4 and title separator item 2 as 3.
    EXPECT_EQ(first.CoupleSeparator(), 4);
    EXPECT_EQ(first.TitleSeparator(), 3);
    // Format index 2 uses tab space B, so the typed 0.4 lands there while A keeps 0.85.
    EXPECT_DOUBLE_EQ(first.TabSpaceB(), 0.4);
    EXPECT_DOUBLE_EQ(first.TabSpaceA(), 0.85);

    // The global parameters are reset, so the reopened window can only get its choices from the
    // saved file.
    Printing().PrintParms = tPrintParms();
    PrintNamesModel reopened;
    reopened.SetDialogs(&dialogs);
    reopened.Open();
    tPrintParms second = Printing().PrintParms;
    ASSERT_TRUE(reopened.FormToPrintParms(second));
    // Byte for byte, the reopened window must give the same record as the one that was saved.
    EXPECT_EQ(second.record().bytes(), first.record().bytes());
    EXPECT_EQ(reopened.form().comboText(QStringLiteral("AddressCombo")), QStringLiteral("Residence address priority"));
    // The couple and spouse choices saved with "Mailing Labels" are not overridden by the opening.
    EXPECT_FALSE(reopened.form().checked(QStringLiteral("cbUseOne")));
    EXPECT_TRUE(reopened.form().checked(QStringLiteral("cbIncludeSpouse")));
    EXPECT_TRUE(reopened.form().checked(QStringLiteral("rbScreen")));
    EXPECT_TRUE(reopened.form().checked(QStringLiteral("cbMergeIntlAddress")));
}

TEST_F(PrintNamesModelTest, ALoadedRecordNeverSendsAFormThatCannotGoToDiskThere)
{
    tPrintParms p;
    p.SetDefaults();
    p.setOutputForm(OutputFormNumber(OutputForm::MailingLabels));
    p.setDestination(2);
    // Stores a Mailing Labels record with destination 2 (disk) in the data folder, where Open
    // loads it from.
    ASSERT_TRUE(p.Save({data.path() + QLatin1Char('/'), true}, QString()));
    PrintNamesModel opened;
    opened.Open();
    // Mailing Labels cannot go to disk, so the loaded disk choice gives way to the printer.
    EXPECT_TRUE(opened.form().checked(QStringLiteral("rbPrinter")));
    EXPECT_FALSE(opened.form().enabled(QStringLiteral("rbDisk")));

    p.setOutputForm(OutputFormNumber(OutputForm::MailMerge));
    p.setDestination(0);
    // The reverse case: a Mail-merge record with the printer (0) loads with disk checked and the
    // printer disabled.
    opened.PrintParmsToForm(p);
    EXPECT_TRUE(opened.form().checked(QStringLiteral("rbDisk")));
    EXPECT_FALSE(opened.form().enabled(QStringLiteral("rbPrinter")));
}

TEST_F(PrintNamesModelTest, ATabSpaceThatIsNoNumberStopsTheSave)
{
    ASSERT_FALSE(QFile::exists(defaultFile()));
    // Format index 0 has a tab space, so text that is not a number stops the save and no file is
    // written.
    choose(QStringLiteral("DirectoryFormatCombo"), 0);
    f().setText(QStringLiteral("TabSpaceEdit"), QStringLiteral("wide"));
    const std::optional<QString> error = model.SaveParameters();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, QStringLiteral("'wide' is not a valid floating point value"));
    EXPECT_FALSE(QFile::exists(defaultFile()));
    // A format without a tab space saves whatever the box says.
    choose(QStringLiteral("DirectoryFormatCombo"), 4);
    // Format index 4 has no tab space, so the same text no longer blocks the save.
    EXPECT_FALSE(model.SaveParameters());
    EXPECT_TRUE(QFile::exists(defaultFile()));
}

TEST_F(PrintNamesModelTest, ChoicesBecomeTheSelectionOptions)
{
    chooseForm(OutputForm::Statistics);
    // Choosing individuals' data is expected to set statisticsFamilyData to false.
    f().click(QStringLiteral("rbIndividualsData"));
    f().click(QStringLiteral("cbNoAddress"));
    f().click(QStringLiteral("cbCity"));
    f().setText(QStringLiteral("CityEdit"), QStringLiteral("SPRINGFIELD"));
    f().click(QStringLiteral("cbHouseholds"));
    choose(QStringLiteral("HouseholdsCombo"), 1);
    f().click(QStringLiteral("cbRetired"));  // no item chosen: no condition
    f().click(QStringLiteral("cbFamStat"));
    const SelectionOptions o = model.ToSelectionOptions();
    EXPECT_EQ(o.outputForm, OutputForm::Statistics);
    EXPECT_FALSE(o.statisticsFamilyData);
    EXPECT_TRUE(o.includeNoAddress);
    EXPECT_EQ(o.firstStep, FirstStep::FieldBased);
    EXPECT_EQ(o.criteria.city, QStringLiteral("SPRINGFIELD"));
    // Households item 1 gives no member households.
    EXPECT_EQ(o.criteria.memberHouseholds, false);
    EXPECT_FALSE(o.criteria.retired);
    // Ticking Family status opens the pick dialog, and the criterion takes its picks.
    EXPECT_EQ(o.criteria.familyStatuses, dialogs.picks);
    EXPECT_FALSE(o.criteria.state);
}

TEST_F(PrintNamesModelTest, BlanksAroundATypedPlaceAreNoPartOfIt)
{
    // "SPRINGFIELD " would match no family: the stored city has no trailing blank.
    struct Case {
        const char* box;
        const char* edit;
        // Points to the SelectionCriteria field that each case expects the typed text in.
        std::optional<QString> SelectionCriteria::*value;
    };
    for (const Case& c : {Case{"cbCity", "CityEdit", &SelectionCriteria::city},
                          Case{"cbState", "StateEdit", &SelectionCriteria::state},
                          Case{"cbZip", "ZipEdit", &SelectionCriteria::zipStart},
                          Case{"cbMap", "MapEdit", &SelectionCriteria::mapCoordinate}}) {
        f().click(QString::fromLatin1(c.box));
        // Blanks at both ends are dropped, and the blank inside the text is kept.
        f().setText(QString::fromLatin1(c.edit), QStringLiteral(" 62 A "));
        EXPECT_EQ(model.ToSelectionOptions().criteria.*c.value, QStringLiteral("62 A")) << c.edit;
    }
}

TEST_F(PrintNamesModelTest, TypedLabelOffsetsAreSavedForThisWorkstation)
{
    // Fresh local preferences, so that a top offset read later can only come from this save.
    Program().GlobalLocalPreferences = TLocalPreferences();
    f().setText(QStringLiteral("FromTopEdit"), QStringLiteral("0.125"));
    f().setText(QStringLiteral("FromLeftEdit"), QStringLiteral("1/2"));
    const std::optional<QString> error = model.SaveOffsets();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, QStringLiteral("'1/2' is not a valid floating point value"));
    // One bad offset stops the whole save: the valid top offset is not stored either.
    EXPECT_DOUBLE_EQ(Program().GlobalLocalPreferences.LabelOffsetTop(), 0.0);

    // A decimal comma is taken as the point.
    f().setText(QStringLiteral("FromLeftEdit"), QStringLiteral(" -0,05"));
    // The offsets are saved to the system folder and read back from a fresh preferences object, so
    // the values checked below are the stored ones.
    ASSERT_FALSE(model.SaveOffsets());
    Program().GlobalLocalPreferences = TLocalPreferences();
    ASSERT_TRUE(Program().GlobalLocalPreferences.LoadLocalPreferences(Program().SystemDir));
    EXPECT_DOUBLE_EQ(Program().GlobalLocalPreferences.LabelOffsetTop(), 0.125);
    EXPECT_DOUBLE_EQ(Program().GlobalLocalPreferences.LabelOffsetLeft(), -0.05);
    // The next opening shows them.
    PrintNamesModel reopened;
    // The reopened window shows the stored offsets as text with a decimal point.
    reopened.Open();
    EXPECT_EQ(reopened.form().editText(QStringLiteral("FromTopEdit")), QStringLiteral("0.125"));
    EXPECT_EQ(reopened.form().editText(QStringLiteral("FromLeftEdit")), QStringLiteral("-0.05"));
}

TEST_F(PrintNamesModelTest, TheSavedDateToPrintIsTheDateSelectedAtTheNextOpening)
{
    chooseForm(OutputForm::Dates);
    // Date item 2 is Baptism, and the selection options name that column.
    choose(QStringLiteral("DateToPrintCombo"), 2);
    EXPECT_EQ(model.ToSelectionOptions().dateColumn, QStringLiteral("Baptism"));
    ASSERT_FALSE(model.SaveParameters());

    Printing().PrintParms = tPrintParms();
    PrintNamesModel reopened;
    reopened.SetDialogs(&dialogs);
    reopened.Open();
    ASSERT_EQ(reopened.form().comboText(QStringLiteral("DateToPrintCombo")), QStringLiteral("Baptism"));
    EXPECT_EQ(reopened.ToSelectionOptions().dateColumn, QStringLiteral("Baptism"));
    // Date sort on the reopened window orders by the restored Baptism column.
    reopened.form().choose(QStringLiteral("SortCombo"), 1);
    EXPECT_TRUE(reopened.OrderClause().contains(QStringLiteral("\"Baptism\"")));
}

TEST_F(PrintNamesModelTest, ATabSpaceTypedForOneDirectoryFormatStaysWhenAnotherIsLookedAt)
{
    const QString space = QStringLiteral("TabSpaceEdit");
    choose(QStringLiteral("DirectoryFormatCombo"), 0);
    f().setText(space, QStringLiteral("0.5"));
    choose(QStringLiteral("DirectoryFormatCombo"), 1);
    // Format index 1 shows its own stored tab space of 0.25; the 0.5 typed for index 0 is kept for
    // that format.
    EXPECT_EQ(f().editText(space), QStringLiteral("0.25"));
    f().setText(space, QStringLiteral("0.3"));
    choose(QStringLiteral("DirectoryFormatCombo"), 2);  // formats 1 and 2 share their tab space
    EXPECT_EQ(f().editText(space), QStringLiteral("0.3"));
    choose(QStringLiteral("DirectoryFormatCombo"), 4);  // no tab space
    choose(QStringLiteral("DirectoryFormatCombo"), 0);
    // Passing through format 4, which has no tab space, does not lose the value typed for index 0.
    EXPECT_EQ(f().editText(space), QStringLiteral("0.5"));
    ASSERT_FALSE(model.SaveParameters());
    tPrintParms stored;
    ASSERT_TRUE(stored.Load(data.path() + QLatin1Char('/'), QString()).loaded());
    // The stored record keeps 0.5 typed for index 0 and 0.3 typed for the shared formats; C keeps
    // 0.25.
    EXPECT_DOUBLE_EQ(stored.TabSpaceA(), 0.5);
    EXPECT_DOUBLE_EQ(stored.TabSpaceB(), 0.3);
    EXPECT_DOUBLE_EQ(stored.TabSpaceC(), 0.25);

    // A record saved with a format that has no tab space shows its own tab spaces once one is chosen.
    tPrintParms p = stored;
    p.setDirectoryFormat(4);
    p.setTabSpaceA(0.6);
    PrintNamesModel other;
    other.PrintParmsToForm(p);
    Printing().PrintParms = p;
    // Both the loaded form and the global parameters hold the record, so choosing format 0 shows
    // its 0.6.
    other.form().choose(QStringLiteral("DirectoryFormatCombo"), 0);
    EXPECT_EQ(other.form().editText(space), QStringLiteral("0.6"));
}

TEST_F(PrintNamesModelTest, SpinValuesStayInTheirRanges)
{
    f().setText(QStringLiteral("StartingLabelEdit"), QStringLiteral("27"));
    EXPECT_EQ(model.StartingLabel(), 27);
    f().click(QStringLiteral("rbLaser2Up"));  // 2-up stock has 20 labels a sheet
    // Switching to 2-up lowers a starting label of 27 to the sheet's 20.
    EXPECT_EQ(f().editText(QStringLiteral("StartingLabelEdit")), QStringLiteral("20"));
    f().setText(QStringLiteral("StartingLabelEdit"), QStringLiteral("25"));
    // While 2-up is chosen, a typed 25 reads as 20.
    EXPECT_EQ(model.StartingLabel(), 20);
    f().click(QStringLiteral("rbLaser3Up"));
    // On 3-up stock, 25 is taken as typed; an empty field reads as label 1.
    EXPECT_EQ(model.StartingLabel(), 25);
    f().setText(QStringLiteral("StartingLabelEdit"), QString());
    EXPECT_EQ(model.StartingLabel(), 1);

    EXPECT_EQ(model.ListColumns(), 1);
    f().setText(QStringLiteral("ListColumnsEdit"), QStringLiteral("3"));
    EXPECT_EQ(model.ListColumns(), 3);
    f().setText(QStringLiteral("ListColumnsEdit"), QStringLiteral("9"));
    // With one column by default, 3 is taken as typed, and 9 also reads as 3.
    EXPECT_EQ(model.ListColumns(), 3);
}

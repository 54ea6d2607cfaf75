// The preset lists of the print-names window: one step sets the window up for a birthday or
// anniversary list of a month, a church directory or newsletter labels. A preset only sets
// choices; the user still begins the printing.
#include "printing/names/PrintNamesModel.h"

#include "printing/names/PrintNamesControls.h"

#include <QScopedValueRollback>

namespace qel::printing {

// The headline is the month name followed by " Birthday List", so "March" gives "March Birthday
// List". The birth-date field and the same month are passed on to the shared date preset.
void PrintNamesModel::SetBirthdaysForPresetList(const QString& monthName, int month)
{
    applyDatesPreset(DateField::Birth, monthName + QStringLiteral(" Birthday List"), month);
}

// This takes the same path as the birthday list but uses the anniversary date field and an "
// Anniversary List" headline.
void PrintNamesModel::SetAnniversarysForPresetList(const QString& monthName, int month)
{
    applyDatesPreset(DateField::Anniversary, monthName + QStringLiteral(" Anniversary List"), month);
}

void PrintNamesModel::applyDatesPreset(DateField field, const QString& headline, int month)
{
    ClearSelectionChoices();
    {
        // The box shows the criterion; the dates selection is not asked for.
        const QScopedValueRollback<bool> quiet(SuppressCriterionPrompts, true);
        // The rollback returns SuppressCriterionPrompts to its earlier value when the block ends.
        // Only this one tick of the dates box therefore skips the criterion prompt.
        form_.setChecked(pn::cbDates1, true);
    }
    // A month list is a months range, whatever kind the dates selection chose before.
    DatesCriterion = DateCriterion{};
    DatesCriterion.field = field;
    DatesCriterion.monthFrom = DatesCriterion.monthTo = month;
    form_.setText(pn::HeaderEdit, headline);
    // Unlike the directory and newsletter presets, this one does not call OutputFormComboChange.
    // It applies the notebook page, the couple box and the Dates destination rule itself in the
    // next three steps.
    form_.setItemIndex(pn::OutputFormCombo, OutputFormNumber(OutputForm::Dates));
    SetNotebookPageIndex();
    showCoupleBox(OutputForm::Dates);
    applyDestinationRule(RuleOf(OutputForm::Dates).destinations);
    // The combo's item index is the integer value of the DateField. This keeps the printed date
    // the same as the date the criterion tests, and DateToPrintComboChange then runs as if the
    // user had picked it.
    form_.setItemIndex(pn::DateToPrintCombo, int(field));
    DateToPrintComboChange();
    form_.setChecked(pn::rbDayOnly, true);
    form_.setChecked(pn::cbMaskBlankDates, true);
    // Date lists use sort index 1, whereas the directory and newsletter presets use index 0. Every
    // preset follows the sort index with SortComboChange.
    form_.setItemIndex(pn::SortCombo, 1);
    SortComboChange();
    for (const QString& box : {pn::cbUseTitles, pn::cbIncludeSpouse, pn::cbUseLabelText, pn::cbAddressEMail})
        form_.setChecked(box, false);
    for (const QString& box : {pn::cbInvertName, pn::cbNoAddress})
        form_.setChecked(box, true);
    form_.setChecked(pn::rbScreen, true);
    // All three presets end with the same three steps: they keep the output form's effects, move
    // to the Print Control page, and mark that a preset was applied.
    KeepOutputFormEffects();
    page_ = PrintNamesPage::PrintControl;
    PresetApplied = true;
}

void PrintNamesModel::PresetDirSetup(DirectoryPreset layout)
{
    ClearSelectionChoices();
    {
        const QScopedValueRollback<bool> quiet(SuppressCriterionPrompts, true);
        // The directory box is ticked with criterion prompts suppressed, in the same way as the
        // dates box.
        form_.setChecked(pn::cbDirectory, true);
    }
    form_.setItemIndex(pn::DirectoryCombo, 2);  // "Families marked"
    form_.setItemIndex(pn::OutputFormCombo, OutputFormNumber(OutputForm::ChurchDirectory));
    OutputFormComboChange();
    for (const QString& box : {pn::cbDepStyle, pn::cbIncludeEMail, pn::cbLastNameInBold, pn::cbInvertName,
                               pn::cbNoAddress})
        form_.setChecked(box, true);
    for (const QString& box : {pn::cbOverridePhones, pn::cbUseTitles, pn::cbUseLabelText})
        form_.setChecked(box, false);
    form_.setItemIndex(pn::TitleSepCombo, 0);
    form_.setItemIndex(pn::NameSepCombo, 0);
    form_.setText(pn::LinesBetweenEdit, QStringLiteral("1"));
    form_.setItemIndex(pn::SortCombo, 0);
    SortComboChange();
    form_.setChecked(pn::rbScreen, true);
    form_.setText(pn::HeaderEdit, QString());
    form_.setItemIndex(pn::DirectoryFormatCombo, int(layout));
    DirectoryFormatComboChange();
    // Only these two layouts set DirectoryWithPictures. Any other layout leaves whatever value it
    // held before, and Request copies that value into the run.
    if (layout == DirectoryPreset::PhoneCenter)
        DirectoryWithPictures = false;
    else if (layout == DirectoryPreset::PhoneCenterWithPictures)
        DirectoryWithPictures = true;
    KeepOutputFormEffects();
    page_ = PrintNamesPage::PrintControl;
    PresetApplied = true;
}

void PrintNamesModel::plNewsAlphaClick()
{
    applyNewsletterPreset(false);
}

void PrintNamesModel::plNewsBulkClick()
{
    applyNewsletterPreset(true);
}

void PrintNamesModel::applyNewsletterPreset(bool bulkMail)
{
    ClearSelectionChoices();
    // The newsletter box is ticked with criterion prompts still active, unlike the dates and
    // directory boxes.
    form_.setChecked(pn::cbNews, true);
    form_.setItemIndex(pn::OutputFormCombo, OutputFormNumber(OutputForm::MailingLabels));
    OutputFormComboChange();
    form_.setChecked(pn::rbLaser3Up, true);
    labelStockChosen(30);
    for (const QString& box : {pn::cbUseTitles, pn::cbIncludeSpouse, pn::cbUseLabelText})
        form_.setChecked(box, true);
    for (const QString& box : {pn::cbInvertName, pn::cbNoAddress, pn::cbAddressEMail})
        form_.setChecked(box, false);
    // Bulk mail and use-one always take opposite values. The bulk preset ticks bulk mail and
    // clears use-one, and the alphabetical preset does the reverse.
    form_.setChecked(pn::cbBulkMail, bulkMail);
    form_.setChecked(pn::cbUseOne, !bulkMail);
    form_.setChecked(pn::rbScreen, true);
    form_.setItemIndex(pn::NameFormalityCombo, 1);
    NameFormalityComboChange();
    form_.setItemIndex(pn::SortCombo, 0);
    SortComboChange();
    form_.setText(pn::HeaderEdit, QString());
    KeepOutputFormEffects();
    page_ = PrintNamesPage::PrintControl;
    PresetApplied = true;
}

} // namespace qel::printing

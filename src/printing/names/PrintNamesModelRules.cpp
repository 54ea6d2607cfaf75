// The rules of the print-names window's Print Control page: what choosing an output form, a sort,
// a date or a directory format does to the other choices, and the change of page.
#include "printing/names/PrintNamesModel.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/Prompts.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesText.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"
#include "printing/text/DateColumn.h"
#include "printing/text/PrintNamesCaption.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

// Does nothing when no output form is chosen. It first undoes what the previous form forced and
// then forces the new form's choices. Each forced choice is recorded, so the next change of form
// can undo it.
void PrintNamesModel::OutputFormComboChange()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (!form)
        return;
    giveBackFormEffects();
    // The couple box is forced on only for the forms where showCoupleBox enables it.
    if (showCoupleBox(form))
        forceChoice(pn::cbUseOne, 1);
    if (form == OutputForm::NameAddressPhone || form == OutputForm::NamePhone)
        forceChoice(pn::cbIncludeSpouse, 1);
    const OutputFormRule& rule = RuleOf(*form);
    applyDestinationRule(rule.destinations);
    // Forcing SortCombo also runs SortComboChange through setChoiceValue, so the order clause
    // follows the forced sort.
    if (form == OutputForm::FamilyNameOnly)
        forceChoice(pn::SortCombo, 0);
    else if (form == OutputForm::ZipCodeBreakdown)
        forceChoice(pn::SortCombo, 2);
    else if (form == OutputForm::AttendanceGrid)
        forceChoice(pn::GridIntervalCombo, 0);
    helpContext_ = rule.helpContext;
    SetNotebookPageIndex();
    SetFormality();
}

// Records the value a control had before it was first forced. If the same control is forced again
// before the effects are undone, only the forced value is updated. For example, if Destination
// goes from 1 to 0 and then to 2, the record keeps 1 as the value to restore.
void PrintNamesModel::forceChoice(const QString& control, int value)
{
    const int before = choiceValue(control);
    if (before == value)
        return;
    setChoiceValue(control, value);
    const auto same = std::find_if(formEffects_.begin(), formEffects_.end(),
                                   [&](const FormEffect& e) { return e.control == control; });
    if (same == formEffects_.end())
        formEffects_.push_back({control, before, value});
    else
        same->value = value;
}

// Gives the Destination group's value, or -1 when no button is checked. Other buttons give 0 or 1,
// and combos give the item index.
int PrintNamesModel::choiceValue(const QString& control) const
{
    if (control == pn::Destination)
        return form_.groupValue(control).value_or(-1);
    if (form_.hasButton(control))
        return form_.checked(control) ? 1 : 0;
    return form_.itemIndex(control);
}

void PrintNamesModel::setChoiceValue(const QString& control, int value)
{
    if (control == pn::Destination) {
        // A value of -1 clears the group, so undoing a choice made when nothing was checked leaves
        // nothing checked again.
        if (value < 0)
            form_.clearGroup(control);
        else
            form_.setGroupValue(control, value);
    } else if (form_.hasButton(control)) {
        form_.setChecked(control, value != 0);
    } else {
        form_.setItemIndex(control, value);
        if (control == pn::SortCombo)
            SortComboChange();
    }
}

// Works through the effects from last to first. A control is restored only while it still holds
// the forced value, so a choice the user changed since then is kept.
void PrintNamesModel::giveBackFormEffects()
{
    for (auto e = formEffects_.rbegin(); e != formEffects_.rend(); ++e)
        if (choiceValue(e->control) == e->value)
            setChoiceValue(e->control, e->before);
    formEffects_.clear();
}

// Returns true and enables the box, with a caption for the form, only for mailing labels,
// postcards, envelopes, and the two name-and-phone forms. For any other form, or none, the box is
// disabled and false is returned.
bool PrintNamesModel::showCoupleBox(std::optional<OutputForm> outputForm)
{
    using enum OutputForm;
    QString caption;
    if (outputForm == MailingLabels) {
        caption = TableText("One label per husband/wife");
    } else if (outputForm == Postcards) {
        caption = TableText("One postcard per husband/wife");
    } else if (outputForm == Envelopes) {
        caption = TableText("One envelope per husband/wife");
    } else if (outputForm == NameAddressPhone || outputForm == NamePhone) {
        caption = QStringLiteral("One listing per husband/wife");
    } else {
        form_.setEnabled(pn::cbUseOne, false);
        return false;
    }
    form_.setEnabled(pn::cbUseOne, true);
    form_.setButtonCaption(pn::cbUseOne, caption);
    return true;
}

// Disk can be the destination only for certain forms. For the directory, formats 0, 1 and 3 allow
// disk and check it again when the stored record's destination is 2. Format 6 is disk only. Any
// other format keeps disk unavailable.
void PrintNamesModel::applyDestinationRule(DestinationRule rule)
{
    const auto noDisk = [&] {
        // A checked disk choice is moved to destination 0 through forceChoice, so a later change
        // of form can undo it.
        if (form_.checked(pn::rbDisk))
            forceChoice(pn::Destination, 0);
        enableReportDestinations(true);
        form_.setEnabled(pn::rbDisk, false);
    };
    const auto diskOnly = [&] {
        enableReportDestinations(false);
        form_.setEnabled(pn::rbDisk, true);
        forceChoice(pn::Destination, 2);
    };
    switch (rule) {
    case DestinationRule::NoDisk:
        noDisk();
        break;
    case DestinationRule::All:
        enableReportDestinations(true);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case DestinationRule::DiskOnly:
        diskOnly();
        break;
    case DestinationRule::Directory: {
        noDisk();
        const int format = form_.itemIndex(pn::DirectoryFormatCombo);
        if (format == 0 || format == 1 || format == 3) {
            form_.setEnabled(pn::rbDisk, true);
            if (Printing().PrintParms.Destination() == 2)
                forceChoice(pn::Destination, 2);
        } else if (format == 6) {
            diskOnly();
        }
        break;
    }
    }
}

void PrintNamesModel::enableReportDestinations(bool enabled)
{
    // The places a report's pages go; "Disk" is the file-writing forms' own.
    for (const QString& name : {pn::rbPrinter, pn::rbScreen, pn::rbPdf})
        form_.setEnabled(name, enabled);
}

// Uses the informal item (1) only when the form's rule gives a preference index of 0 or more and
// that preference is set. Otherwise, or with no form, the formal item (0) is used.
void PrintNamesModel::SetFormality()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    int item = 0;
    if (form) {
        const int preference = RuleOf(*form).informalPreference;
        if (preference >= 0 && Program().GlobalPreferences.InformalByOutput(preference))
            item = 1;
    }
    form_.setItemIndex(pn::NameFormalityCombo, item);
    NameFormalityComboChange();
}

void PrintNamesModel::NameFormalityComboChange()
{
    formalNames_ = form_.itemIndex(pn::NameFormalityCombo) == 0;
}

// For the individual name-only form the bar code box is enabled and unchecked. For the family form
// it is only disabled, keeping its check. Other forms leave the box alone.
void PrintNamesModel::SetNotebookPageIndex()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (!form)
        return;
    setupPage_ = RuleOf(*form).setupPage;
    if (form == OutputForm::IndividualNameOnly) {
        form_.setEnabled(pn::cbSignInPrintBarCodes, true);
        form_.setChecked(pn::cbSignInPrintBarCodes, false);
    } else if (form == OutputForm::FamilyNameOnly) {
        form_.setEnabled(pn::cbSignInPrintBarCodes, false);
    }
}

void PrintNamesModel::SortComboChange()
{
    // No selection is treated as item 0 and selected.
    if (form_.itemIndex(pn::SortCombo) < 0)
        form_.setItemIndex(pn::SortCombo, 0);
    switch (form_.itemIndex(pn::SortCombo)) {
    case 0: {
        const int formality = form_.itemIndex(pn::NameFormalityCombo);
        // A formality index other than 0 or 1 keeps the previous clause. An order by family then
        // replaces either clause.
        if (formality == 0)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"First Name\"");
        else if (formality == 1)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"Goes By\"");
        const std::optional<OutputForm> form = ChosenOutputForm();
        if (form && OrderedByFamily(*form, form_.checked(pn::rbFamilyFIPrint)))
            orderClause_ = QStringLiteral(" Order by 1");
        break;
    }
    case 1:
        dateColumnName_ = SelectedDateFieldName(ChosenOutputForm(), form_.itemIndex(pn::DateToPrintCombo),
                                                dateColumnName_);
        orderClause_ = QStringLiteral(" Order by Individuals.\"%1\", Individuals.\"Last Name\", Individuals.\"Goes By\"")
                           .arg(dateColumnName_);
        break;
    // Sort items 2 and above all order by zip.
    default:
        orderClause_ = QStringLiteral(" Order by FamilyRecords.resZip");
        break;
    }
}

// Returns false after a message when the sort does not suit the output form. A date sort is left
// as chosen, while a zip sort is reset to item 0 and its order clause is rebuilt.
bool PrintNamesModel::SortAndOutputFormCheck()
{
    const int sort = form_.itemIndex(pn::SortCombo);
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (sort == 1 && !(form && HasDateOrder(*form))) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("Date sort order can only be selected with\rVisitation Reports or Dates output forms."));
        return false;
    }
    if (sort == 2 && form == OutputForm::FamilyNameOnly) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("You cannot select Zip sort order with\rthe Output Form that you have selected."));
        form_.setItemIndex(pn::SortCombo, 0);
        SortComboChange();
        return false;
    }
    return true;
}

void PrintNamesModel::RetAddComboChange()
{
    const int address = form_.itemIndex(pn::RetAddCombo);
    // Only addresses 0 to 2 exist, so no selection (-1) leaves the lines unchanged.
    if (address < 0 || address > 2)
        return;
    for (int line = 0; line < 4; ++line)
        Program().ReturnAddressLines[line] = Program().GlobalPreferences.ReturnAddresses(address, line);
}

void PrintNamesModel::DateToPrintComboChange()
{
    // The entries are in the combo's item order. Items 5 to 8 are the user dates, whose captions
    // Open replaces; the column names stay fixed whatever those captions are.
    static const char* const columns[] = {"Birth",       "Anniversary", "Baptism",     "Joining",     "Last Visit",
                                          "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    const int item = form_.itemIndex(pn::DateToPrintCombo);
    if (item >= 0 && item < 10)
        dateColumnName_ = TableText(columns[item]);
}

// First enables the report destinations again, which format 6 disables. The tab space typed in the
// box is stored under the format it belongs to before the new format's stored value is shown. If
// the new format has none, the box and tabSpaceFormat_ keep pointing at the old format.
void PrintNamesModel::DirectoryFormatComboChange()
{
    enableReportDestinations(true);
    const int format = form_.itemIndex(pn::DirectoryFormatCombo);
    // The tab space typed for the format being left stays with that format.
    const std::optional<double> space = qel::ui::ParseInches(form_.editText(pn::TabSpaceEdit));
    if (space && tabSpaceFormat_)
        Printing().PrintParms.setTabSpaceOfFormat(*tabSpaceFormat_, *space);
    if (const std::optional<double> shown = Printing().PrintParms.TabSpaceOfFormat(format)) {
        form_.setText(pn::TabSpaceEdit, inchesText(*shown));
        tabSpaceFormat_ = format;
    }
    switch (format) {
    case 0:
    case 3:
        form_.setControlEnabled(pn::PhoneSetupButton, false);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case 1:
        form_.setControlEnabled(pn::PhoneSetupButton, true);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case 6:
        form_.setControlEnabled(pn::PhoneSetupButton, false);
        enableReportDestinations(false);
        form_.setEnabled(pn::rbDisk, true);
        form_.setChecked(pn::rbDisk, true);
        break;
    default:
        // The formats that cannot be written to disk, the last two included: the disk choice of
        // an earlier format must not stay behind.
        form_.setControlEnabled(pn::PhoneSetupButton, format == 2);
        if (form_.checked(pn::rbDisk))
            form_.setChecked(pn::rbScreen, true);
        form_.setEnabled(pn::rbDisk, false);
        break;
    }
}

// When a preset has been applied, moving to a different page clears the selection choices.
// Entering the Selection page focuses the multi-field choice.
void PrintNamesModel::SetPage(PrintNamesPage page)
{
    if (PresetApplied && page != page_)
        ClearSelectionChoices();
    page_ = page;
    if (page == PrintNamesPage::Selection) {
        // The chosen first step stays: only field-based selections use the criterion boxes.
        if (FirstStepMode() == FirstStep::FieldBased)
            EnableCriterionBoxes();
        form_.requestFocus(pn::rbMultiField);
    }
}

} // namespace qel::printing

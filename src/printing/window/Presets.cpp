// The preset lists of the print-names window: one step sets the window up for a birthday or
// anniversary list of a month, a church directory or newsletter labels. A preset only sets
// choices; the user still begins the printing.
#include "printing/window/PrintNamesModel.h"

#include <QScopedValueRollback>

namespace {

// Object name of the headline edit, which every preset sets.
const QString Header = QStringLiteral("HeaderEdit");

} // namespace

void PrintNamesModel::SetBirthdaysForPresetList(const QString& monthName, int month)
{
    // Field 0 selects the date criterion's first field and the first DateToPrintCombo item, Birth
    // in DateListItems. "March" with month 3 gives the headline "March Birthday List".
    applyDatesPreset(0, monthName + QStringLiteral(" Birthday List"), month);
}

void PrintNamesModel::SetAnniversarysForPresetList(const QString& monthName, int month)
{
    // Field 1 selects the second item, Anniversary in DateListItems.
    applyDatesPreset(1, monthName + QStringLiteral(" Anniversary List"), month);
}

void PrintNamesModel::applyDatesPreset(int field, const QString& headline, int month)
{
    // Earlier selection choices are cleared first, so only the dates criterion set below selects
    // names.
    ClearSelectionChoices();
    {
        // The box shows the criterion; the dates selection is not asked for.
        const QScopedValueRollback<bool> quiet(SuppressCriterionPrompts, true);
        form_.setChecked(QStringLiteral("cbDates1"), true);
    }
    // A month list is a months range, whatever kind the dates selection chose before.
    DatesCriterion = DateCriterion{};
    DatesCriterion.field = field;
    DatesCriterion.monthFrom = DatesCriterion.monthTo = month;
    form_.setText(Header, headline);
    form_.setItemIndex(QStringLiteral("OutputFormCombo"), ofDates);
    // The output form's effects are applied step by step: the notebook page, the couple box, and
    // the destination rule of the Dates form.
    SetNotebookPageIndex();
    showCoupleBox(ofDates);
    applyDestinationRule(OutputForms[ofDates].destinations);
    form_.setItemIndex(QStringLiteral("DateToPrintCombo"), field);
    // Each combo index is followed by its change handler, so the choices that depend on it follow
    // the new index.
    DateToPrintComboChange();
    form_.setChecked(QStringLiteral("rbDayOnly"), true);
    form_.setChecked(QStringLiteral("cbMaskBlankDates"), true);
    form_.setItemIndex(QStringLiteral("SortCombo"), 1);
    SortComboChange();
    for (const char* box : {"cbUseTitles", "cbIncludeSpouse", "cbUseLabelText", "cbAddressEMail"})
        form_.setChecked(QString::fromLatin1(box), false);
    for (const char* box : {"cbInvertName", "cbNoAddress"})
        form_.setChecked(QString::fromLatin1(box), true);
    form_.setChecked(QStringLiteral("rbScreen"), true);
    // Every preset ends the same way: KeepOutputFormEffects runs, the Print Control page is shown,
    // and PresetApplied is set.
    KeepOutputFormEffects();
    page_ = PrintNamesPage::PrintControl;
    PresetApplied = true;
}

void PrintNamesModel::PresetDirSetup(DirectoryPreset layout)
{
    ClearSelectionChoices();
    {
        const QScopedValueRollback<bool> quiet(SuppressCriterionPrompts, true);
        form_.setChecked(QStringLiteral("cbDirectory"), true);
    }
    // Index 2 of the directory combo is the "Families marked" selection.
    form_.setItemIndex(QStringLiteral("DirectoryCombo"), 2);  // "Families marked"
    form_.setItemIndex(QStringLiteral("OutputFormCombo"), ofChurchDirectory);
    OutputFormComboChange();
    for (const char* box : {"cbDepStyle", "cbIncludeEMail", "cbLastNameInBold", "cbInvertName", "cbNoAddress"})
        form_.setChecked(QString::fromLatin1(box), true);
    for (const char* box : {"cbOverridePhones", "cbUseTitles", "cbUseLabelText"})
        form_.setChecked(QString::fromLatin1(box), false);
    form_.setItemIndex(QStringLiteral("TitleSepCombo"), 0);
    form_.setItemIndex(QStringLiteral("NameSepCombo"), 0);
    form_.setText(QStringLiteral("LinesBetweenEdit"), QStringLiteral("1"));
    form_.setItemIndex(QStringLiteral("SortCombo"), 0);
    SortComboChange();
    form_.setChecked(QStringLiteral("rbScreen"), true);
    form_.setText(Header, QString());
    form_.setItemIndex(QStringLiteral("DirectoryFormatCombo"), int(layout));
    DirectoryFormatComboChange();
    // Only the two phone-center layouts force the pictures choice. Other layouts keep whatever
    // DirectoryFormatComboChange left.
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
    form_.setChecked(QStringLiteral("cbNews"), true);
    form_.setItemIndex(QStringLiteral("OutputFormCombo"), ofMailingLabels);
    OutputFormComboChange();
    form_.setChecked(QStringLiteral("rbLaser3Up"), true);
    labelStockChosen(30);
    for (const char* box : {"cbUseTitles", "cbIncludeSpouse", "cbUseLabelText"})
        form_.setChecked(QString::fromLatin1(box), true);
    for (const char* box : {"cbInvertName", "cbNoAddress", "cbAddressEMail"})
        form_.setChecked(QString::fromLatin1(box), false);
    // Bulk mail and one-per-family are always set as opposites: the bulk preset checks cbBulkMail
    // and unchecks cbUseOne, and the alphabetical preset does the reverse.
    form_.setChecked(QStringLiteral("cbBulkMail"), bulkMail);
    form_.setChecked(QStringLiteral("cbUseOne"), !bulkMail);
    form_.setChecked(QStringLiteral("rbScreen"), true);
    // Name formality index 1 is set, then its change handler runs so the dependent choices follow.
    form_.setItemIndex(QStringLiteral("NameFormalityCombo"), 1);
    NameFormalityComboChange();
    form_.setItemIndex(QStringLiteral("SortCombo"), 0);
    SortComboChange();
    form_.setText(Header, QString());
    KeepOutputFormEffects();
    page_ = PrintNamesPage::PrintControl;
    PresetApplied = true;
}

/*
 * Turns the newsletter-labels wizard's answers into the summary sentence on its last page and into
 * settings on the print-names window. NewsLabelsSummary only builds text. ApplyNewsLabels writes
 * the form state, runs the window's change handlers between the writes, and ends on the Print
 * Control page.
 */
#include "printing/wizard/NewsLabelsWizard.h"

#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesModel.h"

#include <QScopedValueRollback>

namespace qel::printing {

QString NewsLabelsSummary(const NewsLabelsAnswers& a)
{
    // Both tables are indexed by the answer's number, which is clamped to 0..2 below. A group of 7
    // reads as "all non-member households" and -1 as "all names".
    static const char* const groups[] = {"all names", "all member households", "all non-member households"};
    static const char* const labels[] = {"2-up labels. ", "3-up labels. ", "Dymo labels. "};
    QString text = QStringLiteral("You want to print newsletter labels for ");
    text += QString::fromLatin1(groups[qBound(0, a.group, 2)]);
    text += QStringLiteral(" using ");
    text += QString::fromLatin1(labels[qBound(0, a.labels, 2)]);
    // Each phrase ends in the punctuation the next one expects, so the order of these appends is
    // the order of the sentence.
    text += a.titles ? QStringLiteral("You want to print titles, ") : QStringLiteral("You don't want to print titles, ");
    text += a.spouse ? QStringLiteral("include the spouse, ") : QStringLiteral("the spouse will not be included, ");
    text += a.formalNames ? QStringLiteral("you want to use First names (formal name)")
                          : QStringLiteral("you want to use Goes By names (informal name)");
    text += a.labelText ? QStringLiteral(", and use Label Text information when available. ") : QStringLiteral(". ");
    text += QStringLiteral("You want to print the labels in ");
    text += a.bulkMail ? QStringLiteral("bulk mail zip order, ") : QStringLiteral("alphabetical order, ");
    text += a.screen ? QStringLiteral("and see the labels on the screen first.")
                     : QStringLiteral("and send the labels directly to the printer.");
    return text;
}

void ApplyNewsLabels(PrintNamesModel& window, const NewsLabelsAnswers& a)
{
    // The newsletter group is the wizard's; every other criterion stays as the user left it.
    FormState& f = window.form();
    f.setChecked(pn::cbNews, true);
    {
        // Prompts that the window raises for a criterion change are held off only while the
        // households box and combo are set; the rollback restores the earlier flag when this block
        // ends, even if a call throws.
        const QScopedValueRollback<bool> quiet(window.SuppressCriterionPrompts, true);
        f.setChecked(pn::cbHouseholds, a.group != NewsLabelsAnswers::AllNames);
        // Combo index 0 is member households and 1 is non-member households; for all names the
        // combo keeps its current item.
        if (a.group != NewsLabelsAnswers::AllNames)
            f.setItemIndex(pn::HouseholdsCombo, a.group == NewsLabelsAnswers::MemberHouseholds ? 0 : 1);
    }
    f.setItemIndex(pn::OutputFormCombo, OutputFormNumber(OutputForm::MailingLabels));
    // The label type and the label options are set after this handler, so the values written here
    // are the ones left in place once it has run.
    window.OutputFormComboChange();
    f.setGroupValue(pn::LabelType, qBound(0, a.labels, 2));
    f.setChecked(pn::cbUseTitles, a.titles);
    f.setChecked(pn::cbInvertName, false);
    f.setChecked(pn::cbIncludeSpouse, a.spouse);
    f.setChecked(pn::cbNoAddress, false);
    f.setChecked(pn::cbUseLabelText, a.labelText);
    f.setChecked(pn::cbAddressEMail, false);
    f.setChecked(pn::cbBulkMail, a.bulkMail);
    f.setChecked(pn::cbUseOne, true);
    f.setChecked(a.screen ? pn::rbScreen : pn::rbPrinter, true);
    f.setItemIndex(pn::NameFormalityCombo, a.formalNames ? 0 : 1);
    window.NameFormalityComboChange();
    f.setItemIndex(pn::SortCombo, 0);
    window.SortComboChange();
    f.setText(pn::HeaderEdit, QString());
    window.KeepOutputFormEffects();
    window.SetPage(PrintNamesPage::PrintControl);
}

} // namespace qel::printing

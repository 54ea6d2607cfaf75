#include "printing/wizard/NewsLabelsWizard.h"

#include "printing/window/PrintNamesModel.h"

#include <QScopedValueRollback>

QString NewsLabelsSummary(const NewsLabelsAnswers& a)
{
    static const char* const groups[] = {"all names", "all member households", "all non-member households"};
    static const char* const labels[] = {"2-up labels. ", "3-up labels. ", "Dymo labels. "};
    QString text = QStringLiteral("You want to print newsletter labels for ");
    text += QString::fromLatin1(groups[qBound(0, a.group, 2)]);
    text += QStringLiteral(" using ");
    text += QString::fromLatin1(labels[qBound(0, a.labels, 2)]);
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
    f.setChecked(QStringLiteral("cbNews"), true);
    {
        const QScopedValueRollback<bool> quiet(window.SuppressCriterionPrompts, true);
        f.setChecked(QStringLiteral("cbHouseholds"), a.group != NewsLabelsAnswers::AllNames);
        if (a.group != NewsLabelsAnswers::AllNames)
            f.setItemIndex(QStringLiteral("HouseholdsCombo"), a.group == NewsLabelsAnswers::MemberHouseholds ? 0 : 1);
    }
    f.setItemIndex(QStringLiteral("OutputFormCombo"), ofMailingLabels);
    window.OutputFormComboChange();
    static const char* const stock[] = {"rbLaser2Up", "rbLaser3Up", "rbDymo"};
    f.setChecked(QString::fromLatin1(stock[qBound(0, a.labels, 2)]), true);
    f.setChecked(QStringLiteral("cbUseTitles"), a.titles);
    f.setChecked(QStringLiteral("cbInvertName"), false);
    f.setChecked(QStringLiteral("cbIncludeSpouse"), a.spouse);
    f.setChecked(QStringLiteral("cbNoAddress"), false);
    f.setChecked(QStringLiteral("cbUseLabelText"), a.labelText);
    f.setChecked(QStringLiteral("cbAddressEMail"), false);
    f.setChecked(QStringLiteral("cbBulkMail"), a.bulkMail);
    f.setChecked(QStringLiteral("cbUseOne"), true);
    f.setChecked(a.screen ? QStringLiteral("rbScreen") : QStringLiteral("rbPrinter"), true);
    f.setItemIndex(QStringLiteral("NameFormalityCombo"), a.formalNames ? 0 : 1);
    window.NameFormalityComboChange();
    f.setItemIndex(QStringLiteral("SortCombo"), 0);
    window.SortComboChange();
    f.setText(QStringLiteral("HeaderEdit"), QString());
    window.KeepOutputFormEffects();
    window.SetPage(PrintNamesPage::PrintControl);
}

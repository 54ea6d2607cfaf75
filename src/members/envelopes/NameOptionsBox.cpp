/*
 * Builds a group box of eight radio buttons, one per NameForm, in two columns: the four formal
 * forms under "Use First Name" and the four informal ones under "Use Goes By", plus a third column
 * that a window fills through ExtraColumn. SetNames captions each button with the text
 * NameFormText gives for the stored names. Chosen reports the checked form, and ChosenText builds
 * that form's text again from the names last passed to SetNames.
 */
#include "members/envelopes/NameOptionsBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::members {

namespace {
// Gives the object name of each form's button; the empty string is returned only for a value
// outside the enumeration.
const char* optionName(NameForm form)
{
    switch (form) {
    case NameForm::FormalName: return "rbFormalName";
    case NameForm::FormalTitle: return "rbFormalTitle";
    case NameForm::FormalNameAndSpouse: return "rbFormalNameAndSpouse";
    case NameForm::FormalNameAndSpouseTitle: return "rbFormalNameAndSpouseTitle";
    case NameForm::InformalName: return "rbInformalName";
    case NameForm::InformalTitle: return "rbInformalTitle";
    case NameForm::InformalNameAndSpouse: return "rbInformalNameAndSpouse";
    case NameForm::InformalNameAndSpouseTitle: return "rbInformalNameAndSpouseTitle";
    }
    return "";
}
} // namespace

NameOptionsBox::NameOptionsBox(QWidget* parent)
    : QGroupBox(QStringLiteral(" Name options "), parent)
{
    setObjectName(QStringLiteral("NameOptionsBox"));
    auto* formal = new QVBoxLayout;
    auto* informal = new QVBoxLayout;
    formal->addWidget(new QLabel(QStringLiteral("Use First Name"), this));
    informal->addWidget(new QLabel(QStringLiteral("Use Goes By"), this));
    // Every button has this box as parent, so Qt's auto-exclusivity lets only one be checked,
    // including any button a window later adds with the box as parent. Enum order splits the
    // columns: values before InformalName go to the formal column, the rest to the informal one.
    for (NameForm form : AllNameForms) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QLatin1String(optionName(form)));
        options_[form] = option;
        (int(form) < int(NameForm::InformalName) ? formal : informal)->addWidget(option);
    }
    options_[NameForm::FormalName]->setChecked(true);
    formal->addStretch(1);
    informal->addStretch(1);
    extra_ = new QVBoxLayout;
    auto* row = new QHBoxLayout(this);
    row->addLayout(formal, 1);
    row->addLayout(informal, 1);
    row->addLayout(extra_, 1);
}

void NameOptionsBox::SetNames(const EnvelopeNames& names)
{
    names_ = names;
    // A literal '&' in a name would otherwise mark a shortcut key; doubled, it shows as written.
    for (auto& [form, option] : options_)
        option->setText(NameFormText(names, form).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

std::optional<NameForm> NameOptionsBox::Chosen() const
{
    // The map is ordered by enum value. When a button outside the map is checked, none of these
    // is, and the result is empty.
    for (const auto& [form, option] : options_) {
        if (option->isChecked())
            return form;
    }
    return std::nullopt;
}

QString NameOptionsBox::ChosenText() const
{
    const auto form = Chosen();
    // The text is rebuilt from names_ rather than read from the caption, which holds the doubled
    // ampersands.
    return form ? NameFormText(names_, *form) : QString();
}

} // namespace qel::members

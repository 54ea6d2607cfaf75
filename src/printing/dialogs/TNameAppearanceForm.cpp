/*
 * Edits the name-format fields of a tPrintParms in place. The radio-button ids are the very values
 * stored in the record: FormActivate checks the button whose id matches each stored value, and
 * OKButtonClick writes the checked ids back. Nothing reaches the record before OK, and the OK
 * handler returns true after storing, so no check here keeps the dialog open.
 */
#include "printing/dialogs/TNameAppearanceForm.h"

#include "platform/ui/NamedWidget.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/RadioGroup.h"
#include "printing/params/tPrintParms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace qel::printing {

TNameAppearanceForm::TNameAppearanceForm(tPrintParms& parms, QWidget* parent)
    : QDialog(parent)
    , parms_(parms)
{
    setObjectName(QStringLiteral("NameAppearanceForm"));
    setWindowTitle(QStringLiteral("Define Name Appearance"));

    auto* names = qel::ui::named(new QGroupBox(QStringLiteral("Name Selection"), this), "NameSelectionGroup");
    // Ids 0 to 2 are stored unchanged as NameChoice.
    nameChoice_ = RadioGroup(names, {{"rbGoesBy", "Goes By", 0},
                                     {"rbFirstName", "First Name", 1},
                                     {"rbFirstAndMiddle", "First Name + Middle Name", 2}});
    useSuffix_ = qel::ui::named(new QCheckBox(QStringLiteral("Use suffix if available"), names), "cbUseSuffix");
    names->layout()->addWidget(useSuffix_);
    auto* couple = qel::ui::named(new QGroupBox(QStringLiteral("HH/SP Separator"), this), "CoupleSeparatorGroup");
    // "&&" shows one literal ampersand, since a single "&" would mark a keyboard shortcut. Ids 0
    // to 4 become CoupleSeparator.
    couple_ = RadioGroup(couple, {{"rbCoupleAmpersand", "John && Mary", 0},
                                  {"rbCoupleSlash", "John/Mary", 1},
                                  {"rbCoupleComma", "John, Mary", 2},
                                  {"rbCoupleAnd", "John and Mary", 3},
                                  {"rbCoupleBrackets", "John (Mary)", 4}});
    auto* titles = qel::ui::named(new QGroupBox(QStringLiteral("Titles Separator"), this), "TitleSeparatorGroup");
    // The ids jump from 1 to 3, so "and" has the same value 3 as in the couple group, and no
    // button has id 2.
    titles_ = RadioGroup(titles, {{"rbTitleAmpersand", "Mr. && Mrs.", 0},
                                  {"rbTitleSlash", "Mr./Mrs.", 1},
                                  {"rbTitleAnd", "Mr. and Mrs.", 3}});
    linesBetween_ = qel::ui::named(new QSpinBox(this), "LinesBetweenSpin");
    // The range 0 to 5 matches the clamp in FormActivate. The select-all below is posted with a
    // zero timer so it runs after the spin box has finished handling the change.
    linesBetween_->setRange(0, 5);
    // A changed value is selected whole, so that the next digit typed replaces it.
    connect(linesBetween_, &QSpinBox::valueChanged, this,
            [this] { QTimer::singleShot(0, linesBetween_, &QSpinBox::selectAll); });

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(names);
    groups->addWidget(couple);
    groups->addWidget(titles);
    layout->addLayout(groups);
    auto* lines = new QHBoxLayout;
    lines->addWidget(new QLabel(QStringLiteral("Blank lines between names:"), this));
    lines->addWidget(linesBetween_);
    lines->addStretch();
    layout->addLayout(lines);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(
        *this, *buttons,
        [this] {
            OKButtonClick();
            return true;
        },
        {.okText = QStringLiteral("OK")});
    layout->addLayout(buttons);
    // Runs last, once every control it fills exists.
    FormActivate();
}

void TNameAppearanceForm::FormActivate()
{
    CheckRadio(nameChoice_, parms_.NameChoice());
    useSuffix_->setChecked(parms_.UseSuffix());
    CheckRadio(couple_, parms_.CoupleSeparator());
    CheckRadio(titles_, parms_.TitleSeparator());
    // A stored 9 is shown as 5 and, if OK is pressed, written back as 5.
    linesBetween_->setValue(qBound(0, int(parms_.LinesBetween()), 5));
}

void TNameAppearanceForm::OKButtonClick()
{
    // checkedId is -1 when no button is checked; the stored value is then kept instead of writing
    // quint8(-1).
    if (nameChoice_->checkedId() >= 0)
        parms_.setNameChoice(quint8(nameChoice_->checkedId()));
    parms_.setUseSuffix(useSuffix_->isChecked());
    if (couple_->checkedId() >= 0)
        parms_.setCoupleSeparator(quint8(couple_->checkedId()));
    if (titles_->checkedId() >= 0)
        parms_.setTitleSeparator(quint8(titles_->checkedId()));
    // The spin box keeps its value within 0 to 5, so the narrowing to qint16 loses nothing.
    parms_.setLinesBetween(qint16(linesBetween_->value()));
}

} // namespace qel::printing

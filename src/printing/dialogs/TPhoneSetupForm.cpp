/*
 * Edits where the home phone prints and which other phones are listed. Every click writes straight
 * into the tPrintParms, and FormActivate only copies the record into the controls, so Cancel
 * leaves the clicked choices in the in-memory record. OK just saves the record through the
 * SaveParms callback.
 */
#include "printing/dialogs/TPhoneSetupForm.h"

#include "platform/ui/NamedWidget.h"
#include "platform/ui/ButtonRow.h"
#include "printing/dialogs/RadioGroup.h"
#include "printing/params/tPrintParms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::printing {

TPhoneSetupForm::TPhoneSetupForm(tPrintParms& parms, SaveParms save, QWidget* parent)
    : QDialog(parent)
    , parms_(parms)
    , save_(std::move(save))
{
    setObjectName(QStringLiteral("PhoneSetupForm"));
    setWindowTitle(QStringLiteral("Phone Setup"));
    auto* placement = qel::ui::named(new QGroupBox(QStringLiteral("Home Phone placement"), this), "HomePhoneGroup");
    placement_ = RadioGroup(placement, {{"rbAfterAddress", "After address", 0}, {"rbBeforeName", "Before name", 1}});
    // idClicked comes only from user clicks, not from CheckRadio in FormActivate, so loading
    // writes nothing.
    connect(placement_, &QButtonGroup::idClicked, this, [this](int id) { parms_.setHomePhonePosition(quint8(id)); });

    auto* others = qel::ui::named(new QGroupBox(QStringLiteral("Other phones"), this), "OtherPhonesGroup");
    auto* othersLayout = new QVBoxLayout(others);
    static constexpr const char* captions[5] = {"Work phone", "Fax", "Cell", "Pager", "Other phone"};
    for (int i = 0; i < 5; ++i) {
        phones_[i] = new QCheckBox(QString::fromLatin1(captions[i]), others);
        phones_[i]->setObjectName(QString::fromLatin1(PhoneBoxes[i]));
        othersLayout->addWidget(phones_[i]);
        // `i` is captured by value; the same index picks the caption, the object name from
        // PhoneBoxes and the record's phone slot.
        connect(phones_[i], &QAbstractButton::clicked, this, [this, i](bool on) { parms_.setDirectoryPhone(i, on); });
    }

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(placement);
    groups->addWidget(others);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(*this, *buttons, [this] { return OKButtonClick(); }, {.okText = QStringLiteral("OK")});
    layout->addLayout(buttons);
    FormActivate();
}

void TPhoneSetupForm::FormActivate()
{
    CheckRadio(placement_, parms_.HomePhonePosition());
    for (int i = 0; i < 5; ++i)
        phones_[i]->setChecked(parms_.DirectoryPhone(i));
}

bool TPhoneSetupForm::OKButtonClick()
{
    // Nothing is copied here, since each click has already been stored.
    return SaveParmsShowingErrors(save_, windowTitle());
}

} // namespace qel::printing

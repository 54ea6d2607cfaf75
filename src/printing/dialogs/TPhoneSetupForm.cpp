#include "printing/dialogs/TPhoneSetupForm.h"

#include "platform/ui/NamedWidget.h"
#include "printing/params/tPrintParms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPhoneSetupForm::TPhoneSetupForm(tPrintParms& parms, SaveParms save, QWidget* parent)
    : QDialog(parent)
    , parms_(parms)
    , save_(std::move(save))
{
    setObjectName(QStringLiteral("PhoneSetupForm"));
    setWindowTitle(QStringLiteral("Phone Setup"));
    auto* placement = qel::ui::named(new QGroupBox(QStringLiteral("Home Phone placement"), this), "HomePhoneGroup");
    auto* placementLayout = new QVBoxLayout(placement);
    afterAddress_ = qel::ui::named(new QRadioButton(QStringLiteral("After address"), placement), "rbAfterAddress");
    beforeName_ = qel::ui::named(new QRadioButton(QStringLiteral("Before name"), placement), "rbBeforeName");
    placementLayout->addWidget(afterAddress_);
    placementLayout->addWidget(beforeName_);
    connect(afterAddress_, &QAbstractButton::clicked, this, [this] { parms_.setHomePhonePosition(0); });
    connect(beforeName_, &QAbstractButton::clicked, this, [this] { parms_.setHomePhonePosition(1); });

    auto* others = qel::ui::named(new QGroupBox(QStringLiteral("Other phones"), this), "OtherPhonesGroup");
    auto* othersLayout = new QVBoxLayout(others);
    static constexpr const char* captions[5] = {"Work phone", "Fax", "Cell", "Pager", "Other phone"};
    for (int i = 0; i < 5; ++i) {
        phones_[i] = new QCheckBox(QString::fromLatin1(captions[i]), others);
        phones_[i]->setObjectName(QString::fromLatin1(PhoneBoxes[i]));
        othersLayout->addWidget(phones_[i]);
        connect(phones_[i], &QAbstractButton::clicked, this, [this, i](bool on) { parms_.setDirectoryPhone(i, on); });
    }

    QPushButton* ok = qel::ui::namedButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OKButtonClick())
            accept();
    });
    QPushButton* cancel = qel::ui::namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(placement);
    groups->addWidget(others);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    FormActivate();
}

void TPhoneSetupForm::FormActivate()
{
    afterAddress_->setChecked(parms_.HomePhonePosition() == 0);
    beforeName_->setChecked(parms_.HomePhonePosition() == 1);
    for (int i = 0; i < 5; ++i)
        phones_[i]->setChecked(parms_.DirectoryPhone(i));
}

bool TPhoneSetupForm::OKButtonClick()
{
    return SaveParmsShowingErrors(save_, windowTitle());
}

std::array<bool, 5> DirectoryPhonesOfRun(const tPrintParms& parms, int directoryFormat)
{
    std::array<bool, 5> phones{};
    for (int i = 0; i < 5; ++i)
        phones[i] = parms.DirectoryPhone(i);
    if (directoryFormat == 7) {
        phones[0] = true;  // work
        phones[2] = true;  // cell
    }
    return phones;
}

#include "members/envelopes/TSendToClipBoardForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "members/envelopes/NameOptionsBox.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;

namespace {
constexpr int SendToClipBoardHelpContext = 504;
} // namespace

TSendToClipBoardForm::TSendToClipBoardForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("SendToClipBoardForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, SendToClipBoardHelpContext);

    auto* data = new QGroupBox(QStringLiteral(" Data to send "), this);
    auto* dataLayout = new QVBoxLayout(data);
    const struct {
        ClipboardData data;
        const char* name;
        const char* caption;
    } options[] = {
        {ClipboardData::NameHomeAddress, "rbNameHomeAddress", "Name && residence address"},
        {ClipboardData::NameAddressPhone, "rbNameAddressPhone", "Name, residence address, && phone"},
        {ClipboardData::NamePhone, "rbNamePhone", "Name && phone"},
        {ClipboardData::NameMailAddress, "rbNameMailAddress", "Name && mail address (if available)"},
        {ClipboardData::NameMailAddressPhone, "rbNameMailAddressPhone", "Name, mail address, && phone (if available)"},
    };
    for (const auto& option : options) {
        auto* button = new QRadioButton(QLatin1String(option.caption), data);
        button->setObjectName(QLatin1String(option.name));
        dataOptions_[option.data] = button;
        dataLayout->addWidget(button);
    }
    dataOptions_[ClipboardData::NameHomeAddress]->setChecked(true);
    NameOptions = new NameOptionsBox(this);

    QPushButton* send = qel::ui::named(new QPushButton(QStringLiteral("&Send data"), this), "SendDataButton");
    send->setDefault(true);
    QPushButton* cancel = qel::ui::namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"));
    QPushButton* help = qel::ui::namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    connect(send, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { SendDataButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(SendToClipBoardHelpContext); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(data);
    layout->addWidget(NameOptions);
    layout->addLayout(buttons);
}

bool TSendToClipBoardForm::GetNames(qint32 indivId)
{
    const auto names = LoadEnvelopeNames(connection_, indivId, true);
    if (!names)
        return false;
    NameOptions->SetNames(*names);
    address_ = LoadHouseholdAddress(connection_, names->familyId).value_or(HouseholdAddress());
    return true;
}

QString TSendToClipBoardForm::ClipboardBlock() const
{
    ClipboardData chosen = ClipboardData::NameHomeAddress;
    for (const auto& [data, option] : dataOptions_) {
        if (option->isChecked())
            chosen = data;
    }
    return ClipboardText(chosen, NameOptions->ChosenText().left(255), address_);
}

void TSendToClipBoardForm::SendDataButtonClick()
{
    QGuiApplication::clipboard()->setText(ClipboardBlock());
    accept();
}

} // namespace qel::members

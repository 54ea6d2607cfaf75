/*
 * Builds the clipboard window: five radio buttons choose which data goes with the name, a
 * name-options box chooses the form of the name, and Send data puts the resulting text on the
 * system clipboard and closes the window. GetNames must run before sending, since it fills the
 * name options and keeps the household address that ClipboardBlock formats. The buttons are kept
 * in a map keyed by ClipboardData, which ClipboardBlock and DataOption both read.
 */
#include "members/envelopes/TSendToClipBoardForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "members/envelopes/NameOptionsBox.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ButtonRow.h"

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
    // Each entry ties a data choice to its button's object name and caption; the doubled ampersand
    // shows one literal & instead of marking a shortcut key.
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
    // The first option starts checked, so a choice is on before the user touches the buttons.
    dataOptions_[ClipboardData::NameHomeAddress]->setChecked(true);
    NameOptions = new NameOptionsBox(this);

    auto* buttons = new QHBoxLayout;
    // The OK button runs SendDataButtonClick inside runShowingErrors under the window's caption,
    // and the help button opens topic 504.
    qel::ui::addOkCancel(
        *this, *buttons,
        qel::ui::ClosesItself{[this] { qel::ui::runShowingErrors(Caption, [this] { SendDataButtonClick(); }); }},
        {.okName = QStringLiteral("SendDataButton"),
         .okText = QStringLiteral("&Send data"),
         .cancelText = QStringLiteral("&Cancel"),
         .buttons = qel::ui::OkCancelHelp},
        [] { ShowHelpContext(SendToClipBoardHelpContext); });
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
    // A household that cannot be read leaves an empty HouseholdAddress, so GetNames still returns
    // true once the person is found.
    address_ = LoadHouseholdAddress(connection_, names->familyId).value_or(HouseholdAddress());
    return true;
}

QString TSendToClipBoardForm::ClipboardBlock() const
{
    // Should no button be checked, the name and residence address is used; otherwise the checked
    // button's key is taken.
    ClipboardData chosen = ClipboardData::NameHomeAddress;
    for (const auto& [data, option] : dataOptions_) {
        if (option->isChecked())
            chosen = data;
    }
    // The name text is cut to 255 characters before ClipboardText joins it with the chosen data
    // and address.
    return ClipboardText(chosen, NameOptions->ChosenText().left(255), address_);
}

void TSendToClipBoardForm::SendDataButtonClick()
{
    // The text is on the clipboard before accept() closes the window.
    QGuiApplication::clipboard()->setText(ClipboardBlock());
    accept();
}

} // namespace qel::members

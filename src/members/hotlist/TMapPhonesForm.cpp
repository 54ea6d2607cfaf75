/*
 * Map Phones dialog: six rows, each showing a person's phone in a read-only text and a box
 * choosing None or Phone 1 to Phone 4. Execute calls Prepare to set the caption, texts and
 * proposed slots, shows the dialog modally, and then reads the boxes through ChosenSlots. The box
 * index equals the slot number, so no translation is needed either way.
 */
#include "members/hotlist/TMapPhonesForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::ui::namedButton;

namespace {
// All three tables follow PersonPhone order; row i of the grid, its label and its widget names
// describe phone i.
constexpr std::array<const char*, PersonPhoneCount> Labels{"Home Phone", "Work Phone", "Cell", "Pager", "Fax", "Other Phone"};
constexpr std::array<const char*, PersonPhoneCount> TextNames{"HomeText", "WorkText", "CellText", "PagerText", "FaxText", "OtherText"};
constexpr std::array<const char*, PersonPhoneCount> ComboNames{"HomeCombo", "WorkCombo", "CellCombo", "PagerCombo", "FaxCombo", "OtherCombo"};
} // namespace

TMapPhonesForm::TMapPhonesForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MapPhonesForm"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    auto* grid = new QGridLayout;
    for (int phone = 0; phone < PersonPhoneCount; ++phone) {
        auto* text = qel::ui::named(new QLineEdit(this), TextNames.at(size_t(phone)));
        text->setReadOnly(true);
        auto* combo = qel::ui::named(new QComboBox(this), ComboNames.at(size_t(phone)));
        // Item index equals slot number: 0 is None and 1 to 4 are Phone 1 to Phone 4.
        combo->addItems({QStringLiteral("None"), QStringLiteral("Phone 1"), QStringLiteral("Phone 2"),
                         QStringLiteral("Phone 3"), QStringLiteral("Phone 4")});
        grid->addWidget(new QLabel(QLatin1String(Labels.at(size_t(phone))), this), phone, 0);
        grid->addWidget(text, phone, 1);
        grid->addWidget(combo, phone, 2);
        PhoneTexts.at(size_t(phone)) = text;
        SlotCombos.at(size_t(phone)) = combo;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::HelpAndCloseRow okAndHelp = qel::ui::okAndHelpRow();
    // The close button is made the window's default button.
    okAndHelp.closeDefault = qel::ui::WindowDefault::Yes;
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, okAndHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void TMapPhonesForm::Prepare(const QString& entryName, const PersonPhones& phones)
{
    setWindowTitle(QStringLiteral("Map Phones for ") + entryName);
    // Phones without a number are set to "None" too, so that no empty number overwrites a slot.
    const PhoneSlots proposal = ProposePhoneSlots(phones);
    for (int phone = 0; phone < PersonPhoneCount; ++phone) {
        PhoneTexts.at(size_t(phone))->setText(phones.at(size_t(phone)));
        SlotCombos.at(size_t(phone))->setCurrentIndex(proposal.at(size_t(phone)));
    }
}

PhoneSlots TMapPhonesForm::ChosenSlots() const
{
    PhoneSlots chosen{};
    for (int phone = 0; phone < PersonPhoneCount; ++phone)
        chosen.at(size_t(phone)) = std::max(0, SlotCombos.at(size_t(phone))->currentIndex());
    return chosen;
}

PhoneSlots TMapPhonesForm::Execute(const QString& entryName, const PersonPhones& phones)
{
    Prepare(entryName, phones);
    // The dialog's result is not used; the caller always receives the boxes' current slots.
    qel::ui::showModal(*this);
    return ChosenSlots();
}

} // namespace qel::members

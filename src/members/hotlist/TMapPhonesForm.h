#pragma once

// "Map Phones for <name>": shows a person's six phones and lets the user choose which of the four
// phone slots of a hot list entry each one goes to, with a proposal made on every showing.

#include "members/hotlist/MapPhones.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;

namespace qel::members {

class TMapPhonesForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMapPhonesForm)

public:
    static constexpr int HelpContext = 550;
    explicit TMapPhonesForm(QWidget* parent = nullptr);

    // Fills the phones, the caption and the proposed slots.
    void Prepare(const QString& entryName, const PersonPhones& phones);
    // The slots in the boxes now.
    PhoneSlots ChosenSlots() const;
    // Prepares, shows the dialog modally and returns the boxes' slots, however it was closed.
    PhoneSlots Execute(const QString& entryName, const PersonPhones& phones);

    std::array<QLineEdit*, PersonPhoneCount> PhoneTexts{};
    // HomeCombo, WorkCombo, CellCombo, PagerCombo, FaxCombo, OtherCombo.
    std::array<QComboBox*, PersonPhoneCount> SlotCombos{};
};

} // namespace qel::members

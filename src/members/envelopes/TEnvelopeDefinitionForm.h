#pragma once

// "Envelope Preferences": the envelope layout of this workstation (GlobalEnvDef): feed position,
// orientation, return address, the positions of both addresses and three fonts, with a test
// envelope. "&Save" writes the layout; Close leaves the file as it was, the changes stay in memory
// until the layout is next read.

#include "core/settings/tFontSpec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace qel::widgets {
class DestinationGroup;
}

namespace qel::ui {
class InchEdit;
}

namespace qel::members {

class TEnvelopeDefinitionForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Envelope Preferences");
    explicit TEnvelopeDefinitionForm(QWidget* parent = nullptr);

    // Reads the layout from its file again and shows it (each time the window is shown).
    void ShowEnvDefs();
    void ShowFonts();
    void FeedPositionComboChange();
    void OrientationComboChange();
    void cbPrintRetAddClick();
    // The four position edits, stored when they are left.
    void PositionEditsAfterExit();
    void EnvOKButtonClick();
    void ReturnToDefaultsButtonClick();
    void PrintTestButtonClick();
    void SelectPrinterButtonClick();

    // "Times New Roman, 12pt Bold " as the font boxes show a stored font.
    static QString FontText(const qel::core::tFontSpec& font);

    QComboBox* FeedPositionCombo = nullptr;
    QComboBox* OrientationCombo = nullptr;
    QCheckBox* cbPrintRetAdd = nullptr;
    qel::ui::InchEdit* RetTopEdit = nullptr;
    qel::ui::InchEdit* RetLeftEdit = nullptr;
    qel::ui::InchEdit* DelTopEdit = nullptr;
    qel::ui::InchEdit* DelLeftEdit = nullptr;
    QLineEdit* ReturnNameFontEdit = nullptr;
    QLineEdit* ReturnAddressFontEdit = nullptr;
    QLineEdit* DeliveryFontEdit = nullptr;
    widgets::DestinationGroup* Destination = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowLayout();
    void ShowPositions();
    void ChooseFont(int which);

    bool showing_ = false;  // the controls are being filled: not the user's changes
};

} // namespace qel::members

#pragma once

// "Print Return Address on Envelopes": one of the church's return addresses on a number of blank
// envelopes, in the return position and fonts of the envelope layout.

#include "core/settings/tEnvDef.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/ui/ActivatedDialog.h"

#include <functional>
#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrinterFontBox;
}
class QComboBox;
class QLineEdit;

namespace qel::printing {

class TPrintRetEnvForm : public ui::ActivatedDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Print Return Address on Envelopes");
    explicit TPrintRetEnvForm(QWidget* parent = nullptr);

    // Opens the preferences window on its return-address page (tests replace it).
    std::function<void(QWidget* owner)> EditReturnAddresses;

    // Once, when the window opens: the return addresses, the printer, the font and the layout.
    void FormShow() override;
    void EnvelopePrefsClick();
    void PrintEnvelopesClick();
    // "Add/edit return address" (and a double-click on the list): the editor, then the list
    // shows the addresses as they now are, the same one chosen.
    void EditReturnAddressClick();

    // The envelope count, when the box holds a whole number (else the warning was shown).
    std::optional<int> EnvelopeCount() const;
    members::ReturnAddress ChosenReturnAddress() const;

    QComboBox* RetAddCombo = nullptr;
    QLineEdit* NumToPrintEdit = nullptr;
    widgets::PrinterFontBox* Printer = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    QPushButton* PrintButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The envelopes: each on its own page, the return address alone.
void PrintReturnEnvelopes(qel::report::ReportCanvas& canvas, const qel::core::tEnvDef& layout,
                          const members::ReturnAddress& address, int count);

} // namespace qel::printing

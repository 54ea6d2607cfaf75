#pragma once

// "Print single envelope or label": one envelope, or one address label on the label printer, for
// one person, with a choice of the forms of the name. The caller calls GetNames with the person's
// "Indiv ID Num" before showing the window.

#include "members/envelopes/EnvelopePrinting.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/NameForms.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace qel::widgets {
class DestinationGroup;
}
namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::members {

class NameOptionsBox;

class TPrintSingleEnvForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Print single envelope or label");
    static constexpr int HelpContext = 503;
    explicit TPrintSingleEnvForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // The companion programs' form of the window: envelopes only, no label printer, their own
    // help topic, and a double-click on the return addresses runs `defineReturnAddresses` (the
    // list keeps the lines it showed; printing reads the record as it is then).
    void SetEnvelopeOnly(int helpContext, std::function<void(QWidget* owner)> defineReturnAddresses);

    // Reads the person, the spouse and the household; false when the person is not there.
    bool GetNames(qint32 indivId);
    // Fills the return addresses, the label printer settings and the household's label text.
    void FormActivate();

    // The name line the chosen option gives (at most 255 characters).
    QString NameLine() const;
    // The chosen return address, when it is to be printed.
    std::optional<ReturnAddress> ChosenReturnAddress() const;

    void PrintButtonClick();
    void EnvPrefsButtonClick();
    void SelectPrinterButtonClick();
    void DymoPrinterSetupButtonClick();
    void SaveDymoSettingsButtonClick();
    void PrintDymoLabelButtonClick();

    // What the two print buttons draw, with the layout and label size given.
    void ReportPrinter1Print(qel::report::ReportCanvas& canvas, const qel::core::tEnvDef& layout) const;
    void ReportPrinter2Print(qel::report::ReportCanvas& canvas, AddressLabelSize size) const;

    NameOptionsBox* NameOptions = nullptr;
    QRadioButton* rbUseLabelText = nullptr;
    QRadioButton* rbUserDefined = nullptr;
    QLineEdit* UserDefinedEdit = nullptr;
    QComboBox* RetAddCombo = nullptr;
    QCheckBox* cbPrintReturnAddress = nullptr;
    QLabel* DymoPrinterLabel = nullptr;
    QComboBox* LabelSizeCombo = nullptr;
    QComboBox* LabelSourceCombo = nullptr;
    widgets::DestinationGroup* Destination = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The return addresses' first lines, keeping the one chosen.
    void fillReturnAddresses();

    qel::db::Connection& connection_;
    EnvelopeNames names_;
    HouseholdAddress address_;
    QWidget* dymoBox_ = nullptr;
    std::function<void(QWidget*)> defineReturnAddresses_;
    bool envelopeOnly_ = false;
    bool activated_ = false;
};

} // namespace qel::members

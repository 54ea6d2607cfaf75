#pragma once

// "Name tag setup": the label printer, the tag's stock and roll, the form of the name, titles,
// the border, the font, and the function attendance entry starts with. The choices become the
// label-printer settings of the session, and with "Save parameters as defaults" also of the file
// "QELDymoPrinterInfo.ZRV"; Cancel leaves both as they were.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace qel::widgets {
class PrinterFontBox;
}

namespace qel::core {
class tDymoInfo;
}

namespace qel::attendance {

class TNameTagSetupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TNameTagSetupForm)

public:
    static inline const QString Caption = QStringLiteral("Name tag setup");

    explicit TNameTagSetupForm(QWidget* parent = nullptr);

    // "&Save parameters as defaults": the session's settings and the file; a file that cannot be
    // written is reported and the window stays open.
    void SaveButtonClick();
    // "Use selected parameters for this session only".
    void SessionOnlyButtonClick();

    QComboBox* NameToPrintCombo = nullptr;
    QCheckBox* cbIncludeTitle = nullptr;
    QCheckBox* cbPrintBorder = nullptr;
    QLabel* PrinterNameLabel = nullptr;
    QComboBox* LabelSizeCombo = nullptr;
    QComboBox* LabelSourceCombo = nullptr;
    QComboBox* GeneralUseCombo = nullptr;
    widgets::PrinterFontBox* PrinterBox = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* SessionOnlyButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's choices written into `info`.
    void copyInto(qel::core::tDymoInfo& info) const;
};

} // namespace qel::attendance

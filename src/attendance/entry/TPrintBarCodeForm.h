#pragma once

// "Print bar code": one label of the label printer's roll for the name chosen in attendance entry,
// its name over the Code 39 bar code of its ID, for scanning into attendance entry later. The label
// goes on the stock and roll saved in the settings; the size chosen here sets only its margins
// until "Save settings" keeps it.

#include "platform/report/PrinterChoice.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
namespace qel::widgets {
class PrinterFontBox;
}

namespace qel::report {
class ReportDocument;
}

namespace qel::attendance {

class TPrintBarCodeForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPrintBarCodeForm)

public:
    static inline const QString Caption = QStringLiteral("Print bar code");

    // `nameLine` is the person's "Goes By" and "Last Name".
    TPrintBarCodeForm(const QString& nameLine, qint32 indivId, QWidget* parent = nullptr);

    // "Save settings": the printer printing uses now, the size and the roll, into the settings file.
    void SaveButtonClick();
    // "Print bar code": the label to the label printer, then the window closes; refused while the
    // label printer has no name.
    void PrintButtonClick();

    // Where the label goes (attendance entry hands on its own: the label printer, or the preview
    // where no printer can print it).
    std::function<void(const qel::report::ReportDocument& label, const qel::report::PrinterChoice& printer)> PrintLabel;

    QLabel* NTPLabel = nullptr;
    QComboBox* LabelSizeCombo = nullptr;
    QComboBox* LabelSourceCombo = nullptr;
    QLabel* PrinterNameLabel = nullptr;
    widgets::PrinterFontBox* PrinterBox = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* PrintButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString nameLine_;
    qint32 indivId_;
};

} // namespace qel::attendance

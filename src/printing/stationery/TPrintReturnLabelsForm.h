#pragma once

// "Print Return Address Labels": whole sheets of 2-up or 3-up labels carrying one of the church's
// return addresses or a person's address, shifted by the offsets of "Offsets.QEL".

#include "platform/ui/ActivatedDialog.h"
#include "printing/stationery/ReturnLabels.h"

#include <functional>
#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrinterFontBox;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
namespace qel::ui {
class InchEdit;
}
namespace qel::db {
class Connection;
}

namespace qel::printing {

class TPrintReturnLabelsForm : public ui::ActivatedDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Print Return Address Labels");
    explicit TPrintReturnLabelsForm(qel::db::Connection& connection, QWidget* parent = nullptr);

    // The person lookup (tests answer it): the person's "Indiv ID Num" and "Family ID Num".
    struct ChosenPerson {
        qint32 indivId;
        qint32 familyId;
    };
    std::function<std::optional<ChosenPerson>()> ChoosePerson;

    // Fills the return addresses, the offsets of the data folder, the printer and the font.
    void FormShow() override;
    // Leaving an offset or the pages edit: false, after the message, when the text is no number.
    bool FromLeftEditExit();
    bool FromTopEditExit();
    bool NumPagesEditExit();
    void SaveOffsetsClick();
    void GetNameClick();
    // The address box from a person (and the family's mailing or residence address).
    void ShowPersonAddress(qint32 indivId, qint32 familyId);
    void PrintLabelsClick();

    // What "&Print labels" draws; nothing when the pages are no whole number (after the message).
    std::optional<ReturnLabelJob> Job() const;

    QComboBox* RetAddCombo = nullptr;
    QRadioButton* rbReturnAddress = nullptr;
    QRadioButton* rbNameFromFile = nullptr;
    QPlainTextEdit* AddressMemo = nullptr;
    QCheckBox* cbUseMailing = nullptr;
    QRadioButton* rb2Up = nullptr;
    QRadioButton* rb3Up = nullptr;
    ui::InchEdit* FromTopEdit = nullptr;
    ui::InchEdit* FromLeftEdit = nullptr;
    QLineEdit* NumPagesEdit = nullptr;
    QCheckBox* cbFirstLineBold = nullptr;
    widgets::PrinterFontBox* Printer = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    QLabel* PrintingLabel = nullptr;
    QPushButton* PrintButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offsetExit(ui::InchEdit* edit, const char* caption, double& offset);

    qel::db::Connection& connection_;
    LabelOffsets offsets_;
    // The offsets as read from the file, or last saved; nothing when it was damaged or unreadable.
    std::optional<LabelOffsets> shownOffsets_;
};

} // namespace qel::printing

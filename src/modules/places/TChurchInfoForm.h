#pragma once

// "Church information": the church's own name, address, phone, fax and e-mail address, which the
// printed forms carry in their heading and footer. "&Save" writes the record and closes; "Close"
// leaves it as it was.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qel::core {
class tChurchInfo;
}

namespace qel::modules {

class TChurchInfoForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TChurchInfoForm)

public:
    static inline const QString Caption = QStringLiteral("Church information");

    // `info` is the record to edit (the program's own by default); it outlives the window.
    explicit TChurchInfoForm(qel::core::tChurchInfo& info, QWidget* parent = nullptr);

    // Loads the record from its file and shows its eight fields.
    void FormActivate();
    // Copies the texts into the record and saves its file; false (and the window stays) when the
    // file could not be written.
    bool SaveButtonClick();

    QLineEdit* NameEdit = nullptr;
    QLineEdit* AddressEdit = nullptr;
    QLineEdit* CityEdit = nullptr;
    QLineEdit* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QLineEdit* PhoneEdit = nullptr;
    QLineEdit* FaxEdit = nullptr;
    QLineEdit* EMailEdit = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    qel::core::tChurchInfo& info_;
};

} // namespace qel::modules

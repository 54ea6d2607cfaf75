#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QSpinBox;

namespace qel::printing {

class tPrintParms;

// "Define Name Appearance": the name form, suffix, couple and title separators and the blank
// lines between directory entries. OK writes them into the record; it does not save the file.
class TNameAppearanceForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TNameAppearanceForm)

public:
    explicit TNameAppearanceForm(tPrintParms& parms, QWidget* parent = nullptr);

    void FormActivate();
    void OKButtonClick();

private:
    tPrintParms& parms_;
    QButtonGroup* nameChoice_ = nullptr;
    QCheckBox* useSuffix_ = nullptr;
    QButtonGroup* couple_ = nullptr;
    QButtonGroup* titles_ = nullptr;
    QSpinBox* linesBetween_ = nullptr;
};

} // namespace qel::printing

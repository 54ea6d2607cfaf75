#pragma once

#include "printing/dialogs/SaveParms.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace qel::ui {
class InchEdit;
}

namespace qel::printing {

class tPrintParms;

// "Page Setup": margins, columns, orientation, page numbers and a new page per letter of the
// printed directory. Page numbers and the new-letter box are stored at once; OK stores the rest
// and saves the record.
class TPageSetupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPageSetupForm)

public:
    TPageSetupForm(tPrintParms& parms, SaveParms save, QWidget* parent = nullptr);

    void FormActivate();
    // "Use defaults": half-inch margins, one column, portrait, no page numbers (stored at once).
    void UseDefaultsClick();
    // "OK": false, after telling the user, when a margin is no number, when the margins leave no
    // room to print on the paper of the chosen columns and orientation (nothing is stored then),
    // or when the record could not be written.
    bool OKButtonClick();

    // The margin fields in the order top, bottom, left, right.
    static constexpr std::array<const char*, 4> MarginEdits{"TopEdit", "BottomEdit", "LeftEdit", "RightEdit"};

private:
    tPrintParms& parms_;
    SaveParms save_;
    std::array<qel::ui::InchEdit*, 4> margins_{};
    QButtonGroup* columns_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
    QButtonGroup* oddNumbers_ = nullptr;
    QButtonGroup* evenNumbers_ = nullptr;
    QCheckBox* newPage_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};

} // namespace qel::printing

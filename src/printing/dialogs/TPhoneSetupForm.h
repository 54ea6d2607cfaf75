#pragma once

#include "printing/dialogs/SaveParms.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;

namespace qel::printing {

class tPrintParms;

// "Phone Setup": where the directory prints the home phone and which further phones of head and
// spouse it lists. Every click is stored in the record at once; OK saves it.
class TPhoneSetupForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPhoneSetupForm)

public:
    TPhoneSetupForm(tPrintParms& parms, SaveParms save, QWidget* parent = nullptr);

    // The record's choices in the controls.
    void FormActivate();
    // "OK": saves the record; false after the message when it could not be written.
    bool OKButtonClick();

    // The check boxes of work, fax, cell, pager and other phone, in the record's order.
    static constexpr std::array<const char*, 5> PhoneBoxes{"cbWorkPhone", "cbFax", "cbCell", "cbPager", "cbOtherPhone"};

private:
    tPrintParms& parms_;
    SaveParms save_;
    QButtonGroup* placement_ = nullptr;
    std::array<QAbstractButton*, 5> phones_{};
};

} // namespace qel::printing

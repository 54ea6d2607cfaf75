#pragma once

// "Pledge Statement Options": who gets which statement in a pledge run and how the pledge columns
// are worded. It shows the four pledge options; OK stores the choices, any other close leaves them.

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace qel::contributions {

class TPledgeStatementOptionsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TPledgeStatementOptionsForm)

public:
    explicit TPledgeStatementOptionsForm(QWidget* parent = nullptr);

    void FormActivate();
    void OKButtonClick();

    QRadioButton* OnlyPledgeRadio = nullptr;
    QRadioButton* AlsoAlternativeRadio = nullptr;
    // Indexed by the alternative: none, detail, summary, report period only, year-to-date.
    QRadioButton* AlternativeRadios[5] = {};
    QCheckBox* ShowNonPledgeCheck = nullptr;
    QRadioButton* AmountRemainingRadio = nullptr;
    QRadioButton* UnpaidBalanceRadio = nullptr;
};

// Shows the options modally from the statements window.
void ShowPledgeStatementOptions(QWidget* owner);

} // namespace qel::contributions

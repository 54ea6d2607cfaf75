#pragma once

// "Pledge Definition": the yearly pledges of the giver current in contribution entry, one per
// year and account, with the payment per interval that keeps the giver on track and how far along
// the year's giving is. Works on the data module's pledges table, a detail of the people table;
// the record rules call back (PledgeScrolled, PledgePosted) while the module code is amPledges.
//
// The year and amount boxes take what was typed when they are left: a year that is not a whole
// number or an amount that is no amount is refused there, and the pledge keeps its stored value.

#include "platform/ui/ActivatedDialog.h"

#include <QDateTime>

#include <memory>

namespace qel::widgets {
class HeldPerson;
class RecordNavigator;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel::ui {
class FieldBinder;
}

namespace qel::contributions {

struct tPledgeValues;

class TPledgesDefinitionForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPledgesDefinitionForm)

public:
    static constexpr int HelpContext = 1; // no topic of its own yet: the contents
    static const QString Caption;
    static const QString SaveQuestion;
    static const QString YearMessage;
    static const QString AmountMessage;
    // The question before the pledge is deleted, with its values as stored.
    static QString DeleteQuestion(const tPledgeValues& stored);
    // Years offered around the current one; any whole year may be typed.
    static constexpr int YearsBack = 5;
    static constexpr int YearsAhead = 3;

    explicit TPledgesDefinitionForm(QWidget* parent = nullptr);
    ~TPledgesDefinitionForm() override;

    // Module code, the accounts, the giver's pledges opened on the first one.
    void FormShow() override;
    // Takes what the boxes hold, asks whether to save a pledge being changed, closes the pledges.
    // False (the window stays) when a box or the save was refused.
    bool FormClose() override;

    // PledgePaymentPerPeriod and PaymentLabel for the current pledge.
    void CalculateSuggestedPayment();
    // The five progress figures for the current pledge; the focus goes to Close.
    void UpdateProgress();
    void UpdateProgressButtonClick();
    // The giver the window was opened for; nothing before it first showed.
    const widgets::HeldPerson* Giver() const { return held_.get(); }

    // What leaving the year and amount boxes does: false when the text was refused.
    bool PledgeYearExit();
    bool PledgeAmountExit();

    QComboBox* PledgeYearCombo = nullptr;
    QComboBox* PledgeAccountCombo = nullptr;
    QLineEdit* PledgeAmountEdit = nullptr;
    QComboBox* PledgeIntervalCombo = nullptr;
    QLabel* PaymentLabel = nullptr;
    QPushButton* UpdateProgressButton = nullptr;
    widgets::RecordNavigator* PledgesNavigator = nullptr;
    QLabel* aPledge = nullptr;
    QLabel* aGiven = nullptr;
    QLabel* aBalance = nullptr;
    QLabel* DonatedYTDLabel = nullptr;
    QLabel* SuggYTDLabel = nullptr;
    QLabel* AheadLabel = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void wire();
    tPledgeValues currentPledge() const;
    // The year and amount boxes from the current row.
    void showTyped();
    void showYear();
    void showAmount();
    // Both figures' parts again, the focus kept where it is.
    void showFigures();
    // The five progress figures alone.
    void showProgress();
    bool yearUntaken() const;
    // "-" asks first, naming the pledge as stored; true to delete it (a new pledge not yet saved,
    // or one deleted at another workstation, is given up without a question).
    bool deleteAnswered();
    bool amountUntaken() const;

    ui::FieldBinder* binder_ = nullptr;
    bool yearTyped_ = false; // the year box holds what the user typed or picked, not yet taken
    bool refusing_ = false; // a refusal message is up: leaving the box for it takes nothing
    // Last: it ends first, while the boxes that follow the pledges are whole.
    std::unique_ptr<widgets::HeldPerson> held_;
};

} // namespace qel::contributions

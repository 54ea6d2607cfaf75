#pragma once

// "Regular Contributor Setup": marks in bulk who counts as a regular contributor (the list that
// contribution entry's "Contributors only" shows): clear the mark of everyone, set it for
// everyone, or set it for those who gave within a period. One action a showing; the window closes
// once it ran.

#include "contributions/setup/RegularContributors.h"
#include "platform/ui/ActivatedDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qel::ui {
class DateEdit;
}

namespace qel::contributions {

class TRegularContributorSetupForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRegularContributorSetupForm)

public:
    static constexpr int HelpContext = 1; // no topic of its own yet: the contents
    static const QString Caption;
    static const QString NoGiversMessage;

    explicit TRegularContributorSetupForm(QWidget* parent = nullptr);
    ~TRegularContributorSetupForm() override;

    // From 1 January of this year to today; the focus on Close.
    void FormShow() override;
    // Runs the chosen action and closes the window; false when it failed or was refused (nothing
    // changed then). The people tables of the data module show the new marks at once.
    bool ExecuteButtonClick();

    QRadioButton* ClearAllButton = nullptr;
    QRadioButton* SetAllButton = nullptr;
    QRadioButton* SetByPeriodButton = nullptr;
    ui::DateEdit* FromDateEdit = nullptr;
    ui::DateEdit* ToDateEdit = nullptr;
    QLabel* WorkingLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ExecuteButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    tRegularSetup chosenAction() const;
};

} // namespace qel::contributions

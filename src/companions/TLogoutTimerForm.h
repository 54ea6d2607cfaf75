#pragma once

// "Logout timer settings": the workstation's idle time before a companion program leaves the data.
// Save stores the chosen interval in LogoutInterval and in the program folder's file; Close keeps
// both as they were. The same window in both companion programs; only the help topics differ.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace qel::companions {

class TLogoutTimerForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TLogoutTimerForm)

public:
    struct HelpTopics {
        int window;
        int closeButton;
    };
    static constexpr HelpTopics LookupHelp{17, 16};
    static constexpr HelpTopics FrontDeskHelp{13, 12};

    TLogoutTimerForm(HelpTopics help, QWidget* parent = nullptr);

    // Selects the item of LogoutInterval; a value not offered leaves nothing selected.
    void FormActivate();
    void SaveButtonClick();

    QComboBox* TimerCombo = nullptr;
    QPushButton* SaveButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qel::companions

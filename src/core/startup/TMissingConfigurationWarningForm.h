#pragma once

#include <QDialog>

class QPushButton;

namespace qel::core {

// The first-start window: without a configuration table the user creates a new data file, makes a
// configuration for data that exists already, or leaves. Either button closes the window with OK
// once its window is done; ConfigOK then tells whether a set was chosen.
class TMissingConfigurationWarningForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMissingConfigurationWarningForm)

public:
    explicit TMissingConfigurationWarningForm(QWidget* parent = nullptr);

    // The new-set window's installation note names the default user's password, which the build sets.
    void SetDefaultAdminPassword(const QString& password) { defaultAdminPassword_ = password; }

    // "Create New QEL File": the new-set window. False when the data template is missing: the
    // missing-template window was shown and the program ends.
    bool CreateNewFileClick();
    // "Create Configuration File Only": the reconstruct window in its create mode.
    void CreateConfigOnlyClick();

    QPushButton* CreateNewFileBtn = nullptr;
    QPushButton* CreateConfigOnlyBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    // The set's settings records, once a set was chosen.
    void setChosen();

    QString defaultAdminPassword_;
};

} // namespace qel::core

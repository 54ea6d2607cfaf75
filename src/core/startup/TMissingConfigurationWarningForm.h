#pragma once

#include <QDialog>

class QPushButton;

// The first-start window: without a configuration table the user creates a new data file (or, later,
// a configuration for existing data) or leaves.
class TMissingConfigurationWarningForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TMissingConfigurationWarningForm)

public:
    explicit TMissingConfigurationWarningForm(QWidget* parent = nullptr);

    // The installation note names the default user's password, which the build sets.
    void SetDefaultAdminPassword(const QString& password) { defaultAdminPassword_ = password; }

    // "Create New QEL File": true when a set was made (ConfigOK is then set and the window closes).
    bool CreateNewFileClick();

    QPushButton* CreateNewFileBtn = nullptr;
    QPushButton* CreateConfigOnlyBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    QString defaultAdminPassword_;
};

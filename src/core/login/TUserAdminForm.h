#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class DataSetUsers;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qel::db {
class Connection;
}

// User administration: the login requirement of the set, and the users of each group with their
// passwords. Works on its own connection to the set's dictionary while it is shown.
class TUserAdminForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TUserAdminForm)

public:
    explicit TUserAdminForm(const QString& dictionaryPath, QWidget* parent = nullptr);
    ~TUserAdminForm() override;

    // What the window does when it becomes active and when it closes.
    void Activate();
    void Deactivate();

    void ShowGroup(const QString& group);
    void LoginRequiredClicked(bool checked);
    void AddNewUser();
    void SavePassword();
    void RemoveUser();

    QCheckBox* LoginRequiredCheck = nullptr;
    QComboBox* GroupCombo = nullptr;
    QPlainTextEdit* GroupCommentMemo = nullptr;
    QListWidget* UsersList = nullptr;
    QLineEdit* ChangePasswordEdit = nullptr;
    QPushButton* SavePasswordBtn = nullptr;
    QPushButton* RemoveUserBtn = nullptr;
    QLineEdit* NewUserNameEdit = nullptr;
    QLineEdit* NewUserPasswordEdit = nullptr;
    QPushButton* AddUserBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString selectedUser() const;
    // Runs a dictionary change; a refusal is shown and the window stays as it was.
    bool attempt(const std::function<void()>& change);

    QString dictionaryPath_;
    std::unique_ptr<qel::db::Connection> dictionary_;
    std::unique_ptr<DataSetUsers> users_;
};

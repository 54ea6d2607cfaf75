#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace qel::db {
class Connection;
}

namespace qel::core {

class DataSetUsers;

// User administration: the login requirement of the set, and the users of each group with their
// passwords. Works on its own connection to the set's dictionary while it is shown.
class TUserAdminForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TUserAdminForm)

public:
    static inline const QString Caption = QStringLiteral("User administration");
    explicit TUserAdminForm(const QString& dictionaryPath, QWidget* parent = nullptr);
    ~TUserAdminForm() override;

    // The companion programs' form of the window: the seven office and front-desk groups as radio
    // buttons, an empty password refused, and nothing changed unless the logged-in user's group is
    // an administrators' group (any user when the set needs no login).
    void SetCompanionGroups();
    QRadioButton* GroupButton(const QString& group) const;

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

    // False when the companion form's user may not manage users (told once on showing).
    bool mayManage() const;
    // False, after telling the user, for an empty password of the companion form.
    bool passwordGiven(const QString& password) const;

    QString dictionaryPath_;
    bool companion_ = false;
    QList<QRadioButton*> groupButtons_;
    std::unique_ptr<qel::db::Connection> dictionary_;
    std::unique_ptr<DataSetUsers> users_;
};

} // namespace qel::core

/*
 * Builds a password-change dialog for one user of a set's dictionary, with three masked boxes.
 * Save checks the confirmation first, then any required replacement, then the current password
 * against the dictionary, and only then stores the new one. Calling ReplaceDefaultPassword or
 * ReplaceGivenPassword before showing the dialog prefills the current password, shows a red notice
 * and forbids keeping that password. On a set reached through the users' own server logins, a
 * session whose group may not change everything also switches its later openings to the new
 * password.
 */
#include "TPasswordUpdateForm.h"

#include "PasswordEdit.h"

#include "core/data/SetDatabase.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/ProgramState.h"
#include "core/users/DataSetUsers.h"
#include "core/users/GroupRights.h"
#include "core/users/ServerLogin.h"
#include "core/users/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::core {

namespace {

constexpr int PasswordUpdateHelp = 465;

} // namespace

TPasswordUpdateForm::TPasswordUpdateForm(const QString& dictionaryPath, const QString& userName, QWidget* parent)
    : QDialog(parent)
    , dictionaryPath_(dictionaryPath)
    , userName_(userName)
{
    setObjectName(QStringLiteral("PasswordUpdateForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, PasswordUpdateHelp);

    CurrentEdit = new QLineEdit(this);
    CurrentEdit->setObjectName(QStringLiteral("CurrentEdit"));
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    ConfirmEdit = new QLineEdit(this);
    ConfirmEdit->setObjectName(QStringLiteral("ConfirmEdit"));
    // All three boxes get the same rules, so each password is typed under the same case and length
    // limits.
    for (QLineEdit* edit : {CurrentEdit, PasswordEdit, ConfirmEdit})
        MakePasswordEdit(edit);

    auto* buttons = new QHBoxLayout;
    // Save calls SaveNewPassword through the button row. Each false return comes after a warning
    // and cleared boxes, and marks an attempt that saved nothing.
    const qel::ui::OkCancelButtons made =
        qel::ui::addOkCancel(*this, *buttons, [this] { return SaveNewPassword(); },
                             qel::ui::loginRow(QStringLiteral("SaveBtn"), QStringLiteral("&Save new password")));
    SaveBtn = made.ok;
    CancelBtn = made.cancel;

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Current :"), CurrentEdit);
    fields->addRow(QStringLiteral("Password :"), PasswordEdit);
    fields->addRow(QStringLiteral("Confirm :"), ConfirmEdit);
    DefaultPasswordNotice = new QLabel(this);
    DefaultPasswordNotice->setObjectName(QStringLiteral("DefaultPasswordNotice"));
    DefaultPasswordNotice->setStyleSheet(QStringLiteral("color: red"));
    // The notice stays hidden until a replace call gives it text.
    DefaultPasswordNotice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DefaultPasswordNotice);
    layout->addWidget(new QLabel(QStringLiteral("If you wish to change your password, enter it in"), this));
    layout->addWidget(new QLabel(QStringLiteral("the edit boxes below and click Save."), this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void TPasswordUpdateForm::replacePassword(const QString& current, const QString& notice, const QString& refusal)
{
    // A non-empty replaced_ makes Save refuse both an empty password and one that normalises to
    // the same value as this one.
    replaced_ = current;
    refusal_ = refusal;
    CurrentEdit->setText(current);
    DefaultPasswordNotice->setText(notice);
    DefaultPasswordNotice->show();
    PasswordEdit->setFocus();
}

void TPasswordUpdateForm::ReplaceDefaultPassword(const QString& defaultPassword)
{
    replacePassword(defaultPassword,
                    QStringLiteral("You logged in with the default password of a new QEL data file. Anyone who\n"
                                   "knows it can use your data: choose a password of your own now."),
                    QStringLiteral("Choose a password other than the default one.\rNothing was saved."));
}

void TPasswordUpdateForm::ReplaceGivenPassword(const QString& givenPassword)
{
    replacePassword(givenPassword,
                    QStringLiteral("An administrator gave you this password. Choose a password of your own now,\n"
                                   "one that only you know."),
                    QStringLiteral("Choose a password other than the one you were given.\rNothing was saved."));
}

bool TPasswordUpdateForm::SaveNewPassword()
{
    auto& prompts = qel::ui::prompts();
    // With no user name there is no login, so nothing is changed and Save reports success.
    if (userName_.isEmpty()) {
        prompts.information(Caption, QStringLiteral("This data file needs no login, so there is no password to change."));
        return true;
    }
    const QString password = PasswordEdit->text();
    // The pair is compared before anything else, so a mistyped confirmation never opens the
    // dictionary.
    if (password != ConfirmEdit->text()) {
        prompts.warning(Caption, QStringLiteral("The new password and its confirmation do not match.\r"
                                                "Nothing was saved: type the new password twice alike."));
        PasswordEdit->clear();
        ConfirmEdit->clear();
        PasswordEdit->setFocus();
        return false;
    }
    // Example: after ReplaceDefaultPassword("x"), typing "x" again or leaving the box empty is
    // refused with the default-password refusal. Without a replace call, a blank password goes on
    // to the question below.
    if (!replaced_.isEmpty() && (password.isEmpty() || NormalizePassword(password) == NormalizePassword(replaced_))) {
        prompts.warning(Caption, refusal_);
        PasswordEdit->clear();
        ConfirmEdit->clear();
        PasswordEdit->setFocus();
        return false;
    }
    // Declining a blank password returns true: nothing is saved, yet Save counts as finished.
    if (password.isEmpty() && !prompts.askIrreversible(Caption, QStringLiteral("Do you wish to save a blank password?")))
        return true;
    try {
        qel::db::Connection dictionary;
        // A new connection to the dictionary is opened for each save, from the path given at
        // construction.
        SetDatabase::Open(dictionary, dictionaryPath_);
        DataSetUsers users(dictionary);
        // The current box is checked even when it was prefilled, so a replace call given a wrong
        // password stops here with nothing saved.
        if (!users.verifyLogin(userName_, CurrentEdit->text())) {
            prompts.warning(Caption, QStringLiteral("The current password is not correct.\rNothing was saved."));
            CurrentEdit->clear();
            CurrentEdit->setFocus();
            return false;
        }
        users.chooseOwnPassword(userName_, password);
        // A user's own server login: the later openings of the set go in with the new password.
        if (const std::optional<qel::db::ServerAddress> set =
                SetDatabase::UserLoginServer(dictionaryPath_, Program().CurrentServerConnection);
            set && !MayChangeEverything(RightsOfGroup(Program().UserGroup)))
            SetDatabase::SetUserLogin(UserLoginAddress(*set, userName_, password));
    } catch (const qel::db::Error& e) {
        // Any database error is shown and Save returns false, leaving the dialog open.
        qel::ui::showError(Caption, e);
        return false;
    }
    prompts.information(Caption, PasswordSavedMessage(userName_));
    return true;
}

} // namespace qel::core

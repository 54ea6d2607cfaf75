/*
 * Builds and drives the user-administration dialog over the set's dictionary. Each showing opens a
 * new dictionary Connection and a DataSetUsers on it in Activate, and done drops both through
 * Deactivate. Choosing a group, in the combo or in the radio buttons SetCompanionGroups puts in
 * its place, refills the comment and users list through ShowGroup. The add, save-password and
 * remove handlers check mayManage, and in the companion form passwordGiven, before writing, and
 * each dictionary call goes through attempt, which shows a db::Error and returns false instead of
 * letting it escape.
 */
#include "TUserAdminForm.h"

#include "PasswordEdit.h"

#include "core/ProgramState.h"
#include "core/data/SetDatabase.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/users/DataSetUsers.h"
#include "core/users/UserGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypeAheadList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace qel::core {

using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Help context set on the window as a property; the Help button falls back to it when the button
// carries none of its own.
constexpr int UserAdminHelp = 495;

} // namespace

TUserAdminForm::TUserAdminForm(const QString& dictionaryPath, QWidget* parent)
    : QDialog(parent)
    , dictionaryPath_(dictionaryPath)
{
    setObjectName(QStringLiteral("UserAdminForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, UserAdminHelp);

    auto* loginBox = new QGroupBox(QStringLiteral(" Login designation "), this);
    LoginRequiredCheck = named(new QCheckBox(QStringLiteral("Login required"), loginBox), "LoginRequiredCheck");
    (new QVBoxLayout(loginBox))->addWidget(LoginRequiredCheck);

    auto* groupsBox = new QGroupBox(QStringLiteral(" User Groups "), this);
    GroupCombo = named(new QComboBox(groupsBox), "GroupCombo");
    GroupCombo->addItems(OfferedUserGroups());
    GroupCombo->setMaxVisibleItems(14);
    GroupCommentMemo = named(new QPlainTextEdit(groupsBox), "GroupCommentMemo");
    // The comment is read from the dictionary for the chosen group and is only shown here.
    GroupCommentMemo->setReadOnly(true);
    UsersList = named(new qel::ui::TypeAheadList(groupsBox), "UsersList");
    auto* groupsLayout = new QVBoxLayout(groupsBox);
    groupsLayout->addWidget(new QLabel(QStringLiteral("Select the user group..."), groupsBox));
    groupsLayout->addWidget(GroupCombo);
    groupsLayout->addWidget(GroupCommentMemo);
    groupsLayout->addWidget(new QLabel(QStringLiteral("Users assigned to the selected group"), groupsBox));
    groupsLayout->addWidget(UsersList);

    auto* passwordBox = new QGroupBox(QStringLiteral(" Change password "), this);
    ChangePasswordEdit = named(new QLineEdit(passwordBox), "ChangePasswordEdit");
    MakePasswordEdit(ChangePasswordEdit);
    SavePasswordBtn = namedButton(passwordBox, QStringLiteral("SavePasswordBtn"),
                                  QStringLiteral("Save password"), FocusedEnter::Presses);
    auto* passwordLayout = new QHBoxLayout(passwordBox);
    passwordLayout->addWidget(ChangePasswordEdit);
    passwordLayout->addWidget(SavePasswordBtn);

    RemoveUserBtn = namedButton(this, QStringLiteral("RemoveUserBtn"),
                                QStringLiteral("Remove user"), FocusedEnter::Presses);

    auto* addBox = new QGroupBox(QStringLiteral(" Add new users "), this);
    NewUserNameEdit = named(new QLineEdit(addBox), "NewUserNameEdit");
    NewUserPasswordEdit = named(new QLineEdit(addBox), "NewUserPasswordEdit");
    MakePasswordEdit(NewUserPasswordEdit);
    AddUserBtn = namedButton(addBox, QStringLiteral("AddUserBtn"),
                             QStringLiteral("Add new user to selected group"), FocusedEnter::Presses);
    auto* addLayout = new QGridLayout(addBox);
    addLayout->addWidget(new QLabel(QStringLiteral("User name"), addBox), 0, 0);
    addLayout->addWidget(NewUserNameEdit, 0, 1);
    addLayout->addWidget(new QLabel(QStringLiteral("Password"), addBox), 1, 0);
    addLayout->addWidget(NewUserPasswordEdit, 1, 1);
    addLayout->addWidget(AddUserBtn, 2, 0, 1, 2);

    CloseBtn = namedButton(this, QStringLiteral("CloseBtn"), QStringLiteral("Close"), FocusedEnter::Presses);
    HelpBtn = namedButton(this, QStringLiteral("HelpBtn"), QStringLiteral("Help"), FocusedEnter::Presses);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RemoveUserBtn);
    buttons->addStretch();
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(loginBox);
    layout->addWidget(groupsBox);
    layout->addWidget(passwordBox);
    layout->addWidget(addBox);
    layout->addLayout(buttons);

    // Only a click by the user writes the property; setting the box on activation does not.
    connect(LoginRequiredCheck, &QCheckBox::clicked, this, &TUserAdminForm::LoginRequiredClicked);
    // A change by the user, by Activate or by a companion radio button refills the list through
    // this one connection.
    connect(GroupCombo, &QComboBox::currentTextChanged, this, &TUserAdminForm::ShowGroup);
    connect(AddUserBtn, &QPushButton::clicked, this, &TUserAdminForm::AddNewUser);
    connect(SavePasswordBtn, &QPushButton::clicked, this, &TUserAdminForm::SavePassword);
    connect(RemoveUserBtn, &QPushButton::clicked, this, &TUserAdminForm::RemoveUser);
    // Close accepts, and done then releases the dictionary connection.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The button's own topic, else the window's: each program gives the window its own topics.
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        const QVariant own = HelpBtn->property(TUseHTMLHelp::HelpContextProperty);
        // own is invalid when the button has no help property of its own, so the window's topic is
        // used.
        ShowHelpContext((own.isValid() ? own : property(TUseHTMLHelp::HelpContextProperty)).toInt());
    });

    // Enter in a box does that box's own work rather than clicking whichever button is the default
    // (it opened the help, or saved an empty password for the user picked in the list).
    for (auto* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // Enter in the password box saves it; in the new-user boxes Enter moves from the name to the
    // password and then adds the user.
    connect(ChangePasswordEdit, &QLineEdit::returnPressed, SavePasswordBtn, &QPushButton::click);
    connect(NewUserNameEdit, &QLineEdit::returnPressed, this, [this] { NewUserPasswordEdit->setFocus(); });
    connect(NewUserPasswordEdit, &QLineEdit::returnPressed, AddUserBtn, &QPushButton::click);
}

// Defined here, where Connection and DataSetUsers are complete types, so the unique_ptr members
// can destroy them.
TUserAdminForm::~TUserAdminForm() = default;

namespace {

// The companion form's groups: radio button, caption, dictionary group.
constexpr std::array<std::array<const char*, 3>, 7> CompanionGroups = {{
    {"rbAdmin", "Administrative", "Administrative"},
    {"rbFullAccess", "Full access", "Full Access"},
    {"rbFullAccessNoContrib", "Full access except contributions", "Full Access without Contributions"},
    {"rbGeneralAccess", "General Access", "General Access"},
    {"rbGeneralAccessNoContrib", "General Access except contributions", "General Access without Contributions"},
    {"rbFrontDeskFullAccess", "Front Desk full access", "Front Desk Full Access"},
    {"rbFrontDeskLimited", "Front Desk read only access", "Front Desk Limited Access"},
}};

} // namespace

// Puts one radio button per CompanionGroups entry at index 1 of the groups box's layout, just
// under its first label, and hides the combo. The combo still holds the choice: a button turned on
// sets its text, and a text change checks the matching button, so ShowGroup keeps running off
// currentTextChanged. The pair does not loop, since checking a checked button or setting the
// current text again emits nothing. Setting companion_ also turns on the administrator-only and
// empty-password rules.
void TUserAdminForm::SetCompanionGroups()
{
    companion_ = true;
    auto* box = GroupCombo->parentWidget();
    auto* buttons = new QVBoxLayout;
    for (const auto& [name, caption, group] : CompanionGroups) {
        auto* button = named(new QRadioButton(QString::fromLatin1(caption), box), name);
        const QString groupName = QString::fromLatin1(group);
        connect(button, &QRadioButton::toggled, this, [this, groupName](bool on) {
            if (on)
                GroupCombo->setCurrentText(groupName);
        });
        groupButtons_ << button;
        buttons->addWidget(button);
    }
    GroupCombo->hide();
    // The constructor gave the groups box a QVBoxLayout, so the cast finds it and the buttons go
    // in after the first label.
    if (auto* layout = qobject_cast<QVBoxLayout*>(box->layout()))
        layout->insertLayout(1, buttons);
    connect(GroupCombo, &QComboBox::currentTextChanged, this, [this](const QString& group) {
        if (QRadioButton* button = GroupButton(group))
            button->setChecked(true);
    });
}

// Matches by position: groupButtons_[i] was made from CompanionGroups[i], so the dictionary name
// in the third column picks the button. Before SetCompanionGroups the list is empty and the result
// is nullptr, as it is for a group outside the seven.
QRadioButton* TUserAdminForm::GroupButton(const QString& group) const
{
    for (int i = 0; i < groupButtons_.size(); ++i)
        if (group == QLatin1String(CompanionGroups[size_t(i)][2]))
            return groupButtons_[i];
    return nullptr;
}

// True for the ordinary form, for a set that needs no login, or when the logged-in user's group is
// the administrative or super-user group; a companion user of "General Access" in a set that needs
// logins gets false.
bool TUserAdminForm::mayManage() const
{
    return !companion_ || !Program().LoginRequired || Program().UserGroup == QLatin1String(AdministrativeGroup)
        || Program().UserGroup == QLatin1String(SuperUserGroup);
}

// Only the companion form refuses an empty password; the ordinary form lets it through, where
// SavePassword asks about a blank one and AddNewUser adds the user with it.
bool TUserAdminForm::passwordGiven(const QString& password) const
{
    if (!companion_ || !password.isEmpty())
        return true;
    qel::ui::prompts().warning(Caption, QStringLiteral("Please enter a password: a user without one is not allowed."));
    return false;
}

// Only qel::db::Error is caught; any other exception still reaches the caller.
bool TUserAdminForm::attempt(const std::function<void()>& change)
{
    try {
        change();
        return true;
    } catch (const qel::db::Error& e) {
        qel::ui::showError(Caption, e);
        return false;
    }
}

// If opening the dictionary throws, the error is shown and users_ is not made, so ShowGroup and
// the handlers then do nothing.
void TUserAdminForm::Activate()
{
    attempt([this] {
        dictionary_ = std::make_unique<qel::db::Connection>();
        SetDatabase::Open(*dictionary_, dictionaryPath_);
        users_ = std::make_unique<DataSetUsers>(*dictionary_);
        LoginRequiredCheck->setChecked(users_->loginRequired());
    });
    const QString administrative = QString::fromLatin1(AdministrativeGroup);
    // setCurrentText emits nothing when the text is already current, so ShowGroup is called
    // directly then to fill the list from the new connection.
    if (GroupCombo->currentText() == administrative)
        ShowGroup(administrative);
    else
        GroupCombo->setCurrentText(administrative);
    // In the ordinary form there are no buttons, GroupButton returns nullptr and nothing is
    // checked.
    if (QRadioButton* admin = GroupButton(administrative))
        admin->setChecked(true);
    // The window decides for itself: reaching it is not the right to manage users.
    const bool may = mayManage();
    // Only the controls that change users are disabled; the group choice, the list, Help and Close
    // stay usable, so anyone can still look.
    for (QWidget* control : std::initializer_list<QWidget*>{LoginRequiredCheck, ChangePasswordEdit, SavePasswordBtn,
                                                             RemoveUserBtn, NewUserNameEdit, NewUserPasswordEdit, AddUserBtn})
        control->setEnabled(may);
    if (!may)
        qel::ui::prompts().warning(Caption, QStringLiteral("Only administrators may manage the users of this data file."));
    CloseBtn->setFocus();
}

void TUserAdminForm::Deactivate()
{
    users_.reset();
    dictionary_.reset();
}

// Activate runs after the base showEvent, so its warning comes up over a window that is already
// shown.
void TUserAdminForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
}

// Accept and reject both end in done, so the dictionary connection is released however the dialog
// is closed.
void TUserAdminForm::done(int result)
{
    Deactivate();
    QDialog::done(result);
}

// A current item that is not selected, as after RemoveUser's clearSelection, counts as no user.
QString TUserAdminForm::selectedUser() const
{
    const QListWidgetItem* item = UsersList->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// Cleared first, so a failed read or a closed dictionary leaves an empty list instead of the
// previous group's users.
void TUserAdminForm::ShowGroup(const QString& group)
{
    UsersList->clear();
    GroupCommentMemo->clear();
    if (!users_)
        return;
    attempt([&] {
        GroupCommentMemo->setPlainText(users_->groupComment(group));
        UsersList->addItems(users_->usersOfGroup(group));
    });
}

// When the write is refused the box keeps the state just clicked; it is read from the dictionary
// again only at the next Activate.
void TUserAdminForm::LoginRequiredClicked(bool checked)
{
    if (users_ && mayManage())
        attempt([&] { users_->setLoginRequired(checked); });
}

void TUserAdminForm::AddNewUser()
{
    const QString name = NewUserNameEdit->text();
    // passwordGiven shows a warning, so it is tried last, after the checks that return without a
    // word.
    if (name.isEmpty() || !users_ || !mayManage() || !passwordGiven(NewUserPasswordEdit->text()))
        return;
    // In the companion form the radio buttons have set this text, so the group comes from the
    // combo in both forms.
    const QString group = GroupCombo->currentText();
    const bool added = attempt([&] { users_->addUser(name, NewUserPasswordEdit->text(), group); });
    // Refused or not, the list shows the users as stored: another administrator may have changed them.
    ShowGroup(group);
    if (!added)
        return;
    // Cleared only when the user was added, so a refused name can be corrected and tried again.
    NewUserNameEdit->clear();
    NewUserPasswordEdit->clear();
}

void TUserAdminForm::SavePassword()
{
    // The selection is checked first, so this hint appears even without a dictionary or the right
    // to manage users.
    const QString user = selectedUser();
    if (user.isEmpty()) {
        qel::ui::prompts().information(
            Caption, QStringLiteral("You must select the user in the Users List\rbox before you can save a new password."));
        return;
    }
    if (!users_ || !mayManage() || !passwordGiven(ChangePasswordEdit->text()))
        return;
    // As in the password window: an empty box is a blank password only when the user says so.
    if (ChangePasswordEdit->text().isEmpty()
        && !qel::ui::prompts().askIrreversible(Caption, QStringLiteral("Do you wish to save a blank password?")))
        return;
    // On a refusal the list is read again, since the user may be gone; the typed password stays
    // for another try.
    if (!attempt([&] { users_->changePassword(user, ChangePasswordEdit->text()); })) {
        ShowGroup(GroupCombo->currentText());
        return;
    }
    ChangePasswordEdit->clear();
    qel::ui::prompts().information(Caption, PasswordSavedMessage(user));
}

void TUserAdminForm::RemoveUser()
{
    const QString user = selectedUser();
    if (user.isEmpty()) {
        qel::ui::prompts().information(
            Caption, QStringLiteral("You have to select a user for deletion\rfrom the Users List first!"));
        return;
    }
    if (!users_ || !mayManage())
        return;
    // Read under attempt as well: a user of Administrative when userCount is 1 is kept, and when
    // it is 2 the removal goes on to the confirmation.
    const QString administrative = QString::fromLatin1(AdministrativeGroup);
    bool lastAdministrator = false;
    if (!attempt([&] {
            lastAdministrator = users_->groupOfUser(user) == administrative && users_->userCount(administrative) <= 1;
        })) {
        ShowGroup(GroupCombo->currentText());
        return;
    }
    if (lastAdministrator) {
        qel::ui::prompts().warning(
            Caption, QStringLiteral("\"%1\" is the last user of the \"Administrative\" group and cannot be removed:\r"
                                    "without an administrator nobody could manage the users of this data file.\r"
                                    "Add another Administrative user first.")
                         .arg(user));
        return;
    }
    if (!qel::ui::prompts().askIrreversible(
            Caption, QStringLiteral("Are you sure you wish to remove the user \"%1\" from this data file?").arg(user)))
        return;
    // A failed removal has been shown by attempt; the list is refreshed either way.
    attempt([&] { users_->removeUser(user); });
    // Removed here or at another workstation meanwhile: the list shows the users as stored, with
    // no one picked (the list would move on to a neighbour by itself, whom nobody picked).
    ShowGroup(GroupCombo->currentText());
    UsersList->setCurrentItem(nullptr);
    UsersList->clearSelection();
}

} // namespace qel::core

#pragma once

// The front-desk program's main window `FrontDeskMainForm`: one family at a time with its
// addresses and phones, and one tab per member with the member's names, e-mail address and
// phones, all editable; no row is added or deleted here. It owns the program's one read-write
// connection `FrontDeskDB` and its family and individual tables; logs in at its first activation,
// logs out and in from the File menu and by itself after the workstation's idle time. Users of
// "Front Desk Limited Access" see the phone numbers read-only and confidential ones not at all.
// Like the main program, a saved family stamps "Last Update" and logs a tracked address change.

#include "companions/CompanionMainWindow.h"
#include "companions/frontdesk/HistoryList.h"
#include "core/rules/FamilyAddressCopy.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace qel::widgets {
class RecordNavigator;
}
namespace qel::core {
class TQELLoginForm;
}

namespace qel::db {
class Error;
class Refusal;
class Table;
} // namespace qel::db
namespace qel::ui {
class FieldBinder;
}

namespace qel::companions {

class TFrontDeskMainForm : public CompanionMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY(TFrontDeskMainForm)

public:
    static inline const QString Caption = QStringLiteral("QEL Zeded Ozor 2009.1");
    // The help contexts of the two finders.
    static constexpr FinderHelp FamilyFinderHelp{3, 2};
    static constexpr FinderHelp IndividualFinderHelp{4, 3};
    explicit TFrontDeskMainForm(qel::core::TQELLoginForm* loginForm, QWidget* parent = nullptr);
    ~TFrontDeskMainForm() override;

    // The start-up at the first activation (also run by tests); ends the program when the set
    // cannot be used or the login fails.
    void FormActivate() override;
    // Connects and logs in and sets the phone access of the user's group; false when the program ends.
    bool SetDataPath() override;
    void SetToReadOnly();
    void SetToFullAccess();

    // Saves a pending change of the member, then of the family; false when one was refused (the
    // user was told and the row stays in edit).
    bool SavePending();
    void FindFamButtonClick();
    void FindIndButtonClick();
    void fPrintEnvelopeClick();
    void fSendNameToClipboardClick() { sendNameToClipboard(); }
    void fSendEMailToClipboardClick();

    void fLogoutClick();
    void pUserAdminClick();
    void pLogoutTimerClick();
    void hAboutClick() override;

    bool LimitedPhones() const { return limitedPhones_; }
    qel::db::Connection& FrontDeskDB() const { return *connection_; }

    // The envelope window; tests replace it.
    void SetEnvelopePrinter(std::function<void(qel::db::Connection&, qint32 indivId, QWidget* owner)> printer)
    {
        printEnvelope_ = std::move(printer);
    }

    // Controls, named as the window's components.
    std::array<QLineEdit*, 2> FamilyPhoneEdits{};
    std::array<QCheckBox*, 2> FamilyPhoneChecks{};
    std::array<QComboBox*, 3> CityCombos{};  // residence, mail, alternate
    std::array<QComboBox*, 3> StateCombos{};
    QComboBox* DirectoryAddressCombo = nullptr;
    widgets::RecordNavigator* MemberNavBar = nullptr;
    QPushButton* FindFamButton = nullptr;
    QPushButton* FindIndButton = nullptr;
    QToolButton* FeaturesButton = nullptr;
    QLabel* Pic = nullptr;
    std::array<QLineEdit*, 5> MemberPhoneEdits{};
    std::array<QCheckBox*, 5> MemberPhoneChecks{};

private:
    // Construction (TFrontDeskMainFormLayout.cpp).
    void buildMenu();
    QWidget* buildFamilyPanel();
    QWidget* buildAddressPage(int page, const QString& prefix);
    QWidget* buildPersonPanel();
    QLineEdit* edit(qel::ui::FieldBinder* binder, const QString& field, const QString& name);
    void fillHistory();

    // The record rules the main program applies to these tables.
    void installRecordRules();
    void familyBeforePost(qel::db::Refusal& refusal);
    void familyPosted();
    // The tracked values of the family on screen, the true home phone included.
    qel::core::tFamilyAddressCopy familyAddress() const;

    // Phone boxes of the limited mode, filled from the shown copies.
    void showFamilyPhones();
    void showMemberPhones();
    void showPicture();

    // Posts the pending changes of the member, then of the family; a refused one goes to
    // `refused`, which settles it (true) or keeps it and the data (false, the result).
    bool settleEach(const std::function<bool(qel::db::Table&, const qel::db::Error&)>& refused);
    // Settles a pending change before the data is left: posts it, or on refusal asks whether to
    // discard it; false keeps the change and the data.
    bool settlePending() override;
    // An unattended desk never stays logged in: a change that cannot be saved is dropped, and the
    // next login says what was dropped.
    void settleForIdleLogout() override;
    void logOut() override;
    bool logIn() override;
    void openTables() override;
    void closeTables() override;
    // A finder opens once a pending change is saved.
    bool readyToFind() override { return loggedIn_ && SavePending(); }
    // The tracked address of the family now shown is kept, to log a change of it.
    void familyScrolled() override;
    void familyMembersShown() override;

    std::unique_ptr<qel::db::Table> addressChanges_;
    std::function<void(qel::db::Connection&, qint32, QWidget*)> printEnvelope_;
    std::optional<HistoryList> history_;
    qel::core::tFamilyAddressCopy addressCopy_;
    qint32 addressCopyFamilyID_ = 0;
    QStringList droppedOnIdle_; // what the idle logout dropped, told at the next login
    bool addressChanged_ = false;
    bool limitedPhones_ = false;
};

} // namespace qel::companions

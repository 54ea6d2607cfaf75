#pragma once

// The lookup program's main window `LookupMainForm`: one family at a time in the upper panel and
// one tab per member below, read from the set through the program's one connection `LookupDB`,
// which the engine itself keeps read-only. It owns the connection, the family and individual
// tables and the member list tables; connects and logs in at its first activation; logs out and
// in from the File menu and by itself after the workstation's idle time.

#include "companions/CompanionMainWindow.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace qel::core {
class TQELLoginForm;
class TUserAdminForm;
} // namespace qel::core

namespace qel::db {
class Table;
}
namespace qel::ui {
class DataTableModel;
class FieldBinder;
} // namespace qel::ui

namespace qel::companions {

class TLookupMainForm : public CompanionMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY(TLookupMainForm)

public:
    static inline const QString Caption = QStringLiteral("QEL Zideru 2009.1");
    // The help contexts of the two finders.
    static constexpr FinderHelp FamilyFinderHelp{14, 13};
    static constexpr FinderHelp IndividualFinderHelp{15, 14};
    // The member list grid's item column, in pixels.
    static constexpr int ItemColumnWidth = 181;
    enum MemberList { mlOffices, mlTalents, mlActivities, mlUser1, mlUser2 };
    // The nine dates with the years since each, in screen order.
    enum YearDate { ydBirth, ydAnniversary, ydBaptism, ydJoining, ydUserDate1, ydUserDate2, ydUserDate3,
                    ydUserDate4, ydLastVisit };
    static constexpr int YearDateCount = 9;

    // What the window opens elsewhere: the companion programs' single-envelope dialog, given a
    // person's "Indiv ID Num"; its button stays disabled while unset.
    struct Links {
        std::function<void(qel::db::Connection&, qint32 indivId, QWidget* owner)> PrintEnvelope;
    };

    explicit TLookupMainForm(qel::core::TQELLoginForm* loginForm, QWidget* parent = nullptr);
    ~TLookupMainForm() override;

    void SetLinks(Links links);

    // The start-up at the first activation (also run by tests); ends the program when the set
    // cannot be used or the login fails.
    void FormActivate() override;
    // Opens the family, individual and member list tables; a table the user's group may not open
    // stays closed (its list shows nothing). A table in another workstation's sole use (a restore)
    // is offered again until the user says No; the window then waits for Find Family to try again.
    void OpenDataFiles();

    void SetYearsAndAges();
    void ClearYears();

    void FindFamilyButtonClick();
    void FindIndividualButtonClick();
    void FamilyPictureButtonClick();
    void sbIndivPictureClick();
    void FamComMenuDblClick();
    // 0 comments, 1 visitation, 2 attendance.
    void FlexButtonClick(int item);
    void WorkInfoButtonClick();
    void EMailEditDblClick();
    void SpeedButton1Click() { sendNameToClipboard(); }
    void sbPrintEnvClick();
    void SelectMemberList(MemberList list);

    void fLogOutClick();
    void pUserAdminClick();
    void pLogoutTimerClick();
    void hAboutClick() override;

    qel::db::Connection& LookupDB() const { return *connection_; }
    qel::db::Table& MemberListTable(MemberList list) const { return *lists_[list]; }
    QLabel* YearLabel(YearDate date) const { return yearLabels_[date]; }
    QLineEdit* DateText(YearDate date) const { return dateTexts_[date]; }

    // The family finder is opened at the end of the start-up (off in tests that need no modal).
    void SetOpenFinderAtStart(bool open) { openFinderAtStart_ = open; }

    // Controls, named as the window's components.
    QPlainTextEdit* FamilyCommentsMemo = nullptr;
    QPushButton* FindFamilyButton = nullptr;
    QPushButton* FindIndividualButton = nullptr;
    QPushButton* FamilyPictureButton = nullptr;
    QLabel* User3Label = nullptr;
    QLabel* User4Label = nullptr;
    std::array<QLabel*, 4> UserDateLabels{};
    QTableView* FieldsTable = nullptr;
    std::array<QPushButton*, 5> ListButtons{};
    QPushButton* WorkInfoButton = nullptr;
    QToolButton* FlexButton = nullptr;
    QAction* FlexComments = nullptr;
    QPushButton* SpeedButton1 = nullptr; // send data to clipboard
    QPushButton* sbPrintEnv = nullptr;
    QPushButton* sbIndivPicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tables are open, opening them again first when a start met another workstation's sole use.
    bool dataFilesOpen();
    // Construction (TLookupMainFormLayout.cpp).
    void buildMenu();
    QWidget* buildFamilyPanel();
    QWidget* buildAddressPage(const QString& prefix);
    QWidget* buildPersonPanel();
    QWidget* buildListArea();
    QWidget* buildPersonButtons();
    QLineEdit* shownField(qel::ui::FieldBinder* binder, const QString& field, const char* name);
    QCheckBox* shownCheck(qel::ui::FieldBinder* binder, const QString& field, const QString& caption,
                          const char* name);
    void setUserCaptions();

    // Logging out and in (menu and idle logout).
    void logOut() override;
    void openTables() override { OpenDataFiles(); }
    void closeTables() override;
    bool readyToFind() override { return dataFilesOpen(); }
    void familyMembersShown() override;
    void memberTabChanged() override;
    void refreshCommentsCaption();
    void refreshLinks();

    std::array<std::unique_ptr<qel::db::Table>, 5> lists_;
    std::array<qel::ui::DataTableModel*, 5> listModels_{};
    std::array<QLabel*, YearDateCount> yearLabels_{};
    std::array<QLineEdit*, YearDateCount> dateTexts_{};
    QLineEdit* famLastUpdate_ = nullptr;
    QLineEdit* indLastUpdate_ = nullptr;
    QPointer<qel::core::TUserAdminForm> userAdmin_;
    Links links_;
    bool openFinderAtStart_ = true;
    int memberList_ = mlOffices;
};

} // namespace qel::companions

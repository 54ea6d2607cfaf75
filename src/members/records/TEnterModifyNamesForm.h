#pragma once

// The records window "Enter/Modify/Delete Names": the family page (name, phones, five address
// pages, flags, comments) bound to DM's family table, the member tabs in rank order, and the person
// page bound to DM's individuals table, with the field rules of both pages.
//
// The opener creates it, calls ActivateTables, shows it modally, deletes it, then sets ActiveModule
// to amMainWindow and refreshes its counts. The data module's record rules reach the window through
// RuleRequests() while ActiveModule is amNamesEntry.

#include "members/householdpages/FamilyPageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "members/householdpages/RecordsWindowLinks.h"

#include <QDialog>
#include <QList>

#include <array>

class QAction;
class QTabWidget;
class QTableView;

namespace qel::db {
class Table;
}
namespace qel::ui {
class DataTableModel;
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::members {

class FamilyPages;

class TEnterModifyNamesForm : public QDialog, public FamilyPageBoxes {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEnterModifyNamesForm)

public:
    static constexpr int HelpContext = 20;
    static inline const QString WindowCaption = QStringLiteral("Enter/Modify/Delete Names");
    // Width of the list grid's one column: narrow enough for the window to fit a 1,024-pixel screen.
    static constexpr int ListColumnWidth = 160;
    // The lists of the person page's list grid (ChildListKind), in the order of its buttons.
    static constexpr std::array<qel::core::PickListId, 5> ChildLists{
        qel::core::PickListId::Offices, qel::core::PickListId::Talents, qel::core::PickListId::Activities,
        qel::core::PickListId::User1, qel::core::PickListId::User2};

    explicit TEnterModifyNamesForm(QWidget* parent = nullptr,
                                   RecordsWindowLinks links = RecordsWindowLinks::Defaults());
    ~TEnterModifyNamesForm() override;

    // The windows it opens; a button whose window is linked later is enabled by RefreshLinks.
    RecordsWindowLinks& Links() { return links_; }
    void RefreshLinks();

    // Opens the address-change table and the window's five list tables. Call before showing.
    void ActivateTables();
    // The opening set-up; runs once, when the window is first shown (or when a caller runs it).
    void FormActivate();
    // The close sequence: pending family and person changes are saved or given up as the user
    // answers. False when a save failed and the window should stay open.
    bool FormClose();

    // Rebuilds the member tabs of the current family and shows the member at tab position `Index`
    // (1-based); a position without a member shows the first member. Never fails.
    void GetFamilyMembers(int Index);
    // The same, showing the member with this "Indiv ID Num" (the first member when absent).
    void ShowFamilyMember(qint32 indivId);
    // Appends a member of that family status to the current family (kind 0 to 9).
    void AddFamilyMember(const QString& Status, int Kind);

    void FindFamilyButtonClick();
    void FindIndividualButtonClick();
    // The family navigator's before-action; false when the handler did the work itself.
    bool FamilyNavBarBeforeAction(widgets::RecordNavigator::Button button);
    // The household windows (TEnterModifyNamesFormHousehold.cpp): "&Reassign a name" of the
    // add-member menu, the right mouse button on the member tabs (a new family from the member)
    // and on the user-field captions (their names).
    void ReassignNameClick();
    // A right-click on the member tabs, on the tab at `tab` (-1 beside the tabs: the member shown).
    void NamePagesRightClick(int tab);
    void UserCaptionRightClick();
    void SwapButtonClick();
    // The training-video menu's items, 0 to 2.
    void PlayTrainingVideo(int item);

    // Person page.
    void SetYearsAndAges();
    void SelectChildList(qel::core::PickListId list);
    void FieldsTableEnter();
    void FieldsTableExit();
    void FieldsTableRightClick();
    // The Comments item of FlexButton.
    void FlexButtonComments();
    // The person pop-ups (TEnterModifyNamesFormPopups.cpp).
    void FieldsTableDblClick();
    void sbMoveFamilyMemberClick();
    void WorkInfoButtonClick();
    void FlexButtonVisitation();
    void FlexButtonAttendance();
    // The caption the interest-file item shows for the current family, and choosing it.
    QString MarkFamilyChoiceCaption() const;
    void MarkFamilyChoiceClick();
    // The profile printout, the hot list and the map of the residence
    // (TEnterModifyNamesFormOutputs.cpp).
    void ProfileButtonClick();
    void HotListButtonClick();
    void GetMapButtonClick();

    qel::core::PickListId ChildListKind() const { return ChildLists[childList_]; }
    // "Indiv ID Num" of the member on each tab, in tab order.
    const QList<qint32>& MemberIDs() const;

    // The window's own list tables, details of the current person.
    qel::db::Table* tbOffices = nullptr;
    qel::db::Table* tbTalents = nullptr;
    qel::db::Table* tbActivities = nullptr;
    qel::db::Table* tbUser1 = nullptr;
    qel::db::Table* tbUser2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Closing (also by Escape or the close box) runs FormClose first.
    void done(int result) override;

private:
    // Construction of the controls (TEnterModifyNamesFormLayout.cpp).
    QWidget* buildFamilyPage();
    QWidget* buildAddressPage(const QString& prefix, bool withMap, bool withSwap);
    QWidget* buildSettingsPage();
    QWidget* buildFamilyButtons();
    QWidget* buildPersonPage();
    QWidget* buildListArea();
    QWidget* buildPersonButtons();
    void bindFamilyPage();
    void bindPersonPage();
    void watchControls();
    void connectHouseholdWindows();

    // Rule requests of the data module.
    void connectRuleRequests();
    void connectOutputs();
    void familyScrolled(int memberCount, bool interestFileFamily);
    void familyCancelled(int memberCount);
    void personInserted();

    void refreshPersonExtras();
    void refreshLastUpdateLabels();
    void fillDropDowns();
    void showChildList(qel::core::PickListId list);
    qel::db::Table* shownList() const;
    void setUserCaptions();
    // A member added in this window and left without a name goes unless it has list rows.
    bool removeAddedMember();

    // The family-name advice (TEnterModifyNamesFormPerson.cpp).
    void adviseOnFamilyName();

    RecordsWindowLinks links_;
    FamilyPages* pages_ = nullptr;
    bool activated_ = false;
    bool closing_ = false;
    size_t childList_ = 0;  // the place in ChildLists of the list shown

    qel::ui::FieldBinder* familyBinder_ = nullptr;
    qel::ui::FieldBinder* personBinder_ = nullptr;
    std::array<qel::ui::DataTableModel*, 5> listModels_{};

public:
    // Controls, named as the window's components, beside those both household windows have.
    QLabel* FamilyNameLabel = nullptr;
    QLineEdit* LabelTextEdit = nullptr;
    QLineEdit* AltHomePhoneEdit = nullptr;
    QCheckBox* cbHomePhoneConfidential = nullptr;
    QCheckBox* cbAltHomePhoneConfidential = nullptr;
    QCheckBox* cbIncludeFamilyInDir = nullptr;
    QCheckBox* cbMemberFamily = nullptr;
    QCheckBox* cbFrontDeskOK = nullptr;
    QLabel* FamLastUpdateLabel = nullptr;
    QLabel* IFFLabel = nullptr;
    QTabWidget* AddressPages = nullptr;
    QPlainTextEdit* iaMemo = nullptr;
    QComboBox* DirectoryAddressCombo = nullptr;
    QComboBox* MailFormatCombo = nullptr;
    QCheckBox* cbTrackAddChanges = nullptr;
    QPushButton* GetMapButton = nullptr;
    QPushButton* SwapButton = nullptr;
    QToolButton* HotListButton = nullptr;
    QAction* ReassignNameChoice = nullptr;
    QMenu* FamilyNamePopUp = nullptr;
    QAction* MarkFamilyChoice = nullptr;

    QLineEdit* IDNumEdit = nullptr;
    QCheckBox* cbEMailOK = nullptr;
    QLineEdit* FaxEdit = nullptr;
    QLineEdit* PagerEdit = nullptr;
    QLineEdit* OthPhoneEdit = nullptr;
    QLineEdit* OthPhoneLabelEdit = nullptr;
    QComboBox* MembershipStatusCombo = nullptr;
    QComboBox* SSCombo = nullptr;
    QComboBox* AffiliationCombo = nullptr;
    QComboBox* JoiningMethodCombo = nullptr;
    QLineEdit* JoiningSpecificsEdit = nullptr;
    qel::ui::HistoryComboBox* User3Edit = nullptr;
    QLabel* User3Label = nullptr;
    QComboBox* User4Combo = nullptr;
    QLabel* User4Label = nullptr;
    QCheckBox* cbNewsletter = nullptr;
    QCheckBox* cbIncludeInDir = nullptr;
    QCheckBox* cbRegularAttender = nullptr;
    QLineEdit* QuickCommentsEdit = nullptr;
    qel::ui::DateEdit* BirthEdit = nullptr;
    qel::ui::DateEdit* AnnivEdit = nullptr;
    qel::ui::DateEdit* BaptismEdit = nullptr;
    qel::ui::DateEdit* JoinEdit = nullptr;
    std::array<qel::ui::DateEdit*, 4> UserDateEdits{};
    std::array<QLabel*, 4> UserDateLabels{};
    qel::ui::DateEdit* LastVisitEdit = nullptr;
    QLabel* AgeLabel = nullptr;
    QLabel* iLastUpdateLabel = nullptr;
    QTableView* FieldsTable = nullptr;
    QPushButton* OfficesButton = nullptr;
    QPushButton* TalentsButton = nullptr;
    QPushButton* ActivitiesButton = nullptr;
    QPushButton* User1Button = nullptr;
    QPushButton* User2Button = nullptr;
    QToolButton* sbMoveFamilyMember = nullptr;
    QToolButton* sbProfile = nullptr;
    QPushButton* WorkInfoButton = nullptr;
    QAction* FlexComments = nullptr;
    QAction* FlexVisitation = nullptr;
    QAction* FlexAttendance = nullptr;
};

} // namespace qel::members

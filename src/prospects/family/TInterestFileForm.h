#pragma once

// "Interest File": the church's prospects, kept in the family and individual tables beside the
// members. The page "Family Information" shows the prospect households (the shared family table
// filtered to them), the member tabs, the person and the person's prospect row (InterestFile);
// the page "Print Interests" holds the interest file's printouts.
//
// The opener creates it, shows it modally and frees it; the window keeps ActiveModule at
// amInterestFile while its family page shows and sets amMainWindow when it closes. The data
// module's rules reach it through RuleRequests().

#include "core/picklists/PickLists.h"
#include "members/householdpages/FamilyPageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "members/householdpages/RecordsWindowLinks.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QAction;
class QTabWidget;
namespace qel::members {
class FamilyPages;
}

namespace qel::ui {
class DateEdit;
class FieldBinder;
} // namespace qel::ui

namespace qel::prospects {

class TInterestFilePrintPage;

// The windows the interest file opens beside those it shares with the records window.
struct InterestFileLinks {
    // The delete or transfer dialog for a household with members.
    std::function<void(qint32 familyId)> DeleteOrTransfer;
    // The decisions (1) or materials (2) pick dialog on the row's memo: the items chosen.
    std::function<QStringList(qel::core::PickListId list, const QString& memo)> PickItems;
    // The individual lookup over members and prospects alike (the lay contact).
    std::function<std::optional<members::IndividualLookupResult>()> ChooseLayContact;
    // The Christian learning window on a person; the "View" button stays disabled without it.
    std::function<void(qint32 indivId)> Learning;

    static InterestFileLinks Defaults();
};

class TInterestFileForm : public QDialog, public members::FamilyPageBoxes {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TInterestFileForm)

public:
    static constexpr int HelpContext = 701;
    static inline const QString WindowCaption = QStringLiteral("Interest File");

    explicit TInterestFileForm(QWidget* parent = nullptr, members::RecordsWindowLinks links = ProspectRecordsLinks(),
                               InterestFileLinks ownLinks = InterestFileLinks::Defaults());
    ~TInterestFileForm() override;

    // The records window's satellites, with the two finders narrowed to prospects.
    static members::RecordsWindowLinks ProspectRecordsLinks();

    // The opening steps; run once when the window is first shown (or by a caller).
    void FormActivate();
    // The closing steps; false when a save failed and the window stays.
    bool FormClose();

    // Rebuilds the member tabs and shows tab `Index` (1-based); errors are shown.
    void GetFamilyMembers(int Index);
    // The same, showing the member with this "Indiv ID Num".
    void ShowFamilyMember(qint32 indivId);
    // Appends a prospect of that family status to the current household.
    void AddFamilyMember(const QString& Status);

    void FindFamilyButtonClick();
    void FindIndividualButtonClick();
    bool FamilyNavBarBeforeAction(widgets::RecordNavigator::Button button);
    // "Select" beside decisions made or materials received.
    void SelectItems(qel::core::PickListId list);
    void LayContactButtonClick();
    void VisitsButtonClick();
    void AttendanceClick();
    void IndividualCommentsDblClick();
    void MapButtonClick();
    void ReorderTabsClick();
    void PlayTrainingVideo(int item);
    // The notebook changes page: "Print Interests" works on every prospect, "Family Information"
    // on the current household again.
    void PageControl1Change(int page);

    const QList<qint32>& MemberIDs() const;
    bool UseDenominationDefaults() const { return useDenominationDefaults_; }

    // Controls, named as the window's components, beside those both household windows have.
    QTabWidget* Pages = nullptr;
    TInterestFilePrintPage* PrintPage = nullptr;
    QLineEdit* Address1Edit = nullptr;
    QLineEdit* Address2Edit = nullptr;
    qel::ui::HistoryComboBox* CityEdit = nullptr;
    qel::ui::HistoryComboBox* StateEdit = nullptr;
    QLineEdit* ZipEdit = nullptr;
    QLineEdit* MapEdit = nullptr;
    QPushButton* MapButton = nullptr;

    QPlainTextEdit* IndividualCommentsMemo = nullptr;

    QPlainTextEdit* ReligiousBackgroundMemo = nullptr;
    qel::ui::DateEdit* FirstContactEdit = nullptr;
    qel::ui::HistoryComboBox* SourceEdit = nullptr;
    qel::ui::HistoryComboBox* DegreeEdit = nullptr;
    qel::ui::HistoryComboBox* LearningEdit = nullptr;
    QPushButton* ViewLearningButton = nullptr;
    QComboBox* DecisionsEdit = nullptr;
    QPushButton* SelectDecisionsButton = nullptr;
    QComboBox* MaterialsEdit = nullptr;
    QPushButton* SelectMaterialsButton = nullptr;
    qel::ui::HistoryComboBox* PastoralContactEdit = nullptr;
    qel::ui::HistoryComboBox* LayContactEdit = nullptr;
    QPushButton* LayContactButton = nullptr;
    QLineEdit* LastVisitDateEdit = nullptr;
    QLineEdit* LastVisitTypeEdit = nullptr;
    widgets::RecordNavigator* DBNavigator2 = nullptr;
    QPushButton* VisitsButton = nullptr;
    QAction* VisitationChoice = nullptr;
    QAction* AttendanceChoice = nullptr;
    QMenu* PreferencesMenu = nullptr;
    QToolButton* sbReorderTabs = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // Construction (TInterestFileFormLayout.cpp).
    QWidget* buildFamilyBlock();
    QWidget* buildPersonBlock();
    QWidget* buildProspectBlock();
    QWidget* buildButtons();
    void bindControls();
    void connectControls();
    void setHelpContexts();

    void fillDefaultLists();
    void fillPickListDefaults();
    void fillDropDowns();
    void showLists(const QStringList& decisions, const QStringList& materials);
    // The lists and the last visit of the prospect row as it stands.
    void showStoredLists();
    void showLastVisit();

    // Rules of its own boxes (TInterestFileFormRules.cpp).
    void watchOwnBoxes();
    void eMailExit();
    // The history-list editor on one of the prospect boxes, from the preferences menu.
    void historyOfBox(qel::ui::HistoryComboBox* box);

    members::RecordsWindowLinks links_;
    InterestFileLinks ownLinks_;
    members::FamilyPages* pages_ = nullptr;
    bool activated_ = false;
    bool refused_ = false; // its tables were refused as it came up: it closes at once, saying no more
    bool useDenominationDefaults_ = false;
    QString eMailOnEntry_;
    qel::ui::FieldBinder* familyBinder_ = nullptr;
    qel::ui::FieldBinder* personBinder_ = nullptr;
    qel::ui::FieldBinder* prospectBinder_ = nullptr;
};

} // namespace qel::prospects

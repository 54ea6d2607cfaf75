#pragma once

// "Church Office Terms and Nominating Committee Functions": who holds which church office with
// what position and term, by name (page 0) and by office (page 1); the nominating committees with
// their members and offices (page 2); and the committees' forms, lists and files (page 3).
//
// Each page sets the links and orders of the shared tables it shows when it is entered. Offices
// follows the person of the names list on page 0 and the holder chosen in the holders list on
// page 1; the committee tables are open on pages 2 and 3 only.

#include "modules/offices/OfficesAndNomComCaption.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/db/Query.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace qel::widgets {
class DatasetGrid;
class RecordNavigator;
class SearchingList;
}

namespace qel::ui {
class DateEdit;
class EditableGrid;
class FieldBinder;
} // namespace qel::ui

namespace qel::modules {

class NomComPrintPage;

class TOfficesAndNomComForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TOfficesAndNomComForm)

public:
    static inline const QString& Caption = OfficesAndNomComCaption;
    enum Page { pgByName, pgByOffice, pgCommittees, pgPrint };
    enum View { vwCurrent, vwHistory, vwInterests };

    explicit TOfficesAndNomComForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TOfficesAndNomComForm() override;

    // Grid layouts live in this file of the data folder.
    static QString LayoutFile();

    // Replaceable by tests: the individual lookup (the chosen "Indiv ID Num", nothing on Cancel),
    // quick name entry, the family window, the pick-list editor and the many-names window.
    std::function<std::optional<qint32>()> LookupIndividual;
    std::function<void(bool newFamily)> QuickNameEntry;
    std::function<void(qint32 familyId, qint32 indivId)> ShowFamily;
    std::function<void(int listNumber)> EditPickList;
    std::function<void()> AddManyNames;

    void FormShow() override;
    bool FormClose() override;

    // ---- all pages
    void NomComPagesPageChange(int page);
    // "Add a name to a new family" / "... to an existing family".
    void AddName(bool newFamily);
    // Whether the user's group may change offices and committees; the editing commands are greyed
    // otherwise.
    bool MayEdit() const { return mayEdit_; }

    // ---- page 0
    void GetNewNameButtonClick();
    void NamesListMouseUp();
    void ShowView(View view);
    View CurrentView() const { return view_; }
    // Entering a term editor of the offices grid ("Term Start" or "Term End").
    void TermEditorEntered(const QString& field);
    void Copyselecteditemtohistory1Click();
    void Copyallofnamesitemstohistory1Click();
    void Copyallcurrentsofficesofallnamestohistory1Click();
    void EditOfficesButtonClick();
    // After the navigator's insert: the grid goes to "Office" and opens its list.
    void OfficeInserted();

    // ---- page 1
    void OfficesComboChange();
    void PositionComboEnter();
    void TermDateEditEnter(ui::DateEdit* edit);
    void AddANameButtonClick();
    void AddManyNamesButtonClick();
    void RemoveButtonClick();
    void EditOfficesButton2Click();
    QString SelectedOffice() const;
    qel::db::Query& OTSQL() { return holders_; }

    // ---- page 2
    void LeaderComboDropDown(const QString& field);
    void MemberInserted();
    void AddAllOfficesClick();
    void ClearAllButtonClick();
    void Clearcommitteemembers1Click();
    void Clearoffices1Click();
    void CommitteeInserted();

    QTabWidget* NomComPages = nullptr;
    // page 0
    widgets::SearchingList* Names = nullptr;
    widgets::DatasetGrid* NamesList = nullptr;
    QPushButton* GetNewNameButton = nullptr;
    QRadioButton* rbCurrentOffices = nullptr;
    QRadioButton* rbHistories = nullptr;
    QRadioButton* rbInterests = nullptr;
    ui::EditableGrid* OfficesGrid = nullptr;
    widgets::RecordNavigator* OffsNav = nullptr;
    QToolButton* HistoryButton = nullptr;
    ui::DateEdit* TermStartInitialEdit = nullptr;
    ui::DateEdit* TermEndInitialEdit = nullptr;
    QPushButton* EditOfficesButton = nullptr;
    QToolButton* AddButton = nullptr;
    // page 1
    QComboBox* OfficesCombo = nullptr;
    widgets::DatasetGrid* ByOfficeGrid = nullptr;
    QComboBox* PositionCombo = nullptr;
    ui::DateEdit* oStartDateEdit = nullptr;
    ui::DateEdit* oEndDateEdit = nullptr;
    widgets::RecordNavigator* OfficeRowNav = nullptr;
    QPushButton* AddANameButton = nullptr;
    QPushButton* AddManyNamesButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* EditOfficesButton2 = nullptr;
    QToolButton* AddButton2 = nullptr;
    // page 2
    ui::EditableGrid* ComIDGrid = nullptr;
    widgets::RecordNavigator* CommNav = nullptr;
    ui::EditableGrid* MembersGrid = nullptr;
    widgets::RecordNavigator* MemNav = nullptr;
    ui::EditableGrid* OfficesGrid2 = nullptr;
    widgets::RecordNavigator* OfficeNav = nullptr;
    QPushButton* AddAllOfficesButton = nullptr;
    QPushButton* ClearAllButton = nullptr;
    QToolButton* ClearItemsButton = nullptr;
    // page 3
    NomComPrintPage* PrintPage = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildNamesPage();
    QWidget* buildOfficePage();
    QWidget* buildCommitteesPage();
    void wire();
    void applyRights();
    void fillOfficeEditors();
    void closeCommitteeTables();
    void reopenHolders();
    void peopleByName();
    // The committee tables are open on the committee pages; an action on them runs only then.
    bool committeeOpen() const;
    void clearCommitteeRows(const QString& table);

    qel::db::Connection& connection_;
    qel::db::Query holders_;
    std::unique_ptr<ui::FieldBinder> officeRow_;
    View view_ = vwCurrent;
    bool mayEdit_ = true;
};

} // namespace qel::modules

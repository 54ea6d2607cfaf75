/*
 * Runs the offices and nominating-committee window: a person's current offices, histories and
 * interests (by name), the holders of one office (by office), committees with their members and
 * offices, and a print page. The tab page decides how the shared tables are linked.
 * NomComPagesPageChange relinks Individuals, Offices and the committee tables for each page, and
 * the holders_ query drives Offices on the by-office page. The constructor sets up the outside
 * windows as replaceable hooks, binds editors and grids, then applies rights last. FormClose
 * settles typed rows, then closes the tables and points Offices back at Individuals.
 */
#include "modules/offices/TOfficesAndNomComForm.h"

#include "core/schema/CommonNames.h"
#include "modules/offices/CommitteeWork.h"
#include "modules/offices/ItemRows.h"
#include "modules/offices/TAddNamesToMenuFieldForm.h"
#include "modules/offices/NomComPrintPage.h"
#include "modules/offices/OfficeTerms.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/SharedSettingsRights.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "platform/db/Permissions.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/RecordNavigator.h"
#include "members/lookup/NameLookups.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::GoesByOrder;
using qel::core::schema::IndivIdField;
using qel::core::schema::IndivIdOrder;
using qel::db::Table;

namespace {

const QString OfficeField = QStringLiteral("Office");
const QString PositionField = QStringLiteral("Position");
const QString TermStart = QStringLiteral("Term Start");
const QString TermEnd = QStringLiteral("Term End");
// Passed to the pick-list editor hook, so both edit buttons open the same list.
constexpr int OfficesListNumber = 3; // the offices list of the pick-list editor

// Used for the grid columns of the current and history views and for the post check in
// applyRights.
const QStringList OfficeColumns{OfficeField, PositionField, TermStart, TermEnd};

// Offices is shared through the program's data module, so each page change here resets its index,
// link and filter rather than assuming them.
Table& offices() { return *Program().DM->tbOffices; }

// "Goes By" and "Last Name" of a stored person; nothing when the person is gone.
std::optional<std::pair<QString, QString>> storedGoesByAndLast(qel::db::Connection& connection, qint32 indivId)
{
    // Reads from the database, not from the shared Individuals cursor, so that cursor's row and
    // link are not moved. Both values are trimmed before they are joined into names.
    qel::db::Select select(connection, QStringLiteral("Individuals"));
    select.column(QStringLiteral("Goes By"))
        .column(QStringLiteral("Last Name"))
        .where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, indivId));
    qel::db::Query row(connection);
    row.setSelect(select);
    row.open();
    if (row.isEmpty())
        return std::nullopt;
    return std::pair{row.value(QStringLiteral("Goes By")).toString().trimmed(),
                     row.value(QStringLiteral("Last Name")).toString().trimmed()};
}

// Opens the cell editor of `field` in the grid's current row; a drop-down opens its list.
void openCell(qel::ui::EditableGrid& grid, const QString& field)
{
    // The column is -1 when the grid has no data model or the field is not shown, and the row is
    // -1 with no current row. In either case nothing is opened.
    const int column = grid.dataModel() ? grid.dataModel()->columnOf(field) : -1;
    const int row = grid.currentIndex().row();
    if (column < 0 || row < 0)
        return;
    const QModelIndex cell = grid.model()->index(row, column);
    grid.setCurrentIndex(cell);
    grid.setFocus();
    grid.edit(cell);
    // edit() creates the cell editor, but it gets focus only once the event loop runs, so the
    // popup is deferred. The ancestor check keeps it from opening some other focused combo.
    QTimer::singleShot(0, &grid, [&grid] {
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && grid.isAncestorOf(combo))
            combo->showPopup();
    });
}

} // namespace

// Hooks are set before buildWindow, and rights are applied only after every widget is bound, so
// applyRights can disable widgets that already exist.
TOfficesAndNomComForm::TOfficesAndNomComForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , holders_(connection)
{
    Program().ActiveModule = amOfficesNomCom;
    setObjectName(QStringLiteral("OfficesAndNomComForm"));
    setWindowTitle(TOfficesAndNomComForm::Caption);
    holders_.setName(QStringLiteral("OTSQL"));
    // An empty result means the user chose nobody, and every caller treats that as a cancel.
    LookupIndividual = []() -> std::optional<qint32> {
        const auto chosen = ChooseIndividualInLookup();
        return chosen ? std::optional(chosen->IndivID) : std::nullopt;
    };
    // Each outside window is reached through a member hook, so the handlers below never open those
    // windows directly.
    QuickNameEntry = [this](bool newFamily) {
        TQuickNameEntryForm entry(connection_, this);
        entry.Execute(newFamily);
    };
    ShowFamily = [this](qint32 familyId, qint32 indivId) { TShowFamilyForm::Execute(connection_, familyId, indivId, this); };
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    AddManyNames = [this] {
        TAddNamesToMenuFieldForm many(connection_, this);
        qel::ui::showModal(many);
    };
    buildWindow();

    PositionCombo->addItems(OfficePositionsList);
    // The binder shows and edits the current Offices row. On the by-office page that row follows
    // the selected holder, so it is refreshed whenever the holders list is reopened.
    officeRow_ = std::make_unique<qel::ui::FieldBinder>(offices(), this);
    officeRow_->bind(PositionCombo, PositionField, qel::ui::ComboValue::Text);
    officeRow_->bind(oStartDateEdit, TermStart);
    officeRow_->bind(oEndDateEdit, TermEnd);
    OfficeRowNav->setTable(&offices());

    Names->setDataset(Individuals(), {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Goes By"),
                               QStringLiteral("Title"), QStringLiteral("Suffix")});
    // Widths are in characters: Last Name, First Name and Goes By get 18 each, Title 10 and Suffix
    // 6.
    for (const auto& [column, chars] : {std::pair{0, 18}, {1, 18}, {2, 18}, {3, 10}, {4, 6}})
        NamesList->setColumnWidthChars(column, chars);
    qel::ui::showEveryColumn(*NamesList);

    // The first list names the fields and the second gives their headings, so "Comm Title" is
    // shown as "Committee Title".
    ComIDGrid->setTable(*Program().DM->tbNomComID, {QStringLiteral("Comm Title"), QStringLiteral("Leader"),
                                          QStringLiteral("Secretary"), QStringLiteral("Pastor")},
                        {QStringLiteral("Committee Title"), QStringLiteral("Leader"), QStringLiteral("Secretary"),
                         QStringLiteral("Pastor")});
    // These three columns open the person lookup instead of taking typed text. The field is
    // captured by value, so each handler knows which column it fills.
    for (const QString& field : {QStringLiteral("Leader"), QStringLiteral("Secretary"), QStringLiteral("Pastor")})
        ComIDGrid->setLookupColumn(field, [this, field] { LeaderComboDropDown(field); });
    for (const auto& [field, chars] : {std::pair{"Comm Title", 16}, {"Leader", 28}, {"Secretary", 29}, {"Pastor", 29}})
        ComIDGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    CommNav->setTable(Program().DM->tbNomComID);
    MembersGrid->setTable(*Program().DM->tbNomComMem, {QStringLiteral("Last Name"), QStringLiteral("Goes By")});
    MembersGrid->setColumnWidthChars(QStringLiteral("Last Name"), 22);
    MembersGrid->setColumnWidthChars(QStringLiteral("Goes By"), 21);
    MemNav->setTable(Program().DM->tbNomComMem);
    OfficesGrid2->setTable(*Program().DM->tbNomComOff, {OfficeField});
    OfficesGrid2->setColumnWidthChars(OfficeField, 26);
    OfficeNav->setTable(Program().DM->tbNomComOff);

    wire();
    fillOfficeEditors();
    // Only the by-name links and the opening of the three office tables are guarded. If they fail,
    // the view and rights are still set up.
    guarded([this] {
        NomComPagesPageChange(pgByName);
        offices().open();
        Program().DM->tbOfficesHistory->open();
        Program().DM->tbOfficesInterest->open();
    });
    ShowView(vwCurrent);
    // Until a view is chosen the current offices show wider office names.
    for (const auto& [field, chars] : {std::pair{"Office", 35}, {"Position", 25}, {"Term Start", 13}, {"Term End", 13}})
        OfficesGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    qel::ui::showEveryColumn(*OfficesGrid);
    // Runs last, so read-only users get a window whose commands are all built and then disabled.
    applyRights();
}

TOfficesAndNomComForm::~TOfficesAndNomComForm()
{
    // Offices goes back to following the current person when the holders list goes.
    const auto link = offices().masterLink();
    // After FormClose the link already points at Individuals, so this only acts when Offices still
    // follows the holders list.
    if (link && link->master == &holders_) {
        // A database error is swallowed because a destructor must not throw.
        try {
            offices().setMasterLink(Individuals(), IndivIdField);
        } catch (const qel::db::Error&) {
            // The link drops itself with the holders list either way.
        }
    }
}

QString TOfficesAndNomComForm::LayoutFile()
{
    // DataPath is joined with no separator added, so it is expected to end in one.
    return QString(Program().DataPath) + QStringLiteral("OfficesGrids.Ini");
}

void TOfficesAndNomComForm::wire()
{
    // Relinking tables can fail, so the page change runs inside guarded rather than letting an
    // error escape the signal.
    connect(NomComPages, &QTabWidget::currentChanged, this, [this](int page) { guarded([=, this] { NomComPagesPageChange(page); }); });
    connect(GetNewNameButton, &QPushButton::clicked, this, [this] { GetNewNameButtonClick(); });
    connect(NamesList, &DatasetGrid::rightButtonReleased, this, [this] { NamesListMouseUp(); });
    connect(rbCurrentOffices, &QRadioButton::clicked, this, [this] { ShowView(vwCurrent); });
    connect(rbHistories, &QRadioButton::clicked, this, [this] { ShowView(vwHistory); });
    connect(rbInterests, &QRadioButton::clicked, this, [this] { ShowView(vwInterests); });
    // Lets an empty term date be prefilled just before the user starts editing a term cell.
    OfficesGrid->setBeforeEdit([this](const QString& field) { TermEditorEntered(field); });
    // The offices, histories and interests typed are the chosen person's.
    KeepRowsWithChosen(*OfficesGrid, *Names, OffsNav);
    // Returning false stops the navigator's own insert. OfficeInserted inserts through the grid
    // instead and opens the Office drop-down.
    OffsNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbInsert)
            return true;
        OfficeInserted();
        return false;
    });
    connect(EditOfficesButton, &QPushButton::clicked, this, [this] { EditOfficesButtonClick(); });

    // activated is sent only when the user picks an item, so the programmatic resets of this combo
    // never reopen the holders list.
    connect(OfficesCombo, &QComboBox::activated, this, [this] { OfficesComboChange(); });
    connect(AddANameButton, &QPushButton::clicked, this, [this] { AddANameButtonClick(); });
    connect(AddManyNamesButton, &QPushButton::clicked, this, [this] { AddManyNamesButtonClick(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
    connect(EditOfficesButton2, &QPushButton::clicked, this, [this] { EditOfficesButton2Click(); });
    // The inner line edits of the date editors get the filter too, so focus landing in their text
    // part also counts as entering the date.
    for (QWidget* editor : {static_cast<QWidget*>(PositionCombo), static_cast<QWidget*>(oStartDateEdit),
                            static_cast<QWidget*>(oEndDateEdit)})
        editor->installEventFilter(this);
    for (QObject* child : oStartDateEdit->findChildren<QLineEdit*>())
        child->installEventFilter(this);
    for (QObject* child : oEndDateEdit->findChildren<QLineEdit*>())
        child->installEventFilter(this);

    MemNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbInsert)
            return true;
        MemberInserted();
        return false;
    });
    OfficeNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbInsert)
            return true;
        OfficesGrid2->InsertRow();
        openCell(*OfficesGrid2, OfficeField);
        return false;
    });
    connect(AddAllOfficesButton, &QPushButton::clicked, this, [this] { AddAllOfficesClick(); });
    connect(ClearAllButton, &QPushButton::clicked, this, [this] { ClearAllButtonClick(); });
    // Committees inserted through the record rules are announced here, and CommitteeInserted
    // decides whether to react.
    connect(&RuleRequests(), &RecordRulesNotifier::CommitteeInserted, this, [this] { CommitteeInserted(); });
}

bool TOfficesAndNomComForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-in events trigger the prefill and popup handlers.
    if (event->type() == QEvent::FocusIn) {
        if (watched == PositionCombo)
            PositionComboEnter();
        else if (watched == oStartDateEdit || oStartDateEdit->isAncestorOf(qobject_cast<QWidget*>(watched)))
            TermDateEditEnter(oStartDateEdit);
        else if (watched == oEndDateEdit || oEndDateEdit->isAncestorOf(qobject_cast<QWidget*>(watched)))
            TermDateEditEnter(oEndDateEdit);
    }
    // The event is always passed on, so focus handling is never consumed here.
    return ActivatedDialog::eventFilter(watched, event);
}

void TOfficesAndNomComForm::applyRights()
{
    // Both checks must pass. A refusal on either the office columns or the committee title makes
    // the whole window read-only.
    mayEdit_ = qel::db::MayPost(connection_, QStringLiteral("Offices"), OfficeColumns)
               && qel::db::MayPost(connection_, QStringLiteral("NomComID"), {QStringLiteral("Comm Title")});
    if (mayEdit_)
        return;
    for (QWidget* command :
         std::initializer_list<QWidget*>{HistoryButton, EditOfficesButton, AddButton, AddButton2, AddANameButton,
                                         AddManyNamesButton, RemoveButton, EditOfficesButton2, AddAllOfficesButton,
                                         ClearAllButton, ClearItemsButton, PositionCombo, oStartDateEdit, oEndDateEdit})
        command->setEnabled(false);
    // Read-only navigators keep only moving and refreshing, and the office row navigator keeps
    // only refresh.
    for (RecordNavigator* nav : {OffsNav, CommNav, MemNav, OfficeNav})
        nav->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                RecordNavigator::nbLast, RecordNavigator::nbRefresh});
    OfficeRowNav->setVisibleButtons({RecordNavigator::nbRefresh});
    for (QAbstractItemView* grid : std::initializer_list<QAbstractItemView*>{OfficesGrid, ComIDGrid, MembersGrid, OfficesGrid2})
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TOfficesAndNomComForm::fillOfficeEditors()
{
    // Called again after the pick list is edited, so the grids, OfficesCombo and the print page
    // all show the new office list.
    OfficesGrid->setPickColumn(OfficeField, OfficesList, false);
    OfficesGrid->setPickColumn(PositionField, OfficePositionsList, true);
    OfficesGrid->setDateColumn(TermStart);
    OfficesGrid->setDateColumn(TermEnd);
    OfficesGrid2->setPickColumn(OfficeField, OfficesList, true, 16);
    {
        // The combo is refilled with no signals sent. Index -1 leaves no office chosen, so
        // SelectedOffice is empty until the user picks one.
        const QSignalBlocker quiet(OfficesCombo);
        OfficesCombo->clear();
        OfficesCombo->addItems(OfficesList);
        OfficesCombo->setCurrentIndex(-1);
    }
    PrintPage->FillOffices(OfficesList);
}

void TOfficesAndNomComForm::FormShow()
{
    // The layout is read from the "Offices and NomCom" section, and focus then goes to the first
    // control of the page shown.
    qel::ui::loadGridLayout(*NamesList, *NamesList->dataModel(), LayoutFile(), QStringLiteral("Offices and NomCom"));
    switch (NomComPages->currentIndex()) {
    case pgByName: Names->FocusSearch(); break;
    case pgByOffice: OfficesCombo->setFocus(); break;
    case pgCommittees: ComIDGrid->setFocus(); break;
    default: PrintPage->FocusBegin(); break;
    }
}

bool TOfficesAndNomComForm::FormClose()
{
    TDM& dm = *Program().DM;
    // A false result, for instance when the user cancels the save question, keeps the window open
    // and leaves every table as it was.
    if (!qel::ui::SettleTypedRows(*this,
                                  {dm.tbOffices, dm.tbOfficesHistory, dm.tbOfficesInterest, dm.tbNomComID,
                                   dm.tbNomComMem, dm.tbNomComOff},
                                  Caption, QStringLiteral("Save the changes to the offices and committees?")))
        return false;
    // The grid layout is shared, so it is written only by users who may change shared settings.
    if (MayChangeSharedSettings())
        qel::ui::saveGridLayout(*NamesList, *NamesList->dataModel(), LayoutFile(), QStringLiteral("Offices and NomCom"));
    // The result is guarded's: false when a close or relink fails.
    return guarded([this] {
        // Holders close before Offices is relinked to Individuals, so Offices never follows a
        // closed list once the window is gone.
        holders_.close();
        offices().close();
        offices().setFiltered(false);
        offices().setMasterLink(Individuals(), IndivIdField);
        Program().DM->tbOfficesHistory->close();
        Program().DM->tbOfficesInterest->close();
        closeCommitteeTables();
    });
}

// ---------------------------------------------------------------- all pages

void TOfficesAndNomComForm::closeCommitteeTables()
{
    // The offices and members tables close before the committee table they are linked to.
    for (Table* table : {Program().DM->tbNomComOff, Program().DM->tbNomComMem, Program().DM->tbNomComID})
        table->close();
}

// After a quick name entry, the names are shown unlinked in Goes By order from the first person.
void TOfficesAndNomComForm::peopleByName()
{
    Individuals().removeMasterLink();
    Individuals().setIndexName(GoesByOrder);
    if (Individuals().isOpen())
        Individuals().first();
}

bool TOfficesAndNomComForm::committeeOpen() const
{
    // Actions that work on the current committee require the table to be open with a current row,
    // and otherwise do nothing.
    return Program().DM->tbNomComID->isOpen() && Program().DM->tbNomComID->hasRecord();
}

void TOfficesAndNomComForm::NomComPagesPageChange(int page)
{
    Table& committees = *Program().DM->tbNomComID;
    Table& members = *Program().DM->tbNomComMem;
    switch (page) {
    // By name: Offices follows the current person through the individual id, unfiltered, while the
    // people themselves are unlinked in Goes By order.
    case pgByName:
        holders_.close();
        closeCommitteeTables();
        Individuals().removeMasterLink();
        Individuals().setIndexName(GoesByOrder);
        offices().setIndexName(IndivIdOrder);
        offices().setMasterLink(Individuals(), IndivIdField);
        offices().setFiltered(false);
        Names->ClearSearch();
        if (Individuals().isOpen())
            Individuals().first();
        break;
    // By office: the combo is cleared without signals, so the holders list stays empty and Offices
    // shows no rows until an office is chosen.
    case pgByOffice:
        closeCommitteeTables();
        {
            const QSignalBlocker quiet(OfficesCombo);
            OfficesCombo->setCurrentIndex(-1);
        }
        holders_.close();
        offices().setIndexName(IndivIdOrder);
        // Each holder line is one Offices row: the editors beside the list edit exactly that row.
        offices().setMasterLink(holders_, OfficesId);
        break;
    // Committees: members follow the current committee through CommId in id order, and the first
    // committee becomes current.
    case pgCommittees:
        holders_.close();
        committees.open();
        members.setMasterLink(committees, CommId);
        members.setIndexName(QStringLiteral("Comm ID Num Order"));
        members.open();
        Program().DM->tbNomComOff->open();
        committees.first();
        break;
    // Print: committees are ordered by title and members by last name, and Individuals is unlinked
    // before the print page is told it was entered.
    case pgPrint:
        holders_.close();
        committees.setIndexName(QStringLiteral("Comm Title Order"));
        committees.open();
        members.setMasterLink(committees, CommId);
        members.setIndexName(QStringLiteral("Last Name Order"));
        members.open();
        Program().DM->tbNomComOff->open();
        committees.first();
        Individuals().removeMasterLink();
        PrintPage->PageEntered();
        break;
    default: break;
    }
}

void TOfficesAndNomComForm::AddName(bool newFamily)
{
    // Whatever page is shown, the people are reordered afterwards, because quick entry may have
    // added someone.
    guarded([&] {
        QuickNameEntry(newFamily);
        peopleByName();
    });
    if (NomComPages->currentIndex() == pgByName)
        Names->FocusSearch();
}

// ---------------------------------------------------------------- page 0

void TOfficesAndNomComForm::GetNewNameButtonClick()
{
    // A pending Offices edit is settled before the search is cleared and the current person can
    // change.
    guarded([] { offices().checkBrowseMode(); });
    Names->ClearSearch();
    Names->FocusSearch();
}

void TOfficesAndNomComForm::NamesListMouseUp()
{
    // With no current person there is no family to show.
    if (!Individuals().hasRecord())
        return;
    const qint32 familyId = Individuals().value(QStringLiteral("Family ID Num")).toInt();
    const qint32 indivId = Individuals().value(IndivIdField).toInt();
    guarded([&] { ShowFamily(familyId, indivId); });
    // The offices shown stay those of the person looked at.
    Names->ChooseCursorRow();
    Names->FocusSearch();
}

void TOfficesAndNomComForm::ShowView(View view)
{
    // Indexed by view, so the array order must match vwCurrent, vwHistory and vwInterests.
    Table* shown[] = {Program().DM->tbOffices, Program().DM->tbOfficesHistory, Program().DM->tbOfficesInterest};
    // Pending edits of the two views being left are settled, while the view being shown keeps its
    // own.
    guarded([&] {
        for (int other = vwCurrent; other <= vwInterests; ++other)
            if (other != view && shown[other]->isOpen())
                shown[other]->checkBrowseMode();
    });
    view_ = view;
    QSignalBlocker quiet(rbCurrentOffices);
    rbCurrentOffices->setChecked(view == vwCurrent);
    rbHistories->setChecked(view == vwHistory);
    rbInterests->setChecked(view == vwInterests);
    // The interests view shows only Office and Position, and the other views show both term dates
    // as well.
    const QStringList columns = view == vwInterests ? QStringList{OfficeField, PositionField} : OfficeColumns;
    // A database error while the interests are bound is said, and leaves the view empty.
    qel::ui::runShowingErrors(windowTitle(), [&] { OfficesGrid->setTable(*shown[view], columns); });
    OffsNav->setTable(shown[view]);
    fillOfficeEditors();
    for (const auto& [field, chars] : {std::pair{"Office", 29}, {"Position", 27}, {"Term Start", 15}, {"Term End", 16}})
        OfficesGrid->setColumnWidthChars(QString::fromLatin1(field), chars);
    qel::ui::showEveryColumn(*OfficesGrid);
    // The history commands apply only to current offices.
    HistoryButton->setVisible(view == vwCurrent);
}

void TOfficesAndNomComForm::TermEditorEntered(const QString& field)
{
    // Prefilling happens only for the term columns of current offices, not for histories or
    // interests.
    if (view_ != vwCurrent || (field != TermStart && field != TermEnd))
        return;
    const QDate initial = field == TermStart ? TermStartInitialEdit->date() : TermEndInitialEdit->date();
    // The default dates come from the two initial-date editors on the page.
    guarded([&] { FillEmptyTermDate(offices(), field, initial); });
}

void TOfficesAndNomComForm::Copyselecteditemtohistory1Click()
{
    guarded([this] {
        // The current row is settled first, so the copy uses what is stored for it.
        offices().checkBrowseMode();
        if (offices().hasRecord())
            qel::modules::CopyOfficesToHistory(connection_,
                                               qel::modules::OfficeRowFilter(offices().value(OfficesId).toInt()));
    });
}

void TOfficesAndNomComForm::Copyallofnamesitemstohistory1Click()
{
    guarded([this] {
        offices().checkBrowseMode();
        // Copies every office of the current person, or nothing when no one is current.
        if (Individuals().hasRecord())
            qel::modules::CopyOfficesToHistory(connection_,
                                               qel::modules::PersonOfficesFilter(Individuals().value(IndivIdField).toInt()));
    });
}

void TOfficesAndNomComForm::Copyallcurrentsofficesofallnamestohistory1Click()
{
    const qel::ui::HourglassCursor wait;
    guarded([this] {
        offices().checkBrowseMode();
        // An empty filter copies the current offices of all people, which can take long, hence the
        // hourglass cursor.
        qel::modules::CopyOfficesToHistory(connection_, {});
    });
}

void TOfficesAndNomComForm::EditOfficesButtonClick()
{
    // The editor may change the offices list, so every editor is refilled afterwards.
    guarded([this] { EditPickList(OfficesListNumber); });
    fillOfficeEditors();
    OfficesGrid->setFocus();
}

void TOfficesAndNomComForm::OfficeInserted()
{
    OfficesGrid->InsertRow();
    openCell(*OfficesGrid, OfficeField);
}

// ---------------------------------------------------------------- page 1

QString TOfficesAndNomComForm::SelectedOffice() const
{
    // An empty string stands for no office chosen, and every by-office command checks it.
    return OfficesCombo->currentIndex() < 0 ? QString() : OfficesCombo->currentText();
}

void TOfficesAndNomComForm::reopenHolders()
{
    // The list is closed even when no office is chosen, leaving the grid and the Offices link as
    // they were.
    holders_.close();
    if (SelectedOffice().isEmpty())
        return;
    qel::modules::SetOfficeHoldersQuery(connection_, holders_, SelectedOffice());
    holders_.open();
    ByOfficeGrid->setDataset(holders_, {QStringLiteral("Goes By"), QStringLiteral("Last Name")});
    ByOfficeGrid->setColumnWidthChars(0, 20);
    ByOfficeGrid->setColumnWidthChars(1, 20);
    // Each holder line is one Offices row, so the link makes the editors beside the list edit that
    // row, and the binder is refreshed to show it.
    offices().setMasterLink(holders_, OfficesId);
    officeRow_->refresh();
}

void TOfficesAndNomComForm::OfficesComboChange()
{
    guarded([this] { reopenHolders(); });
}

void TOfficesAndNomComForm::PositionComboEnter()
{
    // The popup opens only for a row with no position yet. It is deferred so it opens after focus
    // has settled.
    if (offices().isOpen() && offices().hasRecord() && offices().value(PositionField).toString().isEmpty())
        QTimer::singleShot(0, PositionCombo, [this] { PositionCombo->showPopup(); });
}

void TOfficesAndNomComForm::TermDateEditEnter(qel::ui::DateEdit* edit)
{
    const bool start = edit == oStartDateEdit;
    const QDate initial = start ? TermStartInitialEdit->date() : TermEndInitialEdit->date();
    guarded([&] {
        // FillEmptyTermDate returns true when it wrote a date, and only then are the editors
        // refreshed to show it.
        if (offices().isOpen() && FillEmptyTermDate(offices(), start ? TermStart : TermEnd, initial))
            officeRow_->refresh();
    });
}

void TOfficesAndNomComForm::AddANameButtonClick()
{
    const QString office = SelectedOffice();
    if (office.isEmpty()) {
        qel::ui::prompts().information(TOfficesAndNomComForm::Caption, QStringLiteral("You must select an office first."));
        return;
    }
    guarded([&] {
        const std::optional<qint32> chosen = LookupIndividual();
        if (!chosen)
            return;
        // Adds an Offices row naming the chosen person with this office, then reloads the list so
        // the new holder appears.
        qel::modules::AppendItemRow(connection_, QStringLiteral("Offices"), OfficeField, *chosen, office);
        reopenHolders();
    });
}

void TOfficesAndNomComForm::AddManyNamesButtonClick()
{
    guarded([this] {
        // The hook may be empty, in which case only the refresh below runs.
        if (AddManyNames)
            AddManyNames();
        // Offices is opened again and the holders are reloaded only when an office is chosen.
        offices().open();
        if (!SelectedOffice().isEmpty())
            reopenHolders();
    });
}

void TOfficesAndNomComForm::RemoveButtonClick()
{
    // There must be a current holder line to remove.
    if (!holders_.isOpen() || !holders_.hasRecord())
        return;
    const QString name = holders_.value(QStringLiteral("Goes By")).toString() + QLatin1Char(' ')
                       + holders_.value(QStringLiteral("Last Name")).toString();
    // "\r" puts the office onto its own line of the question.
    if (!qel::ui::prompts().askIrreversible(TOfficesAndNomComForm::Caption, QStringLiteral("Are you sure you want to remove ") + name
                                                             + QStringLiteral("\rfrom the ") + SelectedOffice()
                                                             + QStringLiteral(" list?")))
        return;
    guarded([this] {
        // The row is found by its Offices id key together with the person's id, taken from the
        // holder line and not from the Offices cursor.
        qel::modules::RemoveItemRow(connection_, QStringLiteral("Offices"), OfficesId,
                                    holders_.value(OfficesId).toInt(), holders_.value(IndivIdField).toInt());
        reopenHolders();
    });
}

void TOfficesAndNomComForm::EditOfficesButton2Click()
{
    guarded([this] { EditPickList(OfficesListNumber); });
    fillOfficeEditors();
    // After an edit the combo is refilled with nothing chosen, so the list is closed and the combo
    // opens for a new choice.
    holders_.close();
    OfficesCombo->showPopup();
}

// ---------------------------------------------------------------- page 2

void TOfficesAndNomComForm::LeaderComboDropDown(const QString& field)
{
    if (!committeeOpen())
        return;
    // Writes "Goes By Last Name" into the column and posts at once, putting the committee row into
    // edit mode first when needed.
    guarded([&] {
        const std::optional<qint32> chosen = LookupIndividual();
        if (!chosen)
            return;
        const auto name = storedGoesByAndLast(connection_, *chosen);
        if (!name)
            return;
        Table& committees = *Program().DM->tbNomComID;
        if (!committees.isEditing())
            committees.edit();
        committees.setValue(field, name->first + QLatin1Char(' ') + name->second);
        committees.post();
    });
    // Focus then moves one column on. For "Pastor", indexOf gives 2, plus 1 is 3, and the minimum
    // with size 3 minus 1 keeps 2, so it stays on Pastor. The move happens even when the lookup
    // was cancelled.
    static const QStringList order{QStringLiteral("Leader"), QStringLiteral("Secretary"), QStringLiteral("Pastor")};
    const int next = std::min<int>(order.indexOf(field) + 1, order.size() - 1);
    const int column = ComIDGrid->dataModel()->columnOf(order[next]);
    // Deferred so that the grid finishes its own handling of the drop-down before the current cell
    // changes.
    QTimer::singleShot(0, ComIDGrid, [this, column] {
        ComIDGrid->setCurrentIndex(ComIDGrid->model()->index(ComIDGrid->currentIndex().row(), column));
    });
}

void TOfficesAndNomComForm::MemberInserted()
{
    if (!committeeOpen())
        return;
    Table& members = *Program().DM->tbNomComMem;
    guarded([&] {
        // The row is inserted before the lookup, so it exists whether or not someone is chosen.
        MembersGrid->InsertRow();
        const std::optional<qint32> chosen = LookupIndividual();
        const auto name = chosen ? storedGoesByAndLast(connection_, *chosen) : std::nullopt;
        if (!name)
            return; // the new row stays for the user to fill or give up
        // The name is copied from the stored person, and the individual id is kept with it before
        // posting.
        members.setValue(QStringLiteral("Goes By"), name->first);
        members.setValue(QStringLiteral("Last Name"), name->second);
        members.setValue(IndivIdField, *chosen);
        members.post();
    });
}

void TOfficesAndNomComForm::AddAllOfficesClick()
{
    if (!committeeOpen())
        return;
    guarded([this] {
        Program().DM->tbNomComID->checkBrowseMode();
        // Adds the offices of the whole list to the current committee, after settling its row so
        // the id read is the stored one.
        qel::modules::AddAllOffices(connection_, Program().DM->tbNomComID->value(CommId).toInt(), OfficesList);
    });
}

void TOfficesAndNomComForm::ClearAllButtonClick()
{
    const QList<qel::db::Table*> committees{Program().DM->tbNomComID, Program().DM->tbNomComMem, Program().DM->tbNomComOff};
    // A group that may not delete is told so before the question.
    if (!guarded([&] {
            for (const qel::db::Table* table : committees)
                qel::db::RowSet(connection_, table->definition()).checkRemove();
        }))
        return;
    if (!qel::ui::prompts().askIrreversible(TOfficesAndNomComForm::Caption, QStringLiteral("Are you sure? This erases EVERYTHING!")))
        return;
    // All three or none: sole use of each is taken first and they are emptied together.
    guarded([&] { Program().DM->ClearTablesTogether(committees); });
    // The current page is entered again, so the emptied tables are reopened and relinked as that
    // page needs.
    guarded([this] { NomComPagesPageChange(NomComPages->currentIndex()); });
}

void TOfficesAndNomComForm::clearCommitteeRows(const QString& table)
{
    // Nothing happens without a current committee or if the user declines.
    if (!committeeOpen() || !qel::ui::prompts().askIrreversible(TOfficesAndNomComForm::Caption, QStringLiteral("Are you sure?")))
        return;
    guarded([&] {
        Program().DM->tbNomComID->checkBrowseMode();
        // Only the rows of the current committee in the named table are cleared.
        qel::modules::ClearCommitteeRows(connection_, table, Program().DM->tbNomComID->value(CommId).toInt());
    });
}

void TOfficesAndNomComForm::Clearcommitteemembers1Click()
{
    clearCommitteeRows(QStringLiteral("NomComMembers"));
}

void TOfficesAndNomComForm::Clearoffices1Click()
{
    clearCommitteeRows(QStringLiteral("NomComOffices"));
}

void TOfficesAndNomComForm::CommitteeInserted()
{
    // Nothing is done during an import or when the committees page is not shown.
    if (Program().ActiveModule == amImport || NomComPages->currentIndex() != pgCommittees)
        return;
    const int column = ComIDGrid->dataModel()->columnOf(QStringLiteral("Comm Title"));
    const int row = ComIDGrid->currentIndex().row();
    // The cursor moves to the title of the new row so that it can be typed next, and the grid gets
    // focus even when there is no current row.
    if (row >= 0)
        ComIDGrid->setCurrentIndex(ComIDGrid->model()->index(row, column));
    ComIDGrid->setFocus();
}

} // namespace qel::modules

/*
 * Hot list window over the shared hot list table. It has a category filter, an Add menu running
 * quick name entry, an in-place editable grid, an inspector whose widgets are bound to the current
 * record's fields, and a navigator. The constructor builds the widgets and opens the table through
 * FormCreate before the binder and grid attach to it. done saves the grid's column widths, then
 * closes through FormClose, which may keep the window open. TakeNameFromPerson reads a chosen
 * person on the window's own connection, lets the Map Phones dialog pick slots, then writes and
 * posts the entry.
 */
#include "members/hotlist/THotListForm.h"

#include "core/ProgramState.h"
#include "core/GridLayoutsFile.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/hotlist/TMapPhonesForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/profile/RecordValues.h"
#include "members/state/MembersState.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "platform/ui/ErrorBox.h"
#include "platform/db/Table.h"
#include "platform/db/TableStateGuard.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FocusOnInsert.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/PhoneBox.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::Table;
using qel::ui::named;

namespace {
// The grid keeps its column widths (in characters) between runs in this section of a file in the
// program folder.
const QString GridLayoutSection = QStringLiteral("HotList Grid");
// Character widths of the grid's three columns (category, name, phones), used for any column whose
// saved width is missing, not a number, zero or negative, or 1000 and over.
constexpr std::array<int, 3> DefaultWidths{35, 37, 53};

// Tooltip shown on the disabled Add button while QuickNameEntry is empty.
const QString NoQuickEntry = QStringLiteral("Quick name entry is not available here.");
} // namespace

// The filter lists these after "None" at index 0, so filter index i is Categories[i-1].
// CategoryEdit lists them from index 0 and stays editable for other text.
const QStringList THotListForm::Categories = {
    QStringLiteral("Church"),    QStringLiteral("Emergency"),     QStringLiteral("Business"),
    QStringLiteral("Schools"),   QStringLiteral("Services"),      QStringLiteral("Hospitals"),
    QStringLiteral("Funeral Homes"), QStringLiteral("Frequently Called"), QStringLiteral("Other Important #s")};

// Suggested types for every phone-type box; the boxes are editable, so a stored type outside this
// list still shows and can be typed.
const QStringList THotListForm::PhoneTypes = {QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Office"),
                                              QStringLiteral("Cell"), QStringLiteral("Pager"), QStringLiteral("Fax"),
                                              QStringLiteral("Main")};

THotListForm::THotListForm(Table& hotList, qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), hotList_(hotList), connection_(connection)
{
    setObjectName(QStringLiteral("HotListForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    resize(960, 600);

    // Default lookup: no result when the lookup form is absent or was cancelled; otherwise the ids
    // are read from the program state after the lookup closes.
    FindIndividual = []() -> std::optional<IndividualLookupResult> {
        if (!Members().IndividualNameLookupForm || Members().IndividualNameLookupForm->Execute() == QDialog::Rejected)
            return std::nullopt;
        return IndividualLookupResult{Program().LookupIndivID, Program().LookupFamilyID, Program().LookupRankOrder};
    };
    // Default quick entry builds a fresh modal entry form on this window's connection for every
    // use.
    QuickNameEntry = [this, &connection](bool newFamily) {
        TQuickNameEntryForm entry(connection, this);
        entry.Execute(newFamily);
    };

    CategoryFilterEdit = named(new QComboBox(this), "CategoryFilterEdit");
    CategoryFilterEdit->addItem(QStringLiteral("None"));
    CategoryFilterEdit->addItems(Categories);
    AddButton = named(new QToolButton(this), "AddButton");
    AddButton->setText(QStringLiteral("Add  "));
    // InstantPopup makes a click open the menu at once; the two menu actions are the only way to
    // add.
    AddButton->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(AddButton);
    QAction* addNew = addMenu->addAction(QStringLiteral("Add a name to a new family"));
    QAction* addExisting = addMenu->addAction(QStringLiteral("Add a name to an existing family"));
    AddButton->setMenu(addMenu);
    // Each action runs through runShowingErrors under the window caption, with true for a new
    // family and false for an existing one.
    connect(addNew, &QAction::triggered, this, [this] { qel::ui::runShowingErrors(Caption, [this] { AddItemClick(true); }); });
    connect(addExisting, &QAction::triggered, this, [this] { qel::ui::runShowingErrors(Caption, [this] { AddItemClick(false); }); });

    HotListGrid = named(new DatasetGrid(this), "HotListGrid");
    wwDBNavigator1 = named(new RecordNavigator(this), "wwDBNavigator1");
    // One hint per navigator button; all ten buttons get one.
    const std::array<std::pair<RecordNavigator::Button, const char*>, 10> hints{{
        {RecordNavigator::nbFirst, "Move to first record"},
        {RecordNavigator::nbPrior, "Move to prior record"},
        {RecordNavigator::nbNext, "Move to next record"},
        {RecordNavigator::nbLast, "Move to last record"},
        {RecordNavigator::nbInsert, "Insert new Hot List entry"},
        {RecordNavigator::nbDelete, "Delete current Hot List record"},
        {RecordNavigator::nbEdit, "Edit current record"},
        {RecordNavigator::nbPost, "Post changes of current record"},
        {RecordNavigator::nbCancel, "Cancel changes made to current record"},
        {RecordNavigator::nbRefresh, "Refresh Hot List"},
    }};
    for (const auto& [button, hint] : hints)
        wwDBNavigator1->setHint(button, QLatin1String(hint));

    // The inspector of the current entry: category and subcategory, name, the four phones.
    auto* inspector = new QGroupBox(QStringLiteral("Entry"), this);
    CategoryEdit = named(new QComboBox(inspector), "CategoryEdit");
    CategoryEdit->setEditable(true);
    CategoryEdit->addItems(Categories);
    SubcategoryEdit = named(new QLineEdit(inspector), "SubcategoryEdit");
    NameEdit = named(new QLineEdit(inspector), "NameEdit");
    NameFromPersonButton = named(new QToolButton(inspector), "NameFromPersonButton");
    NameFromPersonButton->setText(QStringLiteral("..."));
    NameFromPersonButton->setToolTip(QStringLiteral("Take the name and phones from a person"));
    // Out of the Tab order: Tab from the name goes on to the phone, where a space typed would
    // otherwise press this button and send the rest of the number into the lookup.
    NameFromPersonButton->setFocusPolicy(Qt::ClickFocus);
    connect(NameFromPersonButton, &QToolButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { NameFromPerson(); }); });
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(NameEdit, 1);
    nameRow->addWidget(NameFromPersonButton);
    auto* phones = new QGridLayout;
    // Each slot is a column: label in row 0, number in row 1, type in row 2. Object names
    // Phone1Edit to Phone4Edit follow the slot number, counting from 1.
    for (int slot = 0; slot < 4; ++slot) {
        auto* phone = new QLineEdit(inspector);
        phone->setObjectName(QStringLiteral("Phone%1Edit").arg(slot + 1));
        auto* type = new QComboBox(inspector);
        type->setObjectName(QStringLiteral("Phone%1TypeEdit").arg(slot + 1));
        type->setEditable(true);
        type->addItems(PhoneTypes);
        phones->addWidget(new QLabel(QStringLiteral("Phone %1").arg(slot + 1), inspector), 0, slot);
        phones->addWidget(phone, 1, slot);
        phones->addWidget(type, 2, slot);
        PhoneEdits.at(size_t(slot)) = phone;
        PhoneTypeEdits.at(size_t(slot)) = type;
    }
    auto* inspectorForm = new QFormLayout;
    inspectorForm->addRow(QStringLiteral("Category"), CategoryEdit);
    inspectorForm->addRow(QStringLiteral("Subcategory"), SubcategoryEdit);
    inspectorForm->addRow(QStringLiteral("Name"), nameRow);
    auto* inspectorLayout = new QHBoxLayout(inspector);
    inspectorLayout->addLayout(inspectorForm, 2);
    // The form side and the phones grid share the inspector's width 2 to 3.
    inspectorLayout->addLayout(phones, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Filter"), this));
    top->addWidget(CategoryFilterEdit);
    top->addStretch(1);
    top->addWidget(AddButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(HotListGrid, 1);
    layout->addWidget(inspector);
    layout->addWidget(wwDBNavigator1);

    // One Map Phones dialog is made per window and reused for every person taken. FormCreate then
    // opens the table before anything is bound to it.
    mapPhones_ = new TMapPhonesForm(this);
    FormCreate();

    // Binding waits until the table is open. Each phone slot binds its number to PhoneN and its
    // type box text to PhoneNType, N from 1 to 4.
    binder_ = new qel::ui::FieldBinder(hotList_, this);
    binder_->bind(CategoryEdit, QStringLiteral("Category"), qel::ui::ComboValue::Text);
    binder_->bind(SubcategoryEdit, QStringLiteral("Subcategory"));
    binder_->bind(NameEdit, QStringLiteral("Name"));
    for (int slot = 0; slot < 4; ++slot) {
        binder_->bind(PhoneEdits.at(size_t(slot)), QStringLiteral("Phone%1").arg(slot + 1));
        qel::widgets::KeepPhoneWhole(PhoneEdits.at(size_t(slot)));
        binder_->bind(PhoneTypeEdits.at(size_t(slot)), QStringLiteral("Phone%1Type").arg(slot + 1),
                      qel::ui::ComboValue::Text);
    }
    binder_->refresh();
    // A new entry is typed from its category at once.
    qel::ui::focusOnInsert(hotList_, CategoryEdit);

    // The grid shows three columns of the same table, with captions set in the same order.
    HotListGrid->setDataset(hotList_, {QStringLiteral("Cats"), QStringLiteral("Name"), QStringLiteral("AllPhones")});
    HotListGrid->setColumns({QStringLiteral("Cats"), QStringLiteral("Name"), QStringLiteral("AllPhones")},
                            {QStringLiteral("Category / Subcategory"), QStringLiteral("Name"),
                             QStringLiteral("Phone Numbers")});
    HotListGrid->dataModel()->setEditable(true);
    // Any key press starts an in-place edit. A failed edit raises editFailed, which is shown as a
    // refusal below.
    HotListGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    // With no layouts file, the list is empty. value() past the list's end gives an empty string,
    // whose toInt is 0, so the column takes its default. For example, saved "40","x" gives widths
    // 40, 37 and 53.
    const QStringList saved = GridLayoutsFile() ? GridLayoutsFile()->read(GridLayoutSection) : QStringList();
    for (int column = 0; column < int(DefaultWidths.size()); ++column) {
        const int width = saved.value(column).toInt();
        HotListGrid->setColumnWidthChars(column, width > 0 && width < 1000 ? width : DefaultWidths.at(size_t(column)));
    }
    connect(HotListGrid->dataModel(), &qel::ui::DataTableModel::editFailed, this,
            [](const QString& message) { qel::ui::prompts().refusal(Caption, message); });
    wwDBNavigator1->setTable(&hotList_);
    connect(CategoryFilterEdit, &QComboBox::currentIndexChanged, this,
            [this](int index) { qel::ui::runShowingErrors(Caption, [this, index] { CategoryFilterEditChange(index); }); });
    // Add is enabled from the default QuickNameEntry. Code that replaces or clears it afterwards
    // has to call RefreshAdd again.
    RefreshAdd();
}

THotListForm::~THotListForm() = default;

void THotListForm::RefreshAdd()
{
    AddButton->setEnabled(bool(QuickNameEntry));
    AddButton->setToolTip(QuickNameEntry ? QString() : NoQuickEntry);
}

void THotListForm::FormCreate()
{
    // The index is set before opening, so rows come in category order from the first read.
    hotList_.setIndexName(QStringLiteral("Category Order"));
    hotList_.open();
}

bool THotListForm::FormClose()
{
    // A table already closed has nothing to settle, and the window may close.
    if (!hotList_.isOpen())
        return true;
    // SettleTypedRows deals with an entry still being typed; when it returns false, the table
    // stays open and FormClose reports false.
    if (!qel::ui::SettleTypedRows(*this, {&hotList_}, Caption, QStringLiteral("Save this hot list entry?")))
        return false;
    // The filter is dropped before closing, so the shared table is not left filtered by this
    // window's category.
    hotList_.setFiltered(false);
    hotList_.close();
    return true;
}

void THotListForm::done(int result)
{
    // The widths are a convenience: a file that cannot be written keeps the widths saved before.
    if (const auto file = GridLayoutsFile()) {
        QStringList widths;
        for (int column = 0; column < int(DefaultWidths.size()); ++column)
            widths << QString::number(HotListGrid->columnWidthChars(column));
        file->write(GridLayoutSection, widths);
    }
    // The entry being typed, kept but refused by the data store, keeps the window open.
    if (!FormClose())
        return;
    QDialog::done(result);
}

void THotListForm::CategoryFilterEditChange(int index)
{
    // The filter is always cleared first; index 0 ("None") or -1 leaves every entry shown.
    hotList_.setFiltered(false);
    if (index <= 0)
        return;
    // The filter compares Category with the item text; index 2, for example, filters on
    // "Emergency".
    hotList_.setFilter(qel::db::Filter::where(QStringLiteral("Category"), qel::db::Op::Equal,
                                              CategoryFilterEdit->itemText(index)));
    hotList_.setFiltered(true);
}

void THotListForm::NameFromPerson()
{
    if (!FindIndividual)
        return;
    if (const auto chosen = FindIndividual())
        TakeNameFromPerson(*chosen);
}

bool THotListForm::TakeNameFromPerson(const IndividualLookupResult& chosen)
{
    // Read on the hot list's own cursors: the shared family and people tables stay where the
    // records window left them.
    const auto family = LoadRecord(connection_, QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num Order"),
                                   chosen.FamilyID);
    const auto person = LoadRecord(connection_, QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num Order"),
                                   chosen.IndivID);
    if (!family || !person) {
        // The three ids are listed on lines separated by carriage returns, and nothing is written
        // to the entry.
        qel::ui::prompts().information(Caption, QStringLiteral("Locate failed.\rFamID  = %1\rNameID = %2\rRank   = %3")
                                                    .arg(chosen.FamilyID)
                                                    .arg(chosen.IndivID)
                                                    .arg(chosen.RankOrder));
        return false;
    }
    // edit() is called only when not already editing, so an entry being inserted stays an insert
    // with its typed fields.
    if (!hotList_.isEditing())
        hotList_.edit();
    // The name is "Last Name, Goes By", for example "Doe, Jan". It is written before the dialog,
    // so it stays however the dialog is closed.
    const QString name = person->text(QStringLiteral("Last Name")) + QStringLiteral(", ")
                         + person->text(QStringLiteral("Goes By"));
    hotList_.setValue(QStringLiteral("Name"), name);
    // The order must match PersonPhone. The home phone comes from the family row; the other five
    // come from the person row.
    const PersonPhones phones{family->text(QStringLiteral("Home Phone")), person->text(QStringLiteral("Work Phone")),
                              person->text(QStringLiteral("Cell")),       person->text(QStringLiteral("Pager")),
                              person->text(QStringLiteral("Fax")),        person->text(QStringLiteral("Other Phone"))};
    const PhoneSlots chosenSlots = mapPhones_->Execute(name, phones);
    // The dialog returns its boxes however it was closed, so closing without changes still applies
    // the proposal.
    const auto slotValues = MappedSlots(phones, chosenSlots);
    for (int slot = 0; slot < 4; ++slot) {
        // A slot that no phone was chosen for keeps its current number and type.
        if (const auto& value = slotValues.at(size_t(slot))) {
            hotList_.setValue(QStringLiteral("Phone%1").arg(slot + 1), value->number);
            hotList_.setValue(QStringLiteral("Phone%1Type").arg(slot + 1), value->type);
        }
    }
    // The name and phones are posted at once, ending the edit or insert.
    hotList_.post();
    return true;
}

void THotListForm::AddItemClick(bool newFamily)
{
    if (!QuickNameEntry)
        return;
    {
        // Quick entry moves the shared family and people tables; the records window gets them
        // back as they were.
        qel::db::TableStateGuard keepFamilies(*Program().DM->tbFamilyInfo);
        qel::db::TableStateGuard keepPeople(*Program().DM->tbIndivInfo);
        QuickNameEntry(newFamily);
    }
    HotListGrid->setFocus();
}

void OpenHotList(QWidget* parent)
{
    // The window lives on the stack for the modal showing; done closes the table before it is
    // destroyed.
    THotListForm window(*Program().DM->tbHotList, Program().DM->QELDatabase(), parent);
    qel::ui::showModal(window);
}

} // namespace qel::members

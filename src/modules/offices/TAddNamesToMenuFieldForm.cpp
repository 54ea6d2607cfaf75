/*
 * A dialog that assigns people to the items of one of five pick lists: offices, talents,
 * activities and two user fields. The radio buttons choose the list and fill the combo; choosing
 * an item loads its current holders into CurrentNamesList and into holders_, which stay aligned
 * row by row. Adding takes the person under the searching list's cursor and appends an item row; a
 * right click removes the selected holder's row. FormShow saves the people table's state before
 * setting it to name order, and FormClose restores that state.
 */
#include "modules/offices/TAddNamesToMenuFieldForm.h"

#include "modules/offices/ItemRows.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/family/TShowFamilyForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "widgets/AddNameButton.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/TableStateGuard.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RightButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

using qel::core::schema::IndivIdField;

// One pick list: its table, its key column, its item column and the list of strings that fills the
// item combo.
struct MenuTable {
    const char* table;
    const char* key;
    const char* item;
    QStringList* items;
};

// The table is indexed by Menu, so its rows must stay in the order of the Menu values and of the
// captions and names arrays in buildWindow.
const MenuTable& menuTable(TAddNamesToMenuFieldForm::Menu menu)
{
    static const MenuTable tables[TAddNamesToMenuFieldForm::MenuCount] = {
        {"Offices", "Offices ID Num", "Office", &OfficesList},
        {"Talents", "Talents ID Num", "Talent", &TalentsList},
        {"Activities", "Activities ID Num", "Activity", &ActivitiesList},
        {"User1", "User1 ID Num", "User 1 Item", &User1List},
        {"User2", "User2 ID Num", "User 2 Item", &User2List},
    };
    return tables[menu];
}

// "Last, Goes By" from any dataset row; it is used both for query rows and for the people table's
// current row.
QString listedName(const qel::db::Dataset& row)
{
    return row.value(QStringLiteral("Last Name")).toString() + QStringLiteral(", ") + row.value(QStringLiteral("Goes By")).toString();
}

} // namespace

TAddNamesToMenuFieldForm::TAddNamesToMenuFieldForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("AddNamesToMenuFieldForm"));
    setWindowTitle(TAddNamesToMenuFieldForm::Caption);
    // Quick name entry and the family view are held in members set before buildWindow, so the
    // buttons it connects can call them.
    QuickNameEntry = [this](bool newFamily) {
        TQuickNameEntryForm entry(connection_, this);
        entry.Execute(newFamily);
    };
    ShowFamily = [this](qint32 familyId, qint32 indivId) { TShowFamilyForm::Execute(connection_, familyId, indivId, this); };
    buildWindow();
}

TAddNamesToMenuFieldForm::~TAddNamesToMenuFieldForm() = default;

void TAddNamesToMenuFieldForm::buildWindow()
{
    auto* menus = new QGroupBox(QStringLiteral(" Select menu "), this);
    auto* menuLayout = new QVBoxLayout(menus);
    // The two user lists take their captions from the global preferences; the other three are
    // fixed.
    const QString captions[MenuCount] = {QStringLiteral("Offices"), QStringLiteral("Talents"), QStringLiteral("Activities"),
                                         Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1),
                                         Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser2)};
    const char* names[MenuCount] = {"rbOffices", "rbTalents", "rbActivities", "rbUser1", "rbUser2"};
    for (int menu = 0; menu < MenuCount; ++menu) {
        MenuButtons[menu] = named(new QRadioButton(captions[menu], menus), names[menu]);
        menuLayout->addWidget(MenuButtons[menu]);
        connect(MenuButtons[menu], &QRadioButton::clicked, this, [this, menu] { ChooseMenu(Menu(menu)); });
    }
    // Offices is the list checked when the dialog opens, matching ChooseMenu(mnOffices) in
    // FormShow.
    MenuButtons[mnOffices]->setChecked(true);
    MenuItemCombo = named(new QComboBox(this), "MenuItemCombo");
    MenuItemCombo->setMinimumContentsLength(25);
    CurrentNamesList = named(new QListWidget(this), "CurrentNamesList");
    Names = named(new SearchingList(QStringLiteral("Enter Individual for Search..."), this), "Names");
    NamesList = Names->NamesList();
    NamesList->setObjectName(QStringLiteral("NamesList"));
    AddNameButton = namedButton(this, QStringLiteral("AddNameButton"), QStringLiteral("Add name to list"));
    AddNameButton->setDefault(true);
    Names->SetFollowers({AddNameButton});
    AddButton = MakeAddNameButton(this, "AddButton", [this](bool newFamily) { AddName(newFamily); });
    // The add-person button is disabled when TQuickNameEntryForm::AddRefusal refuses adding.
    AddButton->setEnabled(!TQuickNameEntryForm::AddRefusal(connection_, false));
    FinishedButton = namedButton(this, QStringLiteral("FinishedButton"), QStringLiteral("&Finished"));
    QPushButton* help = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));

    auto* left = new QVBoxLayout;
    left->addWidget(menus);
    left->addWidget(new QLabel(QStringLiteral("Select menu item:"), this));
    left->addWidget(MenuItemCombo);
    left->addWidget(new QLabel(QStringLiteral("Current Names List"), this));
    left->addWidget(CurrentNamesList, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Names, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddNameButton);
    buttons->addWidget(AddButton);
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(FinishedButton);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    resize(900, 560);

    // QComboBox::activated fires only on a user's choice, so clearing or resetting the index in
    // ChooseMenu does not reload the holders.
    connect(MenuItemCombo, &QComboBox::activated, this, [this] { MenuItemComboChange(); });
    connect(AddNameButton, &QPushButton::clicked, this, [this] { AddNameButtonClick(); });
    // Choosing a row in the names grid adds that person, the same as pressing the add button.
    connect(NamesList, &DatasetGrid::chosen, this, [this] { AddNameButtonClick(); });
    connect(NamesList, &DatasetGrid::rightButtonReleased, this, [this] { NamesListMouseUp(); });
    CurrentNamesList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the current names is the only way to remove a holder.
    connect(CurrentNamesList, &QListWidget::customContextMenuRequested, this, [this] { RemoveSelectedHolder(); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(1); });
    connect(FinishedButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAddNamesToMenuFieldForm::FormShow()
{
    guarded([this] {
        // The people table's state is saved here, before setDataset and peopleByName change it;
        // FormClose restores it.
        people_ = std::make_unique<qel::db::TableStateGuard>(*Program().DM->tbIndivInfo);
        Names->setDataset(*Program().DM->tbIndivInfo, {QStringLiteral("Last Name"), QStringLiteral("Goes By"),
                                           QStringLiteral("Middle Name"), QStringLiteral("Title"), QStringLiteral("Suffix")});
        NamesList->setColumns({QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Middle Name"),
                               QStringLiteral("Title"), QStringLiteral("Suffix")},
                              {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Middle"),
                               QStringLiteral("Title"), QStringLiteral("Suffix")});
        for (const auto& [column, chars] : {std::pair{0, 18}, {1, 18}, {2, 17}, {3, 10}, {4, 6}})
            NamesList->setColumnWidthChars(column, chars);
        peopleByName();
    });
    ChooseMenu(mnOffices);
    Names->FocusSearch();
}

// Restores the people table only if FormShow saved it; the guard is released either way and
// closing always goes ahead.
bool TAddNamesToMenuFieldForm::FormClose()
{
    if (people_)
        guarded([this] { people_->restore(); });
    people_.reset();
    return true;
}

void TAddNamesToMenuFieldForm::peopleByName()
{
    qel::db::Table& people = *Program().DM->tbIndivInfo;
    // Dropping the master link lets every person be listed, in last-name and Goes By order,
    // starting at the first.
    people.removeMasterLink();
    people.setIndexName(QStringLiteral("Last Name and Goes By Order"));
    if (!people.isOpen())
        people.open();
    people.first();
}

void TAddNamesToMenuFieldForm::ChooseMenu(Menu menu)
{
    menu_ = menu;
    MenuButtons[menu]->setChecked(true);
    MenuItemCombo->clear();
    MenuItemCombo->addItems(*menuTable(menu).items);
    // Index -1 leaves no item chosen, so adding is refused until the user picks one.
    MenuItemCombo->setCurrentIndex(-1);
}

void TAddNamesToMenuFieldForm::MenuItemComboChange()
{
    const MenuTable& list = menuTable(menu_);
    const QString item = MenuItemCombo->currentText();
    CurrentNamesList->clear();
    // holders_ and the list are cleared together, so each list row keeps the same index as its
    // holder.
    holders_.clear();
    guarded([&] {
        qel::db::Select select(connection_, QString::fromLatin1(list.table), QStringLiteral("l"));
        select.join(QStringLiteral("Individuals"), QStringLiteral("i"), IndivIdField, QStringLiteral("l.Indiv ID Num"))
            .column(QStringLiteral("i.Goes By"))
            .column(QStringLiteral("i.Last Name"))
            .column(QStringLiteral("i.Indiv ID Num"))
            .column(QStringLiteral("l.") + QString::fromLatin1(list.key))
            .where(Filter::where(QStringLiteral("l.") + QString::fromLatin1(list.item), Op::Equal, item));
        qel::db::Query rows(connection_);
        rows.setSelect(select);
        // Only offices order holders of one last name by their Goes By.
        rows.setSortOrder(menu_ == mnOffices ? QStringList{QStringLiteral("Last Name"), QStringLiteral("Goes By")}
                                             : QStringList{QStringLiteral("Last Name")});
        rows.open();
        // Each row adds its holder and its list line in the same step, keeping both in the same
        // order.
        for (int row = 0; row < rows.recordCount(); ++row) {
            rows.moveTo(row);
            holders_.push_back({QString::fromLatin1(list.table), QString::fromLatin1(list.key),
                                rows.value(QString::fromLatin1(list.key)).toInt(), rows.value(IndivIdField).toInt()});
            CurrentNamesList->addItem(listedName(rows));
        }
    });
    Names->FocusSearch();
}

void TAddNamesToMenuFieldForm::AddNameButtonClick()
{
    // An index of -1 counts as no item even if the combo still shows text.
    const QString item = MenuItemCombo->currentIndex() < 0 ? QString() : MenuItemCombo->currentText();
    if (item.isEmpty()) {
        qel::ui::prompts().information(TAddNamesToMenuFieldForm::Caption, QStringLiteral("You have not selected a menu item yet!"));
        return;
    }
    qel::db::Table& people = *Program().DM->tbIndivInfo;
    // Nothing is added when there is no current person or the search matches nobody.
    if (!people.hasRecord() || Names->MatchesNobody())
        return;
    const MenuTable& list = menuTable(menu_);
    guarded([&] {
        const qint32 indivId = people.value(IndivIdField).toInt();
        const qint32 key = qel::modules::AppendItemRow(connection_, QString::fromLatin1(list.table),
                                                       QString::fromLatin1(list.item), indivId, item);
        // The key that AppendItemRow returns is kept, so the new row can be removed again without
        // reloading.
        holders_.push_back({QString::fromLatin1(list.table), QString::fromLatin1(list.key), key, indivId});
        CurrentNamesList->addItem(listedName(people));
        people.next();
    });
    // On the next person: a second Enter gives the item to that person.
    Names->ChooseCursorRow();
    Names->FocusSearch();
}

void TAddNamesToMenuFieldForm::RemoveSelectedHolder()
{
    const int line = CurrentNamesList->currentRow();
    // The index must fall inside holders_ and the clicked line must be selected; otherwise the
    // user is told how to delete a name.
    if (line < 0 || line >= int(holders_.size()) || !CurrentNamesList->currentItem()->isSelected()) {
        qel::ui::prompts().information(TAddNamesToMenuFieldForm::Caption, QStringLiteral("You must click on a name first and then\r"
                                                                   "right click on the name to delete it."));
        return;
    }
    if (!qel::ui::prompts().askIrreversible(TAddNamesToMenuFieldForm::Caption, QStringLiteral("Delete this name from the list\r"
                                                                        "of names for this menu item?")))
        return;
    // The holder is copied before removal, because the erase below invalidates holders_[line].
    const Holder holder = holders_[size_t(line)];
    guarded([&] {
        // A row that has meanwhile gone, or belongs to someone else, is left alone.
        if (!qel::modules::RemoveItemRow(connection_, holder.table, holder.keyField, holder.key, holder.indivId))
            return;
        // The holder and its list line are removed together, keeping the two aligned.
        holders_.erase(holders_.begin() + line);
        delete CurrentNamesList->takeItem(line);
    });
    Names->FocusSearch();
}

// A right click in the names grid opens the current person's family, then puts the cursor back on
// that person and returns focus to the search.
void TAddNamesToMenuFieldForm::NamesListMouseUp()
{
    qel::db::Table& people = *Program().DM->tbIndivInfo;
    if (!people.hasRecord())
        return;
    const qint32 familyId = people.value(QStringLiteral("Family ID Num")).toInt();
    const qint32 indivId = people.value(IndivIdField).toInt();
    guarded([&] { ShowFamily(familyId, indivId); });
    Names->ChooseCursorRow();
    Names->FocusSearch();
}

void TAddNamesToMenuFieldForm::AddName(bool newFamily)
{
    guarded([&] {
        QuickNameEntry(newFamily);
        // After a quick name entry, the people table goes back to name order so the new person can
        // be found.
        peopleByName();
    });
    Names->FocusSearch();
}

} // namespace qel::modules

/*
 * Runs the List Quick List Categories window. It shows the categories read from the rows and the
 * names in the selected category, both over the shared quick-list table. Selecting a category
 * filters the table to it and counts its rows. Delete, erase, rename and replicate then act on the
 * rows that filter shows. RefreshCatsList reads the categories again afterwards and selects the
 * first one, and its row-changed signal filters the table again. The table is opened in category
 * order on show and given back on close.
 */
#include "members/quicklist/TListQLCatsForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/quicklist/QuickListRows.h"
#include "members/quicklist/QuickListWindow.h"
#include "members/quicklist/TRenameQLForm.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

// Names a rename or replication found in the category already: each is listed there once.
void tellAlreadyListed(const QString& category, const QStringList& names)
{
    // Nothing is shown when every name was moved or copied.
    if (!names.isEmpty())
        prompts().information(TListQLCatsForm::Caption, quicklist::AlreadyInCategoryLines(category, names));
}

} // namespace

TListQLCatsForm::TListQLCatsForm(QWidget* parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("ListQLCatsForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    QLCatsList = named(new QListWidget(this), "QLCatsList");
    NamesList = named(new QListView(this), "NamesList");
    NamesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* model = new qel::ui::DataTableModel(*Program().DM->tbQL, {QStringLiteral("QLName")}, NamesList);
    NamesList->setModel(model);
    // Moving through the list moves the shared table; the position check skips a move to the row
    // the table is already on.
    connect(NamesList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex& current) {
        if (current.isValid() && Program().DM->tbQL->isOpen() && Program().DM->tbQL->position() != current.row())
            Program().DM->tbQL->moveTo(current.row());
    });
    // The table's own row changes move the list's current index, so the two stay in step both
    // ways.
    connect(model, &qel::ui::DataTableModel::currentRowChanged, this, [this, model](int row) {
        if (row >= 0)
            NamesList->setCurrentIndex(model->index(row, 0));
    });
    NumInCat = named(new QLabel(this), "NumInCat");
    DeleteNameButton = namedButton(this, QStringLiteral("DeleteNameButton"), QStringLiteral("Delete selected name"));
    OtherFunctionsButton = named(new QToolButton(this), "OtherFunctionsButton");
    OtherFunctionsButton->setText(QStringLiteral("Other functions   "));
    OtherFunctionsButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(OtherFunctionsButton);
    EraseCategory = menu->addAction(QStringLiteral("&Erase entire category"));
    RenameCategory = menu->addAction(QStringLiteral("&Rename category"));
    ReplicateCategory = menu->addAction(QStringLiteral("Re&plicate category"));
    OtherFunctionsButton->setMenu(menu);

    auto* categories = new QGroupBox(QStringLiteral(" Quick List Categories "), this);
    (new QVBoxLayout(categories))->addWidget(QLCatsList);
    auto* names = new QGroupBox(QStringLiteral(" Names in Selected Category "), this);
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->addWidget(NamesList, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Names in Category:"), this));
    count->addWidget(NumInCat, 1);
    namesLayout->addLayout(count);
    namesLayout->addWidget(DeleteNameButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(categories, 0, 0);
    grid->addWidget(names, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OtherFunctionsButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    grid->addLayout(buttons, 1, 0, 1, 2);
    resize(620, 460);

    // Each change of the current category filters the table and counts it again.
    connect(QLCatsList, &QListWidget::currentRowChanged, this, &TListQLCatsForm::QLCatsListClick);
    connect(DeleteNameButton, &QPushButton::clicked, this, &TListQLCatsForm::DeleteNameButtonClick);
    connect(EraseCategory, &QAction::triggered, this, &TListQLCatsForm::EraseCategoryClick);
    connect(RenameCategory, &QAction::triggered, this, &TListQLCatsForm::RenameCategoryClick);
    connect(ReplicateCategory, &QAction::triggered, this, &TListQLCatsForm::ReplicateCategoryClick);
}

TListQLCatsForm::~TListQLCatsForm() = default;

void TListQLCatsForm::FormShow()
{
    // The table is opened over every row before RefreshCatsList selects and filters a category.
    OpenSharedQuickList(QStringLiteral("QLCat Order"));
    RefreshCatsList();
}

QString TListQLCatsForm::CurrentCategory() const
{
    const QListWidgetItem* item = QLCatsList->currentItem();
    // An empty QString when no category is selected.
    return item ? item->text() : QString();
}

void TListQLCatsForm::QLCatsListClick(int row)
{
    if (row < 0 || row >= QLCatsList->count())
        return;
    // The count is cleared first, so a failed filter leaves no old number showing.
    NumInCat->clear();
    guarded([this, row] {
        // A bound value, so any character of the category name filters as typed.
        Program().DM->tbQL->setFilter(Filter::where(QStringLiteral("QLCat"), Op::Equal, QLCatsList->item(row)->text()));
        Program().DM->tbQL->setFiltered(true);
        CountCatNames();
    });
}

void TListQLCatsForm::CountCatNames()
{
    // An empty category counts none.
    NumInCat->setText(QString::number(Program().DM->tbQL->recordCount()));
    // The first row is made current only on an open table.
    if (Program().DM->tbQL->isOpen())
        Program().DM->tbQL->first();
}

void TListQLCatsForm::DeleteNameButtonClick()
{
    Table& quickList = *Program().DM->tbQL;
    // A position of 0 means there is no current row to delete.
    if (!quickList.isOpen() || !quickList.position())
        return;
    const QString question = QStringLiteral("Delete %1 from the category %2?")
                                 .arg(quickList.value(QStringLiteral("QLName")).toString(), CurrentCategory());
    if (!prompts().askIrreversible(Caption, question))
        return;
    guarded([&] {
        quickList.deleteRecord();
        // Deleting the last name empties the filtered table, so the category is gone from the rows
        // and the list is read again.
        if (quickList.isEmpty())
            RefreshCatsList(); // the category is gone with its last name
        else
            CountCatNames();
    });
}

void TListQLCatsForm::EraseCategoryClick()
{
    if (QLCatsList->currentRow() < 0)
        return;
    if (!prompts().askIrreversible(Caption, QStringLiteral("Are you sure?")))
        return;
    guarded([] {
        const qel::ui::HourglassCursor busy;
        // The visible rows are the selected category's rows, so erasing deletes all of them in one
        // transaction and the category disappears.
        quicklist::DeleteRows(*Program().DM->tbQL, quicklist::VisibleRows(*Program().DM->tbQL));
    });
    // A guarded call of its own, so the list is read again even when the delete failed.
    guarded([this] { RefreshCatsList(); });
}

void TListQLCatsForm::RenameCategoryClick()
{
    if (QLCatsList->currentRow() < 0)
        return;
    const auto name = TRenameQLForm::AskName(this);
    if (!name)
        return;
    QStringList already;
    // Only the selected category's rows are renamed; a person already in the new category loses
    // this row instead.
    guarded([&] { already = quicklist::RenameRows(*Program().DM->tbQL, quicklist::VisibleRows(*Program().DM->tbQL), *name); });
    guarded([this] { RefreshCatsList(); });
    // The already-listed names are shown after the list has been read again.
    tellAlreadyListed(*name, already);
}

void TListQLCatsForm::ReplicateCategoryClick()
{
    if (QLCatsList->currentRow() < 0)
        return;
    const auto name = TRenameQLForm::AskName(this);
    if (!name)
        return;
    QStringList already;
    guarded([&] {
        const qel::ui::HourglassCursor busy;
        // Each visible row is copied into the new category; the source rows stay as they were.
        already = quicklist::ReplicateRows(*Program().DM->tbQL, quicklist::VisibleRows(*Program().DM->tbQL), *name);
    });
    guarded([this] { RefreshCatsList(); });
    tellAlreadyListed(*name, already);
}

void TListQLCatsForm::RefreshCatsList()
{
    const QStringList categories = quicklist::Categories(Program().DM->QELDatabase());
    {
        // The refill is blocked, so clearing and adding items fires nothing; setCurrentRow(0)
        // below, outside the blocker, fires currentRowChanged and filters the table to the first
        // category.
        const QSignalBlocker quiet(QLCatsList);
        QLCatsList->clear();
        QLCatsList->addItems(categories);
    }
    if (categories.isEmpty()) {
        // No category: the table is empty.
        Program().DM->tbQL->setFiltered(false);
        CountCatNames();
        return;
    }
    QLCatsList->setCurrentRow(0);
}

bool TListQLCatsForm::FormClose()
{
    // Any pending edit is settled by the release.
    ReleaseSharedQuickList();
    return true;
}

} // namespace qel::members

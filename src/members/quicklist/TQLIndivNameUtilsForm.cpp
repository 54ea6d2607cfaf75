/*
 * Runs a dialog that lists every distinct stored name in the quick list and, for the current name,
 * the categories that hold it. FormShow opens the shared quick-list table in QLName order, and
 * FormClose releases it. chooseName filters the shared table to one name; both remove actions
 * delete from the table's visible rows, so they act on the name the latest chooseName filtered to.
 * Each database step runs inside guarded under an hourglass cursor, and each deletion is confirmed
 * with askIrreversible first.
 */
#include "members/quicklist/TQLIndivNameUtilsForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "members/quicklist/QuickListRows.h"
#include "members/quicklist/QuickListWindow.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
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

// The confirmation shared by both remove actions.
const QString Permanent = QStringLiteral("Are you sure? This is permanent!");

} // namespace

TQLIndivNameUtilsForm::TQLIndivNameUtilsForm(QWidget* parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("QLIndivNameUtilsForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    NamesList = named(new QListWidget(this), "NamesList");
    QLCatsList = named(new QListWidget(this), "QLCatsList");
    // With MultiSelection a click toggles an item, so several categories can be picked for
    // RemoveFromSelectedClick without modifier keys.
    QLCatsList->setSelectionMode(QAbstractItemView::MultiSelection);
    RemoveFromSelectedButton = namedButton(this, QStringLiteral("RemoveFromSelectedButton"),
                                           QStringLiteral("Remove name from selected categories"));
    RemoveFromAllButton = namedButton(this, QStringLiteral("RemoveFromAllButton"),
                                      QStringLiteral("Remove selected name from all categories"));
    CleanButton = namedButton(this, QStringLiteral("CleanButton"), QStringLiteral("Clean Quick List"));

    auto* names = new QGroupBox(QStringLiteral(" Names in Quick List File "), this);
    (new QVBoxLayout(names))->addWidget(NamesList);
    auto* categories = new QGroupBox(QStringLiteral(" Quick Lists for Highlighted Name "), this);
    auto* categoriesLayout = new QVBoxLayout(categories);
    categoriesLayout->addWidget(QLCatsList, 1);
    categoriesLayout->addWidget(RemoveFromSelectedButton);
    categoriesLayout->addWidget(RemoveFromAllButton);

    auto* grid = new QGridLayout(this);
    grid->addWidget(names, 0, 0);
    grid->addWidget(categories, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CleanButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        qel::ui::plainAcceptingRow(qel::ui::HelpCloseOrder::CloseFirst));
    HelpButton = closing.help;
    CloseButton = closing.close;
    grid->addLayout(buttons, 1, 0, 1, 2);
    resize(640, 460);

    // Changing the current name refills the categories; RefreshNamesList silences this while
    // refilling and then fires it once through setCurrentRow(0).
    connect(NamesList, &QListWidget::currentRowChanged, this, &TQLIndivNameUtilsForm::NamesListClick);
    connect(RemoveFromSelectedButton, &QPushButton::clicked, this, &TQLIndivNameUtilsForm::RemoveFromSelectedClick);
    connect(RemoveFromAllButton, &QPushButton::clicked, this, &TQLIndivNameUtilsForm::RemoveFromAllClick);
    connect(CleanButton, &QPushButton::clicked, this, &TQLIndivNameUtilsForm::CleanQuickListClick);
}

TQLIndivNameUtilsForm::~TQLIndivNameUtilsForm() = default;

void TQLIndivNameUtilsForm::FormShow()
{
    OpenSharedQuickList(QStringLiteral("QLName Order"));
    RefreshNamesList();
}

QString TQLIndivNameUtilsForm::CurrentName() const
{
    const QListWidgetItem* item = NamesList->currentItem();
    return item ? item->text() : QString();
}

void TQLIndivNameUtilsForm::RefreshNamesList()
{
    {
        // Blocking keeps clear and addItems from emitting currentRowChanged for -1 or passing
        // rows, which would refilter the table several times. With no names left, QLCatsList stays
        // empty and the table keeps its last filter.
        const QSignalBlocker quiet(NamesList);
        NamesList->clear();
        QLCatsList->clear();
        NamesList->addItems(quicklist::Names(Program().DM->QELDatabase()));
    }
    if (NamesList->count() > 0)
        NamesList->setCurrentRow(0);
}

void TQLIndivNameUtilsForm::chooseName(const QString& name)
{
    Table& quickList = *Program().DM->tbQL;
    // Matching on the stored name alone merges different people who share it.
    quickList.setFilter(Filter::where(QStringLiteral("QLName"), Op::Equal, name));
    quickList.setFiltered(true);
    QLCatsList->clear();
    const int field = quickList.requireField(QStringLiteral("QLCat"));
    for (int row = 0; row < quickList.recordCount(); ++row)
        QLCatsList->addItem(quickList.valueAt(row, field).toString());
    // Sorted here because the table is in QLName order, not category order.
    QLCatsList->sortItems();
}

void TQLIndivNameUtilsForm::NamesListClick(int row)
{
    // Rejects the -1 row sent when the list is emptied.
    if (row >= 0 && row < NamesList->count())
        guarded([this, row] { chooseName(NamesList->item(row)->text()); });
}

void TQLIndivNameUtilsForm::RemoveFromSelectedClick()
{
    const QList<QListWidgetItem*> selected = QLCatsList->selectedItems();
    if (NamesList->currentRow() < 0 || selected.isEmpty())
        return;
    if (!prompts().askIrreversible(Caption, Permanent))
        return;
    QStringList categories;
    for (const QListWidgetItem* item : selected)
        categories << item->text();
    const QString name = CurrentName();
    guarded([&] {
        const qel::ui::HourglassCursor busy;
        Table& quickList = *Program().DM->tbQL;
        const int field = quickList.requireField(QStringLiteral("QLCat"));
        // Row i of the visible ids is taken to be row i that valueAt reads, so each row's category
        // decides whether its id is collected. A name in A, B and C with A and C selected gives
        // two ids to delete.
        const QList<qint64> all = quicklist::VisibleRows(quickList);
        QList<qint64> rows;
        for (int row = 0; row < all.size(); ++row)
            if (categories.contains(quickList.valueAt(row, field).toString()))
                rows << all[row];
        quicklist::DeleteRows(quickList, rows);
        // An empty table under the name filter means the name has no rows left, so the names list
        // is rebuilt; otherwise the same name is chosen again to refresh its categories.
        if (quickList.isEmpty())
            RefreshNamesList(); // the name is gone from every category
        else
            chooseName(name);
    });
}

void TQLIndivNameUtilsForm::RemoveFromAllClick()
{
    if (NamesList->currentRow() < 0)
        return;
    if (!prompts().askIrreversible(Caption, Permanent))
        return;
    guarded([this] {
        const qel::ui::HourglassCursor busy;
        // Deletes every row the filter shows, which are all rows of the current name.
        quicklist::DeleteRows(*Program().DM->tbQL, quicklist::VisibleRows(*Program().DM->tbQL));
        RefreshNamesList();
    });
}

void TQLIndivNameUtilsForm::CleanQuickListClick()
{
    QList<qint64> stale;
    guarded([&] {
        const qel::ui::HourglassCursor busy;
        // The stale rows are found before asking, so the count in the question is the number the
        // later deletion removes.
        stale = quicklist::StaleRows(Program().DM->QELDatabase());
    });
    if (stale.isEmpty()) {
        prompts().information(Caption, QStringLiteral("The Quick List is clean: every name belongs to a person "
                                                      "with that last name."));
        return;
    }
    const QString question = QStringLiteral("%1 Quick List row(s) belong to people who were deleted or whose last "
                                            "name has changed.\r\rRemove them?")
                                 .arg(stale.size());
    if (!prompts().askIrreversible(Caption, question))
        return;
    guarded([&] {
        const qel::ui::HourglassCursor busy;
        quicklist::DeleteRows(*Program().DM->tbQL, stale);
        RefreshNamesList();
    });
}

bool TQLIndivNameUtilsForm::FormClose()
{
    // Always returns true: nothing is pending here, and the shared table is released.
    ReleaseSharedQuickList();
    return true;
}

} // namespace qel::members

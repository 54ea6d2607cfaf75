/*
 * Shows the address-change log in a grid beside two groups of labels: the logged old address of
 * the current log row, and the family's present address. The present address is found by family ID
 * in a family table that the form opens for itself. The grid and the log share one cursor: picking
 * a grid row moves the log, the model reports log moves back to the grid, and each afterScroll
 * refills the labels. FormShow must run first, because it opens the family table in ID order and
 * puts the log in date order. The three delete commands are enabled only when the connection lets
 * the group delete from the log.
 */
#include "modules/clerk/TAddChangesForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/ExclusiveUse.h"
#include "platform/db/Permissions.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using qel::db::Filter;
using qel::db::Op;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// This field is both the grid's second column and the field that "Clear blank items" tests for
// emptiness.
const QString FamilyNameField = QStringLiteral("Family Name");
// These are the index names that setIndexName takes for the two sort choices.
const QString DateOrder = QStringLiteral("Date Added Order");
const QString NameOrder = QStringLiteral("Family Name Order");

// Adds one selectable label per caption and appends it to labels in caption order, so labels[i]
// belongs to captions[i]. ShowCurrentFamily relies on that order matching its field arrays.
QGroupBox* addressGroup(QWidget* parent, const QString& title, const QStringList& captions, QList<QLabel*>& labels)
{
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    for (const QString& caption : captions) {
        auto* label = new QLabel(group);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMinimumWidth(200);
        form->addRow(caption, label);
        labels << label;
    }
    return group;
}

} // namespace

TAddChangesForm::TAddChangesForm(qel::db::Table& log, qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , log_(log)
    , families_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("FamilyRecords"))))
{
    setObjectName(QStringLiteral("AddChangesForm"));
    setWindowTitle(QStringLiteral("View Address Changes"));

    // The model shows two of the log's columns and follows log_'s rows; its currentRowChanged
    // signal drives followCursor.
    model_ = new qel::ui::DataTableModel(log_, {QStringLiteral("Date Added"), FamilyNameField}, this);
    NamesGrid = named(new QTableView(this), "NamesGrid");
    NamesGrid->setModel(model_);
    NamesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    NamesGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    NamesGrid->verticalHeader()->hide();
    // The widths are character counts times pixels per character: 12*8 = 96 for the date and 41*7
    // = 287 for the name. The minimum adds 24 to these, giving 407.
    NamesGrid->setColumnWidth(0, 12 * 8);
    NamesGrid->setColumnWidth(1, 41 * 7);
    NamesGrid->setMinimumWidth(12 * 8 + 41 * 7 + 24);

    const QStringList captions = {QStringLiteral("Address 1"), QStringLiteral("Address 2"), QStringLiteral("City"),
                                  QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("Home Phone")};
    QGroupBox* old = addressGroup(this, QStringLiteral(" Old address information "), captions, OldAddress);
    QGroupBox* current = addressGroup(this, QStringLiteral(" Current address information "), captions, CurrentAddress);

    auto* sort = new QGroupBox(QStringLiteral(" Sort by... "), this);
    rbDateOrder = named(new QRadioButton(QStringLiteral("Date order"), sort), "rbDateOrder");
    rbNameOrder = named(new QRadioButton(QStringLiteral("Name order"), sort), "rbNameOrder");
    // Date order starts checked, to match the DateOrder index that FormShow sets. Only this
    // button's toggled signal drives SortOrderChanged; it fires whichever way the choice flips.
    rbDateOrder->setChecked(true);
    auto* sortRow = new QHBoxLayout(sort);
    sortRow->addWidget(rbDateOrder);
    sortRow->addWidget(rbNameOrder);

    RemoveEntryButton = namedButton(this, QStringLiteral("RemoveEntryButton"), QStringLiteral("Remove selected name(s)"));
    ClearBlanksButton = namedButton(this, QStringLiteral("ClearBlanksButton"), QStringLiteral("Clear blank items"));
    ClearAddChangeFile = namedButton(this, QStringLiteral("ClearAddChangeFile"), QStringLiteral("Clear address change file"));

    auto* addresses = new QVBoxLayout;
    addresses->addWidget(old);
    addresses->addWidget(current);
    addresses->addWidget(sort);
    auto* top = new QHBoxLayout;
    top->addWidget(NamesGrid, 1);
    top->addLayout(addresses);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {RemoveEntryButton, ClearBlanksButton, ClearAddChangeFile})
        buttons->addWidget(b);
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click a family name to see old and current address information"), this));
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(NamesGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                // The log moves only when the row differs from its position; this ends the round
                // trip with followCursor.
                if (index.isValid() && log_.position() != index.row())
                    guarded([&] { log_.moveTo(index.row()); });
            });
    // Log moves made elsewhere (first, a delete, a re-sort) come back here and select the matching
    // grid row.
    connect(model_, &qel::ui::DataTableModel::currentRowChanged, this, &TAddChangesForm::followCursor);
    connect(&log_, &qel::db::Dataset::afterScroll, this, &TAddChangesForm::ShowCurrentFamily);
    connect(rbDateOrder, &QRadioButton::toggled, this, [this] { SortOrderChanged(); });
    connect(RemoveEntryButton, &QPushButton::clicked, this, [this] { RemoveEntryButtonClick(); });
    connect(ClearBlanksButton, &QPushButton::clicked, this, [this] { ClearBlanksButtonClick(); });
    connect(ClearAddChangeFile, &QPushButton::clicked, this, [this] { ClearAddChangeFileClick(); });
    resize(820, 460);
}

TAddChangesForm::~TAddChangesForm() = default;

void TAddChangesForm::FormShow()
{
    // Permission is asked on each showing. A group that may not delete sees all three commands
    // disabled instead of getting an error later.
    const bool mayDelete = qel::db::MayDelete(log_.connection(), log_.name());
    for (QPushButton* b : {RemoveEntryButton, ClearBlanksButton, ClearAddChangeFile})
        b->setEnabled(mayDelete);
    families_->setIndexName(QStringLiteral("Family ID Num Order"));
    families_->open();
    log_.setIndexName(DateOrder);
    // The log belongs to the data module and may already be open; only its index is forced.
    if (!log_.isOpen())
        log_.open();
    log_.first();
    // ShowCurrentFamily is called directly, so the labels are set even if first() sends no scroll
    // signal.
    ShowCurrentFamily();
}

void TAddChangesForm::followCursor(int row)
{
    // Negative rows and the row that is already current are ignored.
    if (row < 0 || NamesGrid->currentIndex().row() == row)
        return;
    NamesGrid->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TAddChangesForm::ShowCurrentFamily()
{
    static const char* const logged[] = {"Address1", "Address2", "City", "State", "Zip", "Home Phone"};
    // Both arrays follow the caption order. The family side reads the residence fields, while the
    // phone field has the same name in both tables.
    static const char* const now[] = {"resAddress1", "resAddress2", "resCity", "resState", "resZip", "Home Phone"};
    const bool hasEntry = log_.isOpen() && log_.hasRecord();
    bool found = false;
    // Without a log row, or when the family ID is not found, the current-address side stays blank.
    if (hasEntry && families_->isOpen())
        found = families_->findKey({log_.value(schema::FamilyIdField)});
    // A field the group may not read (the phone of a front desk's limited group) shows empty.
    const auto shown = [](const qel::db::Table& rows, const char* field) {
        const int column = rows.requireField(QLatin1String(field));
        return rows.canRead(column) ? rows.value(column).toString() : QString();
    };
    // OldAddress and CurrentAddress each hold six labels, matching the two arrays.
    for (int i = 0; i < OldAddress.size(); ++i) {
        OldAddress[i]->setText(hasEntry ? shown(log_, logged[i]) : QString());
        CurrentAddress[i]->setText(found ? shown(*families_, now[i]) : QString());
    }
}

QList<int> TAddChangesForm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : NamesGrid->selectionModel()->selectedRows())
        rows << index.row();
    // Sorting puts the rows top to bottom, so the bookmarks below are collected in grid order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TAddChangesForm::SelectRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    NamesGrid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TAddChangesForm::RemoveEntryButtonClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // Marks first: each deletion moves the rows after it.
    QList<qel::db::Bookmark> marks;
    // A row the log cannot move to, or one that gives no bookmark, is skipped silently.
    for (int row : rows)
        if (log_.moveTo(row))
            if (const auto mark = log_.bookmark())
                marks << *mark;
    // Each deletion first returns to its bookmark. If the log's own question is declined
    // (DeclinedError) or anything else fails, the remaining deletions stop, and the rows already
    // deleted stay deleted.
    for (const qel::db::Bookmark& mark : marks) {
        bool declined = false;
        const bool done = guarded([&] {
            if (!log_.gotoBookmark(mark))
                return;
            try {
                log_.deleteRecord();
            } catch (const qel::db::DeclinedError&) {
                declined = true;
            }
        });
        if (!done || declined)
            break;
    }
    ShowCurrentFamily();
}

void TAddChangesForm::ClearBlanksButtonClick()
{
    // The busy cursor lasts through the delete, the commit and the refresh.
    const qel::ui::HourglassCursor busy;
    guarded([this] {
        qel::db::Transaction work(log_.connection());
        // One statement removes every visible log row with an empty family name. The commit comes
        // before refresh, so the reloaded rows no longer include them.
        log_.visibleRows().where(Filter::where(FamilyNameField, Op::IsEmpty)).remove();
        work.commit();
        log_.refresh();
    });
    ShowCurrentFamily();
}

void TAddChangesForm::ClearAddChangeFileClick()
{
    // A group that may not delete is told so before the question.
    if (!guarded([this] { log_.visibleRows().checkRemove(); }))
        return;
    if (!qel::ui::prompts().askIrreversible(windowTitle(), QStringLiteral("Are you sure? This is permanent!"),
                                            qel::ui::MessageKind::Warning))
        return;
    // Another workstation using the log keeps it from being emptied; its rows stay.
    guarded([this] {
        qel::db::ExclusiveUse sole(log_);
        // The table is reopened inside the ExclusiveUse scope, so emptyTable runs while sole use
        // is held.
        log_.open();
        log_.emptyTable();
    });
    // This is a separate guarded step, so the log is opened again even when emptying it failed.
    guarded([this] {
        if (!log_.isOpen())
            log_.open();
    });
    ShowCurrentFamily();
}

void TAddChangesForm::SortOrderChanged()
{
    // Changing the index reorders the log. The labels are then refreshed for whichever row is
    // current.
    guarded([this] { log_.setIndexName(rbNameOrder->isChecked() ? NameOrder : DateOrder); });
    ShowCurrentFamily();
}

void OpenAddressChanges(QWidget* owner)
{
    // With no data module or no log table, the command does nothing.
    if (!Program().DM || !Program().DM->tbAddChanges)
        return;
    // The window lives on the stack and is shown modally, so it exists only until the user closes
    // it.
    TAddChangesForm window(*Program().DM->tbAddChanges, Program().DM->QELDatabase(), owner);
    qel::ui::showModal(window);
}

} // namespace qel::modules

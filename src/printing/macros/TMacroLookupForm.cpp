/*
 * Shows the macros table in a single-column, read-only grid where one whole row can be selected at
 * a time. Moving the grid's current row moves the table to that record, so the table itself
 * carries the choice out of the dialog. OK and a double click accept, and Cancel rejects. The
 * lambda holds `macros` by reference, so the table must outlive the dialog.
 */
#include "printing/macros/TMacroLookupForm.h"

#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/NamedWidget.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

namespace qel::printing {

TMacroLookupForm::TMacroLookupForm(qel::db::Table& macros, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MacroLookup"));
    setWindowTitle(QStringLiteral("Select macro..."));
    auto* layout = new QVBoxLayout(this);
    grid_ = qel::ui::named(new QTableView(this), "MacroLookupGrid");
    auto* model = new qel::ui::DataTableModel(macros, {QStringLiteral("Macro Name")}, grid_);
    grid_->setModel(model);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Width of about 44 average characters, enough for the macro name column.
    grid_->setMinimumWidth(grid_->fontMetrics().averageCharWidth() * 44);
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Rows without a valid index, such as a cleared current index, leave the table's position
    // where it was.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&macros](const QModelIndex& current) {
                if (current.isValid())
                    macros.moveTo(current.row());
            });
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    // The grid opens on the table's current record when there is one, so OK without a click keeps
    // that record.
    if (const std::optional<int> row = macros.position())
        grid_->selectRow(*row);
    // With no macros OK stays disabled, and only Cancel can close the dialog.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!macros.isEmpty());
}

} // namespace qel::printing

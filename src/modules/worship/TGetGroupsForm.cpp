/*
 * Builds a modal dialog that shows chosen columns of an open table in a grid and accepts on OK or
 * when the grid reports a choice. The groups variant fixes the columns to group name and leader.
 */
#include "modules/worship/TGetGroupsForm.h"

#include "widgets/DatasetGrid.h"
#include "platform/db/Table.h"
#include "core/help/TUseHTMLHelp.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::widgets;

namespace {

// The help topic of the worship planner and its dialogs.
constexpr int WorshipHelpContext = 1340;

} // namespace

TRowChoiceForm::TRowChoiceForm(qel::db::Table& table, const QString& caption, const QStringList& columns,
                               const QStringList& titles, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    Grid = new DatasetGrid(this);
    Grid->setObjectName(QStringLiteral("ChoiceGrid"));
    Grid->setDataset(table, columns);
    Grid->setColumns(columns, titles);
    // Every column gets the same width of 28 characters, whatever it holds.
    for (int column = 0; column < columns.size(); ++column)
        Grid->setColumnWidthChars(column, 28);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help | QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help opens the worship planner's topic for every dialog built on this class, not a topic of
    // its own.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { qel::core::ShowHelpContext(WorshipHelpContext); });
    // A choice made in the grid itself, through its chosen signal, accepts the dialog just as OK
    // does.
    connect(Grid, &DatasetGrid::chosen, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(buttons);
    resize(520, 360);
}

TGetGroupsForm::TGetGroupsForm(qel::db::Table& groups, QWidget* parent)
    : TRowChoiceForm(groups, Caption, {QStringLiteral("Group Name"), QStringLiteral("Group Leader")},
                     {QStringLiteral("Group Name"), QStringLiteral("Group Leader")}, parent)
{
    setObjectName(QStringLiteral("GetGroupsForm"));
}

} // namespace qel::modules

/*
 * Builds the part shared by the dialogs that browse one detail table's dated rows for the member
 * selected in the individuals table. The constructor creates the dialog's own table over the named
 * schema table, ordered by the given index and linked to the individuals table by the individual
 * ID field. BuildGrid has to run before UseLayoutFile and done, because both read Grid. When the
 * dialog finishes, done saves the column widths back to the layout file (only if one was set and
 * the user may change shared settings) and then closes the table.
 */
#include "companions/lookup/DatedRowsViewer.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/SharedSettingsRights.h"
#include "members/popups/DateOrder.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/Table.h"
#include "platform/text/IniFile.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FileProblem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/NamedWidget.h"

#include <QHeaderView>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace qel::companions {

DatedRowsViewer::DatedRowsViewer(qel::db::Connection& connection, qel::db::Table& individuals, const char* tableName,
                                 const QString& indexName, QWidget* parent)
    : QDialog(parent), individuals_(individuals),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QString::fromLatin1(tableName))))
{
    // The index decides row order; the grid's first-column header click later switches it through
    // SwitchDateOrder.
    table_->setIndexName(indexName);
    // Linking on the individual ID field is what restricts the rows to the current member of
    // `individuals_`.
    table_->setMasterLink(individuals_, schema::IndivIdField);
}

DatedRowsViewer::~DatedRowsViewer() = default;

void DatedRowsViewer::BuildGrid(const char* gridName, const QStringList& columns, std::initializer_list<int> widths)
{
    Navigator = qel::ui::named(new RecordNavigator(this), "DBNavigator1");
    Navigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                  RecordNavigator::nbLast, RecordNavigator::nbRefresh});
    Navigator->setTable(table_.get());
    Grid = qel::ui::named(new DatasetGrid(this), gridName);
    Grid->setDataset(*table_, columns);
    // Widths go to columns in the order given: {12, 30} sets column 0 to 12 characters and column
    // 1 to 30.
    int column = 0;
    for (int width : widths)
        Grid->setColumnWidthChars(column++, width);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int clicked) {
        // Only the first column's header changes the date order; clicks on other headers are
        // ignored.
        if (clicked == 0)
            qel::ui::runShowingErrors(windowTitle(), [this] { SwitchDateOrder(*table_); });
    });
}

void DatedRowsViewer::UseLayoutFile(const QString& path, const QString& section)
{
    layoutFile_ = path;
    layoutSection_ = section;
    QString problem;
    // Any read problem is put into `problem` and shown to the user, and the loop still runs, so
    // widths that cannot be read keep the BuildGrid values.
    const qel::text::IniFile file = qel::text::IniFile::read(layoutFile_, qel::ui::GridLayoutFile, &problem);
    qel::ui::showFileProblem(problem);
    for (int column = 0; column < Grid->model()->columnCount(); ++column) {
        // Keys count from 1, so column 0 is read from "Column1Width", the same names done writes.
        const int chars = file.number(layoutSection_, QStringLiteral("Column%1Width").arg(column + 1));
        // A damaged or hand-edited value never hides a column or makes it absurdly wide.
        if (chars >= 2 && chars <= 200)
            Grid->setColumnWidthChars(column, chars);
    }
}

QString DatedRowsViewer::MemberName() const
{
    return individuals_.value(QStringLiteral("Goes By")).toString() + QLatin1Char(' ')
         + individuals_.value(QStringLiteral("Last Name")).toString();
}

void DatedRowsViewer::done(int result)
{
    // The layout is the data folder's, read by every workstation.
    if (!layoutFile_.isEmpty() && MayChangeSharedSettings()) {
        // One entry per grid column, named the way UseLayoutFile reads them, so the next opening
        // restores these widths.
        qel::text::IniFile::Entries widths;
        for (int column = 0; column < Grid->model()->columnCount(); ++column)
            widths.emplace_back(QStringLiteral("Column%1Width").arg(column + 1),
                                QString::number(Grid->columnWidthChars(column)));
        // writeSection yields problem text only on failure; otherwise an empty string is passed
        // on.
        qel::ui::showFileProblem(
            qel::text::IniFile::writeSection(layoutFile_, qel::ui::GridLayoutFile, layoutSection_, widths)
                .value_or(QString()));
    }
    // The table is closed before the dialog finishes, so a later opening starts from a fresh open.
    if (table_->isOpen())
        table_->close();
    QDialog::done(result);
}

} // namespace qel::companions

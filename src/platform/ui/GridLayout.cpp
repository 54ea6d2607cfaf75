/*
 * Loads and saves a grid's column order and widths in one INI section, as ColumnCount plus FieldN
 * and WidthN keys numbered by screen position. Loading moves each column the file names to the
 * next slot from the left, in the file's order, and skips names the model lacks. Saving writes
 * every column from left to right. A file problem goes through showFileProblem, so each one is
 * warned about once.
 */
#include "platform/ui/GridLayout.h"

#include "platform/text/IniFile.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/FileProblem.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace qel::ui {

using qel::text::IniFile;

void loadGridLayout(QTableView& view, const DataTableModel& model, const QString& iniFile, const QString& section)
{
    QString problem;
    const IniFile ini = IniFile::read(iniFile, GridLayoutFile, &problem);
    showFileProblem(problem);
    // The file describes this grid: it names no more columns than the grid has, whatever it says.
    const int count = std::clamp(ini.number(section, QStringLiteral("ColumnCount")), 0, model.columnCount());
    // The slot counter counts only the columns that were placed, so a skipped field leaves no gap:
    // with Field0=Name, Field1=Gone and Field2=City, Name lands at 0 and City at 1.
    int visual = 0;
    for (int i = 0; i < count; ++i) {
        const QString field = ini.value(section, QStringLiteral("Field%1").arg(i));
        const int column = model.columnOf(field);
        if (column < 0)
            continue;
        QHeaderView* header = view.horizontalHeader();
        // The visual index is read again on each pass because every earlier move shifts the
        // sections.
        header->moveSection(header->visualIndex(column), visual++);
        // A width of zero or less keeps the column's present width, and a width above
        // MaxColumnWidth is cut to it.
        const int width = ini.number(section, QStringLiteral("Width%1").arg(i));
        if (width > 0)
            view.setColumnWidth(column, std::min(width, MaxColumnWidth));
    }
}

void saveGridLayout(const QTableView& view, const DataTableModel& model, const QString& iniFile,
                    const QString& section)
{
    const QHeaderView* header = view.horizontalHeader();
    // The full column count is written, which is the same bound that load clamps to.
    IniFile::Entries entries{{QStringLiteral("ColumnCount"), QString::number(model.columnCount())}};
    for (int visual = 0; visual < model.columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        // QList::value gives an empty name when the header has a section the column list lacks.
        entries.emplace_back(QStringLiteral("Field%1").arg(visual), model.columns().value(column));
        entries.emplace_back(QStringLiteral("Width%1").arg(visual), QString::number(view.columnWidth(column)));
    }
    // A successful write returns nothing, which becomes an empty message that showFileProblem
    // ignores.
    showFileProblem(IniFile::writeSection(iniFile, GridLayoutFile, section, entries).value_or(QString()));
}

} // namespace qel::ui

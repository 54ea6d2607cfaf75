#include "platform/ui/GridLayout.h"

#include "platform/ui/DataTableModel.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace qel::ui {

void loadGridLayout(QTableView& view, const DataTableModel& model, const QString& iniFile, const QString& section)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(section);
    const int count = ini.value(QStringLiteral("ColumnCount"), 0).toInt();
    int visual = 0;
    for (int i = 0; i < count; ++i) {
        const QString field = ini.value(QStringLiteral("Field%1").arg(i)).toString();
        const int column = model.columnOf(field);
        if (column < 0)
            continue;
        QHeaderView* header = view.horizontalHeader();
        header->moveSection(header->visualIndex(column), visual++);
        const int width = ini.value(QStringLiteral("Width%1").arg(i), 0).toInt();
        if (width > 0)
            view.setColumnWidth(column, width);
    }
}

void saveGridLayout(const QTableView& view, const DataTableModel& model, const QString& iniFile,
                    const QString& section)
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.remove(section);
    ini.beginGroup(section);
    const QHeaderView* header = view.horizontalHeader();
    ini.setValue(QStringLiteral("ColumnCount"), model.columnCount());
    for (int visual = 0; visual < model.columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        ini.setValue(QStringLiteral("Field%1").arg(visual), model.columns().value(column));
        ini.setValue(QStringLiteral("Width%1").arg(visual), view.columnWidth(column));
    }
    ini.endGroup();
    ini.sync();
}

} // namespace qel::ui

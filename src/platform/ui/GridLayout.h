#pragma once

// Column order and widths of a grid over a DataTableModel, kept by field name under a section of
// an INI file. Loading a missing file or section changes nothing; a field the file does not name
// keeps its place.

#include <QString>

class QTableView;

namespace qel::ui {

class DataTableModel;

void loadGridLayout(QTableView& view, const DataTableModel& model, const QString& iniFile, const QString& section);
void saveGridLayout(const QTableView& view, const DataTableModel& model, const QString& iniFile,
                    const QString& section);

} // namespace qel::ui

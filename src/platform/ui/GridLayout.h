#pragma once

// Column order and widths of a grid over a DataTableModel, kept by field name under a section of
// an INI file. Loading a missing file or section changes nothing; a field the file does not name
// keeps its place. A file that is refused (a link, a FIFO, too large) is told once and changes
// nothing.

#include "platform/text/GuardedFile.h"

#include <QString>

class QTableView;

namespace qel::ui {

class DataTableModel;

// A few sections of a few dozen lines each.
inline constexpr qel::text::FileKind GridLayoutFile{"grid layout file", 256 * 1024};
// Wider than any screen: a larger width in a file is damage.
inline constexpr int MaxColumnWidth = 4000;

void loadGridLayout(QTableView& view, const DataTableModel& model, const QString& iniFile, const QString& section);
void saveGridLayout(const QTableView& view, const DataTableModel& model, const QString& iniFile,
                    const QString& section);

} // namespace qel::ui

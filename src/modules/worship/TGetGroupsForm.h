#pragma once

// A modal choice of one row of a table from a grid: OK keeps the row the table stands on, Close
// changes nothing that matters. "Select group for worship" chooses a worship group; the template
// choice of "Load a template" is the same dialog over the templates.

#include <QDialog>
#include <QStringList>

namespace qel::widgets {
class DatasetGrid;
}

namespace qel::db {
class Table;
}

namespace qel::modules {

class TRowChoiceForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRowChoiceForm)

public:
    // `table` is open and stays open; `columns` are field names shown under `titles`.
    TRowChoiceForm(qel::db::Table& table, const QString& caption, const QStringList& columns,
                   const QStringList& titles, QWidget* parent = nullptr);

    widgets::DatasetGrid* Grid = nullptr;
};

class TGetGroupsForm : public TRowChoiceForm {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TGetGroupsForm)

public:
    static inline const QString Caption = QStringLiteral("Select group for worship");
    explicit TGetGroupsForm(qel::db::Table& groups, QWidget* parent = nullptr);
};

} // namespace qel::modules

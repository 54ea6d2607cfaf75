#pragma once

// A read-only grid over one table that follows the table's cursor and moves it when the user
// picks a row; column widths can be given in characters of the grid's font. A pick the data layer
// refuses is said to the user, and the grid shows the row the cursor still stands on.

#include "platform/db/Dataset.h"

#include <QPointer>
#include <QTableView>

namespace qel::ui {
class DataTableModel;
}

namespace qel::widgets {

class DatasetGrid : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY(DatasetGrid)

public:
    explicit DatasetGrid(QWidget* parent = nullptr);
    ~DatasetGrid() override;

    // The dataset must outlive the grid or be replaced.
    void setDataset(qel::db::Dataset& dataset, const QStringList& columns);
    qel::db::Dataset* dataset() const { return dataset_; }
    qel::ui::DataTableModel* dataModel() const { return model_; }

    // The columns (field names) and their titles (empty: the field names).
    void setColumns(const QStringList& columns, const QStringList& titles = {});
    int columnWidthChars(int column) const;
    void setColumnWidthChars(int column, int chars);
    // Highlights the dataset's current row and scrolls to it (as every move of the dataset does).
    void showCursorRow();
    // True while the grid follows the dataset's cursor: a selection made then is no user's pick.
    bool showingCursor() const { return syncing_; }

signals:
    // A row was double-clicked (the cursor stands on it).
    void chosen();
    // The right mouse button was released over a row (the cursor stands on it).
    void rightButtonReleased();
    // The user picked a row and the move there was refused (and said): the cursor stayed.
    void pickRefused();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void rowPicked(int row);
    int charWidth() const;

    QPointer<qel::db::Dataset> dataset_;
    qel::ui::DataTableModel* model_ = nullptr;
    bool syncing_ = false; // the grid is being moved to the dataset's row: not the user's pick
};

} // namespace qel::widgets

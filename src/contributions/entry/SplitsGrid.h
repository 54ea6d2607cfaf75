#pragma once

// The splits grid of a gift: Enter goes on to the next cell like Tab, and either key past the amount
// of the last split saves it and starts the next split in the account column, so that a gift spread over
// accounts is typed without the mouse.

#include "platform/ui/EditableGrid.h"

namespace qel::contributions {

class SplitsGrid : public qel::ui::EditableGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplitsGrid)

public:
    using EditableGrid::EditableGrid;

    // Saves the split being typed and starts a new one, editing its first column when the grid has
    // the focus; false when the split could not be saved (the grid stays on it).
    bool AppendSplit();
    // Opens the editor of the current row's first column.
    void EditFirstColumn();
    // Opens the editor of the current cell unless one is open.
    void EditCurrentCell();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool onLastCell() const;
};

} // namespace qel::contributions

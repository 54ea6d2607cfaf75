#include "contributions/entry/SplitsGrid.h"

#include "platform/ui/DataTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace qel::contributions {

bool SplitsGrid::onLastCell() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() && at.row() == model()->rowCount() - 1
           && horizontalHeader()->visualIndex(at.column()) == model()->columnCount() - 1;
}

bool SplitsGrid::AppendSplit()
{
    qel::db::Table* splits = table();
    // Off while no giver is chosen (one deleted at another desk as their split was saved).
    if (!splits || !splits->isOpen() || !isEnabled())
        return false;
    InsertRow();
    if (splits->state() != qel::db::DatasetState::Insert)
        return false;
    // Typing goes on in the new split's first cell when the treasurer is in the grid.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        EditFirstColumn();
    return true;
}

void SplitsGrid::EditFirstColumn()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    const QModelIndex first = model()->index(at.row(), horizontalHeader()->logicalIndex(0));
    setCurrentIndex(first);
    edit(first, QAbstractItemView::AllEditTriggers, nullptr);
}

void SplitsGrid::EditCurrentCell()
{
    if (state() != EditingState && currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

void SplitsGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && event->modifiers() == Qt::NoModifier) {
        if (onLastCell())
            AppendSplit();
        else
            EditCurrentCell();
        return;
    }
    EditableGrid::keyPressEvent(event);
}

void SplitsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell is the delegate's "submit"; it goes on as Tab does, unless the cell was refused.
    const bool goesOn = hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem;
    if (!goesOn || commitRefused()) {
        EditableGrid::closeEditor(editor, hint);
        return;
    }
    const bool last = onLastCell();
    EditableGrid::closeEditor(editor, QAbstractItemDelegate::EditNextItem);
    qel::db::Table* splits = table();
    if (last && splits && !splits->isEditing())
        AppendSplit();
}

} // namespace qel::contributions

#include "platform/ui/OpenEditor.h"

#include <QAbstractItemView>
#include <QApplication>

namespace qel::ui {

namespace {

// An editor is a child of the viewport and holds the focus while it is open.
QWidget* openEditor(QAbstractItemView& view)
{
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != view.viewport())
        editor = editor->parentWidget();
    return editor;
}

void closeEditor(QAbstractItemView& view, QWidget* editor)
{
    // A slot of the view, reached through its meta-object.
    QMetaObject::invokeMethod(&view, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

} // namespace

void commitOpenEditor(QAbstractItemView& view)
{
    QWidget* editor = openEditor(view);
    if (!editor)
        return;
    QMetaObject::invokeMethod(&view, "commitData", Q_ARG(QWidget*, editor));
    closeEditor(view, editor);
}

void discardOpenEditor(QAbstractItemView& view)
{
    if (QWidget* editor = openEditor(view))
        closeEditor(view, editor);
}

} // namespace qel::ui

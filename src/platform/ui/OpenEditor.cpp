#include "platform/ui/OpenEditor.h"

#include <QAbstractItemView>
#include <QApplication>

namespace qel::ui {

void commitOpenEditor(QAbstractItemView& view)
{
    // An editor is a child of the viewport and holds the focus while it is open.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != view.viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    // Both are slots of the view, reached through its meta-object.
    QMetaObject::invokeMethod(&view, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(&view, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

} // namespace qel::ui

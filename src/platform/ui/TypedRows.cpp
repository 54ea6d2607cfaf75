#include "platform/ui/TypedRows.h"

#include "platform/db/Table.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace qel::ui {

namespace {

// Leaves the box being edited in `window` (its focus widget), so that it writes what it shows: by
// taking the focus from it, or, when the window is not the active one (closed by its close box
// from behind another window), by telling it it was left. The box, or nothing when there is none;
// `refused` when it would not take what it shows (it took the focus back, or a date box still
// holds its text, to be mended after its message).
QPointer<QWidget> leaveBoxBeingEdited(QWidget& window, bool& refused)
{
    refused = false;
    QPointer<QWidget> box = window.focusWidget();
    if (!box)
        return {};
    if (box->hasFocus()) {
        box->clearFocus();
        refused = box && window.focusWidget() == box;
    } else {
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &left);
    }
    if (const DateEdit* date = DateEdit::of(box); date && date->holdsUntakenText())
        refused = true;
    return box;
}

// The grid whose cell `box` edits; nothing for a box of the window's own.
QWidget* gridOf(QWidget* box)
{
    for (QWidget* parent = box->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(parent))
            return grid;
    return nullptr;
}

} // namespace

bool SettleTypedRows(QWidget& window, std::initializer_list<db::Table*> tables, const QString& caption,
                     const QString& question, bool keepable)
{
    bool refused = false;
    const QPointer<QWidget> box = leaveBoxBeingEdited(window, refused);
    if (refused)
        return false;
    // A cell's editor closes as it is left: the focus then goes back to its grid, whose cell
    // shows what was typed.
    const QPointer<QWidget> grid = box ? gridOf(box) : nullptr;
    const auto stayOpen = [&box, &grid] {
        QWidget* const back = box && box->isVisible() ? box.data() : grid.data();
        if (back && back->isVisible() && !back->hasFocus())
            back->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const auto typed = [](const db::Table* table) { return table->isOpen() && table->isModified(); };
    Answer answer = Answer::No;
    if (keepable && std::any_of(tables.begin(), tables.end(), typed)) {
        answer = prompts().confirm(caption, question, Buttons::YesNoCancel, MessageKind::Confirmation, 0,
                                   Stake::Irreversible);
        if (answer == Answer::Cancel)
            return stayOpen();
    }
    const bool settled = runShowingRefusals(caption, [&] {
        for (db::Table* table : tables) {
            if (!table->isOpen() || !table->isEditing())
                continue;
            if (answer == Answer::Yes)
                table->post();
            else
                table->cancel();
        }
    });
    return settled || stayOpen();
}

} // namespace qel::ui

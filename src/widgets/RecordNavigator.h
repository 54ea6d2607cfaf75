#pragma once

// A row of navigator buttons over one table: first, prior, next, last, insert, delete, edit, post,
// cancel and refresh. A before-action handler may take an action over (returning false stops the
// navigator's own work). Failures of the table are shown through qel::ui::showError; a question the
// user declined (delete this record?) shows nothing.

#include "platform/ui/WriteRoad.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QShortcut;
class QToolButton;

namespace qel::db {
class Table;
}

namespace qel::widgets {

class RecordNavigator : public QWidget {
    Q_OBJECT

public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    explicit RecordNavigator(QWidget* parent = nullptr);

    void setTable(qel::db::Table* table);
    // Shows only the given buttons.
    void setVisibleButtons(std::initializer_list<Button> buttons);
    void setHint(Button button, const QString& hint);
    // A key of the button's window that does what the button does while the button is enabled;
    // the hint names it.
    void setShortcut(Button button, const QKeySequence& keys);
    // Runs before each action; false stops it.
    void setBeforeAction(std::function<bool(Button)> handler) { beforeAction_ = std::move(handler); }
    // Cancel (the button and its key) does this in place of the table's own cancel.
    void setCancelAction(std::function<void()> cancel) { cancelAction_ = std::move(cancel); }
    // The actions that may save the row being typed (all but Cancel and Delete) run on `road`.
    void setWriteRoad(qel::ui::WriteRoad road) { writeRoad_ = std::move(road); }
    // Cancel also stays on while this says there is something to give up besides a pending edit.
    void setCancelable(std::function<bool()> cancelable)
    {
        cancelable_ = std::move(cancelable);
        updateButtons();
    }
    // The buttons again, after what setCancelable reads changed without a signal of the table.
    void updateButtons();

    QToolButton* button(Button which) const { return buttons_[which]; }
    // What a click on the button does: the focus leaves the box being edited first.
    void BtnClick(Button which);

    // The object name of a button ("nbFirst", ...).
    static QString buttonName(Button which);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint(Button button);

    std::array<QToolButton*, ButtonCount> buttons_{};
    std::array<QString, ButtonCount> hints_;
    std::array<QKeySequence, ButtonCount> keys_;
    std::array<QShortcut*, ButtonCount> shortcuts_{};
    QPointer<qel::db::Table> table_;
    std::function<bool(Button)> beforeAction_;
    std::function<void()> cancelAction_;
    qel::ui::WriteRoad writeRoad_;
    std::function<bool()> cancelable_;
};

} // namespace qel::widgets

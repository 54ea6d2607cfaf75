// What each control and table of the worship planner sets going, and the rules' requests it follows.

#include "modules/worship/TWorshipEventsForm.h"

#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "platform/db/RowSet.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/TypedRows.h"
#include "widgets/RecordNavigator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::Table;

// Connects the tabs, boxes, grids, buttons and table signals to their handlers, and the rules'
// notifications to focus and button changes. Most handlers run inside guarded.
void TWorshipEventsForm::wire()
{
    connect(WorshipNotebook, &QTabWidget::currentChanged, this,
            [this](int page) { guarded([=, this] { WorshipNotebookPageChanged(page); }); });
    // The filter is installed on the history combos' line edits, so double-clicks there reach
    // eventFilter and open history maintenance.
    for (QLineEdit* box : {EventNameEdit->lineEdit(), EventLocationEdit->lineEdit()})
        box->installEventFilter(this);
    EventsGrid->installEventFilter(this);
    // A posted event's name and location join their histories, whichever box or cell they were
    // typed in.
    connect(&events(), &Table::afterPost, this, [this] {
        // Only texts that are not blank after trimming join a history.
        for (qel::ui::HistoryComboBox* box : {EventNameEdit, EventLocationEdit})
            if (!box->currentText().trimmed().isEmpty())
                box->rememberCurrentText();
        // The grid's name and location cells offer the combos' histories as pick lists, refreshed
        // after each post so a new entry shows up at once.
        EventsGrid->setPickColumn(QStringLiteral("Event Name"), EventNameEdit->historyItems());
        EventsGrid->setPickColumn(QStringLiteral("Event Location"), EventLocationEdit->historyItems());
    });
    // After the rules insert an event, focus moves to the first column of the grid's current row,
    // so typing starts in its first cell.
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipEventInserted, this, [this] {
        EventsGrid->setFocus();
        EventsGrid->setCurrentIndex(EventsGrid->model()->index(EventsGrid->currentIndex().row(), 0));
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipGroupInserted, this, [this] {
        GroupsGrid->setFocus();
        GroupsGrid->setCurrentIndex(GroupsGrid->model()->index(GroupsGrid->currentIndex().row(), 0));
    });
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipPraiseInserted, this, [this] {
        PraiseGrid->setCurrentIndex(PraiseGrid->model()->index(PraiseGrid->currentIndex().row(), 0));
    });
    // The rules decide, per element, whether the name lookup and phone buttons can be used.
    connect(&RuleRequests(), &RecordRulesNotifier::WorshipElementButtons, this, [this](bool lookup, bool phones) {
        GetNameButton->setEnabled(lookup);
        PhoneButton->setEnabled(phones);
    });

    // Insert on the praise navigator runs PraiseNavInsert instead; returning false stops the
    // navigator's own insert, while every other button proceeds.
    PraiseNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button != RecordNavigator::nbInsert)
            return true;
        PraiseNavInsert();
        return false;
    });
    AddButton->setEnabled(true);

    connect(EventChoiceCombo, &QComboBox::activated, this, [this](int index) { guarded([=, this] { EventChoiceChange(index); }); });
    FirstElementStartTimeEdit->installEventFilter(this);
    // The first start box lives on the elements page, so it is refreshed on scroll only while that
    // page is current.
    connect(&events(), &Table::afterScroll, this, [this] {
        if (WorshipNotebook->currentIndex() == pgElements)
            guarded([this] { showFirstStart(); });
    });
    ElementsNav->setBeforeAction([this](RecordNavigator::Button button) {
        if (button == RecordNavigator::nbInsert) {
            guarded([this] { ElementsNavInsert(); });
            return false;
        }
        return true;
    });
    connect(ParticipantTypeCombo, &QComboBox::activated, this, [this] { guarded([this] { ParticipantTypeComboChange(); }); });
    connect(GetNameButton, &QPushButton::clicked, this, [this] { guarded([this] { GetNameButtonClick(); }); });
    connect(PhoneButton, &QPushButton::clicked, this, [this] { PhoneButtonClick(); });
    for (QObject* box : {static_cast<QObject*>(ParticipantNameEdit), static_cast<QObject*>(ElementEdit->lineEdit())})
        box->installEventFilter(this);
    ElementEdit->view()->installEventFilter(this);
    // Every spin change reaches elementTimeTyped, which ignores those caused by showElementTime.
    connect(ElementTimeEdit, &QSpinBox::valueChanged, this, [this](int minutes) { elementTimeTyped(minutes); });
    // The minutes box follows the elements table whenever its row moves, is inserted, is cancelled
    // or is posted.
    for (const auto signal : {&Table::afterScroll, &Table::afterInsert, &Table::afterCancel, &Table::afterPost})
        connect(&elements(), signal, this, [this] { showElementTime(); });
    // Whatever way an empty element got saved (a move to another row saves it), it goes again.
    connect(&elements(), &Table::afterPost, this, [this] {
        if (!elementIsBlank())
            return;
        const QVariant id = elements().value(QStringLiteral("Element ID Num"));
        // The delete waits for the event loop, so it runs after the post and its other handlers
        // finish. The id is captured by value because the table's current row may have moved by
        // then, and the row goes through its own RowSet, not through elements().
        QTimer::singleShot(0, this, [this, id] {
            guarded([&] {
                qel::db::RowSet(connection_, elements().definition(),
                                qel::db::Filter::where("Element ID Num", qel::db::Op::Equal, id))
                    .remove();
            });
        });
    });
    connect(ClearElementsButton, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
}

// Returning true swallows the event. This happens for a double-click on a history box, a key the
// element list consumes, or Escape on a modified event in the grid. Focus changes are passed on
// after their handler runs, as is everything else.
bool TWorshipEventsForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (watched == EventNameEdit->lineEdit()) {
            UpdateHistory(EventNameEdit, QStringLiteral("Event History List Maintenance"));
            return true;
        }
        if (watched == EventLocationEdit->lineEdit()) {
            UpdateHistory(EventLocationEdit, QStringLiteral("Location History List Maintenance"));
            return true;
        }
        break;
    case QEvent::KeyPress:
        // elementListKey reports whether it used the key; an unused key goes on to the checks
        // below and the base filter.
        if (watched == ElementEdit->view() && elementListKey(static_cast<QKeyEvent*>(event)))
            return true;
        // Escape in the grid itself, out of any cell's editor, would give up the event with what
        // was typed in it: asked as closing asks. Cancel keeps it as typed.
        if (watched == EventsGrid && QApplication::focusWidget() == EventsGrid
            && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_Escape)
            && events().isModified()) {
            qel::ui::SettleTypedRows(*this, {&events()}, TWorshipEventsForm::Caption, EventSaveQuestion);
            // Focus is put back on the grid after settling, since the question may have moved it.
            EventsGrid->setFocus();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == ParticipantNameEdit)
            ParticipantNameEnter();
        else if (watched == ElementEdit->lineEdit())
            ElementEditEnter();
        break;
    case QEvent::FocusOut:
        if (watched == ParticipantNameEdit)
            ParticipantNameExit();
        else if (watched == FirstElementStartTimeEdit)
            guarded([this] { FirstElementStartTimeExit(); });
        break;
    default:
        break;
    }
    return ActivatedDialog::eventFilter(watched, event);
}

} // namespace qel::modules

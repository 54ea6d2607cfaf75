/*
 * Builds a date box from a line edit, an arrow button and a calendar inside a popup frame, with
 * date_ as the one stored value. Typed text reaches date_ only through commit(), which the event
 * filter runs when the line loses focus or gets Enter; calendar picks go through choose(), and
 * setDate() sets the value from code. showDate() draws date_ through textOf() in format_, so any
 * other text in the line counts as not yet taken.
 */
#include "platform/ui/DateEdit.h"

#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WholeValueClick.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::ui {

// format_ is set in the initializer list because fitText() below already draws a sample date with
// it.
DateEdit::DateEdit(QWidget* parent) : QWidget(parent), format_(qel::text::shortDateFormat())
{
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("DateText"));
    edit_->installEventFilter(this);
    selectWholeValueOnClick(*edit_);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("CalendarButton"));
    button_->setArrowType(Qt::DownArrow);
    // The button never takes the focus, so clicking it causes no FocusOut on the line and no
    // commit.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Calendar (F4)"));
    connect(button_, &QToolButton::clicked, this, [this] { isCalendarShown() ? hideCalendar() : showCalendar(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // Focus given to the whole box goes to the line.
    setFocusProxy(edit_);
    setFocusPolicy(edit_->focusPolicy());
    setSizePolicy(edit_->sizePolicy());
    fitText();

    // A Qt::Popup frame closes on a click outside it. While it is shown, the line loses focus with
    // PopupFocusReason, which the event filter does not treat as leaving the box.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setGridVisible(true);
    calendar_->installEventFilter(this);
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->addWidget(calendar_);
    // A single click and activation (Enter or a double-click) both take the date and close the
    // calendar.
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendar_, signal, this, [this](QDate picked) {
            hideCalendar();
            choose(picked);
        });
}

void DateEdit::setDate(const QDate& date)
{
    // An invalid date becomes a null date, so the box is emptied and the change test compares like
    // with like.
    const QDate shown = date.isValid() ? date : QDate();
    const bool changed = shown != date_;
    date_ = shown;
    // Runs even when the date is unchanged, so any text still being typed is replaced by the shown
    // date.
    showDate();
    if (changed)
        emit dateChanged(date_);
}

void DateEdit::setDisplayFormat(const QString& format)
{
    format_ = format;
    fitText();
    showDate();
}

void DateEdit::fitText()
{
    // Room for the widest date of the format, whatever the layout offers.
    const QString widest = textOf(QDate(2000, 12, 28));
    const int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The minimum width is the sample date's width plus one frame width on each side and a few
    // pixels of slack.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(widest) + 2 * frame + 5);
}

void DateEdit::setDateRange(const QDate& minimum, const QDate& maximum)
{
    // showCalendar() passes these to std::clamp, which needs minimum no later than maximum.
    minimum_ = minimum;
    maximum_ = maximum;
}

QString DateEdit::textOf(const QDate& date) const
{
    // A null date is drawn as an empty string, which keeps an empty box equal to a null date_.
    return date.isValid() ? QLocale().toString(date, format_) : QString();
}

void DateEdit::showDate()
{
    const QString text = textOf(date_);
    // The text is set only when it differs, so an unchanged line keeps its cursor and selection.
    if (edit_->text() != text)
        edit_->setText(text);
    // When the line has no focus, its view scrolls back to the start of the text.
    if (!edit_->hasFocus())
        edit_->home(false);
}

void DateEdit::choose(const QDate& date)
{
    const bool changed = date != date_;
    date_ = date;
    showDate();
    // Both signals fire only on a real change; picking the date already held emits nothing.
    if (changed) {
        emit dateEdited(date_);
        emit dateChanged(date_);
    }
}

bool DateEdit::commit()
{
    const QString typed = edit_->text().trimmed();
    // Text equal to the drawn date, for example " 3/15/1970 " with spaces around it, needs no
    // parsing.
    if (typed == textOf(date_)) {
        showDate(); // blanks typed around the date go
        return true;
    }
    if (typed.isEmpty()) {
        choose(QDate());
        return true;
    }
    const auto read = qel::text::shortDateFromText(typed, centuryStart_, format_);
    if (!read) {
        refuse(QStringLiteral("Type the date in full, for example %1.").arg(textOf(QDate(1970, 3, 15))));
        return false;
    }
    // A parsed date outside the range is refused just as an unreadable text is, and date_ is kept.
    if (*read < minimum_ || *read > maximum_) {
        refuse(QStringLiteral("Dates lie between %1 and %2.").arg(textOf(minimum_), textOf(maximum_)));
        return false;
    }
    choose(*read);
    return true;
}

bool DateEdit::holdsUntakenText() const
{
    return edit_->text().trimmed() != textOf(date_);
}

DateEdit* DateEdit::of(QWidget* widget)
{
    if (auto* box = qobject_cast<DateEdit*>(widget))
        return box;
    // The line edit's parent is the box, so passing lineEdit() finds the box as well.
    return widget ? qobject_cast<DateEdit*>(widget->parentWidget()) : nullptr;
}

void DateEdit::refuse(const QString& reason)
{
    const QString typed = edit_->text().trimmed();
    prompts().refusal(window()->windowTitle(), QStringLiteral("'%1' is not a valid date.\r").arg(typed) + reason);
    // Back into the box, once the focus change that led here has settled.
    QTimer::singleShot(0, edit_, [edit = edit_] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void DateEdit::showCalendar()
{
    if (!isEnabled())
        return;
    // Unfinished typing that still parses chooses the page; otherwise date_ is used, and today if
    // that is null.
    const auto typed = qel::text::shortDateFromText(edit_->text(), centuryStart_, format_);
    QDate start = typed ? *typed : date_;
    if (!start.isValid())
        start = QDate::currentDate();
    calendar_->setDateRange(minimum_, maximum_);
    calendar_->setSelectedDate(std::clamp(start, minimum_, maximum_));
    calendar_->setCurrentPage(calendar_->selectedDate().year(), calendar_->selectedDate().month());

    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // If there is no room below the box, the popup opens above it.
        if (at.y() + popup_->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        // std::max keeps the upper bound at or above the lower one when the popup is wider than
        // the screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::hideCalendar()
{
    popup_->hide();
}

bool DateEdit::isCalendarShown() const
{
    return popup_->isVisible();
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window or a popup (the calendar, a menu) takes the focus only for a while.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                commit();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
                showCalendar();
                // The key is consumed, so the line never sees F4 or Alt+Down.
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                commit(); // and on to the window, as in any box
        }
    } else if (watched == calendar_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Inside the calendar, F4 closes it just as it opens it from the line.
        if (key == Qt::Key_Escape || key == Qt::Key_F4) {
            hideCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qel::ui

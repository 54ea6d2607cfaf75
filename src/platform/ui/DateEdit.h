#pragma once

// A date box: the short date typed in full ("3/15/1970", "3/15/70", "3-15-1970"), or picked from a
// drop-down calendar (the button, F4 or Alt+Down), or emptied. What is typed is taken when the box
// is left or Enter is pressed: a text that is no date of the calendar, or lies outside the box's
// range, is refused with a message and stays in the box, with the focus, to be mended; the date
// shown before is kept meanwhile. Tab leaves the box like any other.

#include "platform/text/ShortDate.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace qel::ui {

class DateEdit : public QWidget {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The box's date; a null date when the box is empty.
    QDate date() const { return date_; }
    // Shows `date` (a null date empties the box) and drops what was being typed.
    void setDate(const QDate& date);

    // The format dates are shown in; the workstation's short date format unless set.
    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format);

    // The dates a user may enter (1/1/1800 to 12/31/2199 unless set).
    QDate minimumDate() const { return minimum_; }
    QDate maximumDate() const { return maximum_; }
    void setDateRange(const QDate& minimum, const QDate& maximum);

    // A year typed with one or two digits falls in the hundred years from this one on (1950
    // unless set): a box for dates that lie behind starts it at text::pastCenturyStart().
    int centuryStart() const { return centuryStart_; }
    void setCenturyStart(int year) { centuryStart_ = year; }

    // Takes the typed text as the date, as leaving the box does. False, after the message, when the
    // text is refused.
    bool commit();
    // Whether the box shows a text that is not its date: typed and not yet taken, or refused.
    bool holdsUntakenText() const;
    // The date box `widget` belongs to (its typing box or the box itself), if any.
    static DateEdit* of(QWidget* widget);

    // The calendar opens on the date typed or shown, or on today when the box is empty.
    void showCalendar();
    void hideCalendar();
    bool isCalendarShown() const;

    QLineEdit* lineEdit() const { return edit_; }
    QCalendarWidget* calendarWidget() const { return calendar_; }
    QToolButton* calendarButton() const { return button_; }

signals:
    // Every change of the date, also by setDate.
    void dateChanged(const QDate& date);
    // A change made by the user: typed and taken, picked in the calendar, or emptied.
    void dateEdited(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QDate& date);
    void fitText();
    void showDate();
    QString textOf(const QDate& date) const;
    void refuse(const QString& reason);

    QLineEdit* edit_ = nullptr;
    QToolButton* button_ = nullptr;
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QString format_;
    QDate date_;
    QDate minimum_{1800, 1, 1};
    QDate maximum_{2199, 12, 31};
    int centuryStart_ = qel::text::TwoDigitYearStart;
};

} // namespace qel::ui

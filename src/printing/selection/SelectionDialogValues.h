#pragma once

#include <QDate>
#include <QString>

// The criteria that the selection dialogs of the print-names window set for the run: the dates,
// visits and attendance dialogs write them, the secondary filters of a run read them. They live as
// long as the window.

// "Select Dates for Printing".
struct DateSelection {
    enum Kind { Months = 0, DateRange = 2, AgeRange = 3, YearRange = 4, BlankDate = 5 };
    int field = 0;  // DateCriterionField: 0 "Birth" to 9 "Last Update", as DateSelectionFields
    int kind = Months;
    int monthFrom = 1, monthTo = 1;
    QDate rangeFrom, rangeTo;
    int numberFrom = 0, numberTo = 0;  // age in years (0 to 110) or calendar year (1900 to 2099)
};

// The columns of the date fields 0 to 9.
inline constexpr const char* DateSelectionFields[10] = {
    "Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
    "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};

// "Select Visits for Printing": a visit by the visitor (anyone when empty) within the dates (any
// date when `from` is null).
struct VisitSelection {
    QString visitor;
    QDate from, to;
};

// "Attendance Select".
struct AttendanceSelection {
    enum Kind { OnDate = 0, EventOnDate = 1, PresentCount = 2, AbsenceCount = 3 };
    enum CountMode { Exactly = 0, OrMore = 1, OrFewer = 2 };
    int kind = OnDate;
    QDate from, to;
    QString event;  // at most 20 characters
    int countMode = Exactly;
    int count = 0;
    int listSize = 0;  // the dates the weekly fill produced
};

struct SelectionDialogValues {
    DateSelection dates;
    VisitSelection visits;
    AttendanceSelection attendance;
};

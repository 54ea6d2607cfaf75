#pragma once

// The pages of the attendance forms window: sign-in sheets in two columns (a blank to tick and the
// name, optionally beside the person's bar code) and roll-book pages (the name and a row of boxed
// cells, one per meeting, odd rows shaded, blank rows for newcomers at the end). One statement
// prints one list; the SS classes print one list each, every class of the pick list or the
// classes chosen. Continuation pages repeat the headline with " - Page " and their number.

#include "attendance/entry/AttendanceGroups.h"
#include "attendance/forms/RollBookGrid.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qel::db {
class Dataset;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::attendance {

enum class AttendanceFormKind { SignInSheet, RollBook };

struct AttendanceFormsChoices {
    AttendanceFormKind kind = AttendanceFormKind::SignInSheet;
    bool printTitles = false;
    bool printSuffix = false;
    bool printBarCode = true;  // sign-in sheets only
    QString headline;
    AttendanceGroup group = AttendanceGroup::AllNames;
    // The SS classes chosen when more than one is: each prints as a list of its own.
    QStringList classes;
    // Roll books.
    QDate startDate;
    RollInterval interval = RollInterval::Week;
    RollBoxSize boxSize = RollBoxSize::Small;
    int cells = PortraitCells;
    int blankLines = 5;
    int shade = 0;  // percent, on odd rows
};

// What the print asks of its window.
struct AttendanceFormsHooks {
    // The names of the one statement, already run.
    std::function<qel::db::Dataset&()> names;
    // Runs the statement of one SS class and gives its names.
    std::function<qel::db::Dataset&(const QString& ssClass)> classNames;
    // Lets the window's events run; false once printing is to stop.
    std::function<bool()> keepGoing;
    std::function<void(const QString& text)> status;
    std::function<void(int maximum)> progressRange;
    std::function<void(int position)> progress;
};

// The name as the forms print it: "Last Name", the suffix, ", ", the title and the "Goes By",
// cut to 40 characters.
QString AttendanceNameLine(const QString& lastName, const QString& suffix, const QString& title, const QString& goesBy,
                           bool withTitle, bool withSuffix);

// The classes the every-class group prints: each item of the list trimmed and cut to 20
// characters, without the empty ones, "Unknown/Undefined" and "No Class".
QStringList EveryClassList(const QStringList& ssClasses);

// The print of the window's choices. The page's orientation is the canvas's paper.
void PrintAttendanceForms(qel::report::ReportCanvas& canvas, const AttendanceFormsChoices& choices,
                          const AttendanceFormsHooks& hooks);

} // namespace qel::attendance

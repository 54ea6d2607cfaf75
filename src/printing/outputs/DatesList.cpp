/*
 * Prints the Dates list: each filtered name with the date from its DTP column, in one of four
 * formats. Without sorting, or for the full date, lines print in the run's order as they are read.
 * Sorted by day or month and day, each line is first stored with a key in front by DatesListEntry.
 * After the walk SortedDatesList orders the lines and strips the keys, and they print with
 * progress restarted over their count.
 */
#include "printing/outputs/DatesList.h"

#include "printing/outputs/PrintRunContext.h"

#include "core/DateTexts.h"
#include "platform/report/ReportCanvas.h"

#include <algorithm>

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

enum DatesListFormat { DayOnly = 0, MonthDay = 1, DayMonth = 2, FullDate = 3 };

QString day(const QDate& date) { return TwoDigitText(QString::number(date.day())); }
QString month(const QDate& date) { return TwoDigitText(QString::number(date.month())); }

// The key's length with its blank: "DD " is 3 and "MM/DD " is 6; SortedDatesList removes exactly
// this many characters.
int keyLength(int dateFormat) { return dateFormat == DayOnly ? 3 : 6; }

} // namespace

QString TwoDigitText(const QString& number)
{
    return number.size() == 1 ? QLatin1Char('0') + number : number.left(2);
}

QString DatesListText(int dateFormat, const QDate& date)
{
    const bool blank = !date.isValid();
    switch (dateFormat) {
    case DayOnly: return blank ? QStringLiteral("--") : day(date);
    case MonthDay: return blank ? QStringLiteral("--/--") : month(date) + QLatin1Char('/') + day(date);
    case DayMonth: return blank ? QStringLiteral("--/--") : day(date) + QLatin1Char('/') + month(date);
    default: return qel::core::DateToDisplayText(date);
    }
}

QString DatesListEntry(int dateFormat, const QDate& date, const QString& name)
{
    // Day/Month keeps the month first in its key, so that the list follows the calendar.
    QString key;
    if (dateFormat == DayOnly)
        key = date.isValid() ? day(date) : QStringLiteral("--");
    else
        key = date.isValid() ? month(date) + QLatin1Char('/') + day(date) : QStringLiteral("--/--");
    // Example for Day/Month on 15 March: the key is "03/15", so the entry is "03/15
    // Smith<TAB>15/03", and it prints as "Smith<TAB>15/03".
    return key + QLatin1Char(' ') + name + QLatin1Char('\t') + DatesListText(dateFormat, date);
}

QStringList SortedDatesList(int dateFormat, QStringList entries)
{
    // The dashes of an empty date sort before the digits.
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        // Case-insensitive order comes first, with a case-sensitive tie-break so that names
        // differing only in case still get a fixed order.
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    for (QString& entry : entries)
        entry.remove(0, keyLength(dateFormat));
    return entries;
}

void PrintDatesList(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const OfficesVisitsChoices& options = run.choices().officesVisits;
    // An out-of-range format is clamped to 0..3, and 3 (full date) is never keyed, so it prints in
    // walk order even when sorting by date is asked.
    const int format = std::clamp(options.dateFormat, 0, 3);
    const bool keyed = options.sortByDate && format != FullDate;
    canvas.setMargins(0.5, 0.5, 0.625, canvas.rightMargin());
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.625, 2.75));
    canvas.addTab(TabStop::following(1.5));
    run.PrintFirstHeadline();
    if (options.sortByDate)
        run.display().setStatusText(QStringLiteral("  Filtering names..."));

    // The leading tab puts the name at the first tab stop and the date, after its own tab, at the
    // second.
    const auto printEntry = [&](const QString& line) {
        canvas.println(QLatin1Char('\t') + line);
        run.CountName();
        run.CheckPageBreak();
    };
    QStringList entries;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        run.BuildLabelNameLine();
        const QDate date = StoredDate(run.RowText(QStringLiteral("DTP")));
        if (options.maskBlankDates && !date.isValid())
            continue;  // neither printed nor counted
        if (keyed)
            entries << DatesListEntry(format, date, run.CurrentNameLine);
        else
            printEntry(run.CurrentNameLine + QLatin1Char('\t') + DatesListText(format, date));
    }

    if (!entries.isEmpty() && run.StillRunning()) {
        // The second pass restarts progress over the sorted entries and stops early once the run
        // is no longer running.
        run.display().setProgressMaximum(int(entries.size()));
        run.display().setProgress(0);
        run.RecordsScanned = 0;
        run.display().setStatusText(QStringLiteral("  Printing..."));
        for (const QString& entry : SortedDatesList(format, entries)) {
            if (!run.StillRunning())
                break;
            printEntry(entry);
            run.RowScanned(20);
        }
    }
    run.EndOfRun();
    run.display().setStatusText(QStringLiteral("  Finished."));
}

} // namespace qel::printing

#include "printing/outputs/AttendanceGrid.h"

#include "core/ProgramState.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/settings/TLocalPreferences.h"
#include "platform/report/ReportCanvas.h"

#include <array>

namespace qel::printing {

using qel::core::schema::IndivIdField;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

constexpr int MaxGridDates = 30;
constexpr int EventWidth = 20;
constexpr double CellWidth = 0.25;
constexpr double CellMargin = 0.08;

// The grid's columns: the name, one cell per date and the total. Every fifth cell is shaded,
// and every cell of a shaded line.
void setGridTabs(ReportCanvas& canvas, int dates, bool shadedLine)
{
    const int shade = qel::core::Program().GlobalLocalPreferences.LineShade();
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.5, 2.6));
    for (int cell = 1; cell <= dates + 1; ++cell) {
        TabStop stop = TabStop::following(CellWidth).withMargin(CellMargin);
        if (shadedLine || cell % 5 == 0)
            stop.withShade(shade);
        canvas.addTab(stop);
    }
}

// The stored event is cut to the column's width; a longer choice matches its stored start.
QString eventKey(const QString& event)
{
    return qel::core::TextKey(event.left(EventWidth));
}

} // namespace

QString PadTwoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

GridHeadings BuildGridHeadings(const QList<QDate>& dates)
{
    // English month names, whatever the workstation's language.
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    GridHeadings headings{QStringLiteral("\t\t"), QStringLiteral("\t\t")};
    int previousMonth = 0;
    for (const QDate& date : dates) {
        if (date.month() != previousMonth)
            headings.months += QLatin1String(months.at(size_t(date.month() - 1)));
        headings.months += QLatin1Char('\t');
        previousMonth = date.month();
        headings.days += PadTwoDigits(date.day()) + QLatin1Char('\t');
    }
    return headings;
}

void PrintGridHeadings(PrintRunContext& run, const GridHeadings& headings)
{
    ReportCanvas& canvas = run.canvas();
    const double size = run.choices().fontSize;
    canvas.setFont(run.choices().fontName, size == 10 ? 7 : 10);
    canvas.println(headings.months);
    canvas.println(headings.days + QLatin1Char('T'));
    canvas.setFontSize(size);
}

void GridPageBreak(PrintRunContext& run, const GridHeadings& headings)
{
    if (run.canvas().linesLeft() >= 1)
        return;
    run.NewPageWithHeadline();
    // A wide grid's landscape page ends higher than a letter page's section.
    ReportCanvas& canvas = run.canvas();
    canvas.setSectionBottom(canvas.pageHeight() - canvas.bottomMargin());
    PrintGridHeadings(run, headings);
}

QList<bool> GridMarks(const QList<QDate>& dates, const QList<PersonLookups::Attendance>& rows, const QString& event)
{
    QList<bool> marks(dates.size(), false);
    const QString wanted = eventKey(event);
    for (const PersonLookups::Attendance& row : rows) {
        if (eventKey(row.event) != wanted)
            continue;
        const qsizetype at = dates.indexOf(row.date);
        if (at >= 0)
            marks[at] = true;
    }
    return marks;
}

void PrintAttendanceGrid(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const PrintRunChoices& choices = run.choices();
    const QList<QDate> dates = choices.attendanceGridDates.mid(0, MaxGridDates);
    canvas.clearTabs();
    canvas.setMargins(0.5, 0.5, 0.625, 0);
    run.PrintFirstHeadline();
    // The grid names people as they are called; the window's choice stays for the next run.
    run.FormalNames = false;
    setGridTabs(canvas, int(dates.size()), false);
    const GridHeadings headings = BuildGridHeadings(dates);
    PrintGridHeadings(run, headings);

    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        // The person's attendance is one read, for the names choice and the marks alike.
        const QList<PersonLookups::Attendance> rows = run.lookups().attendance(run.RowInt(IndivIdField));
        if ((!choices.attendanceAllNames && rows.isEmpty()) || !run.NamePassesFilters())
            continue;
        run.CountName();
        run.BuildLabelNameLine();
        setGridTabs(canvas, int(dates.size()), run.NamesPrinted % 5 == 0);
        QString line = QLatin1Char('\t') + run.CurrentNameLine + QLatin1Char('\t');
        int present = 0;
        for (const bool marked : GridMarks(dates, rows, choices.attendanceEvent)) {
            line += marked ? QStringLiteral("P\t") : QStringLiteral(".\t");
            present += marked ? 1 : 0;
        }
        canvas.println(line + QString::number(present));
        GridPageBreak(run, headings);
    }
    setGridTabs(canvas, int(dates.size()), false);
    run.EndOfRun();
    canvas.setFontSize(choices.fontSize);
    canvas.clearTabs();
}

} // namespace qel::printing

/*
 * Prints a worship event's flow sheet and its personnel list onto a report canvas, reading the
 * database directly by event id. eventOf loads the event's heading fields. The flow sheet adds a
 * Deacon column only when some element names a deacon, and FlowSheet lays out the tab stops,
 * title, headings, page breaks with a continued title and page numbers, and the comments memo. The
 * personnel list prints individuals, the praise team, then groups and their leaders, restarting
 * LineShading for each section. Between rows it checks the run's keepGoing, so an abort stops the
 * printout.
 */
#include "modules/worship/WorshipPrintouts.h"

#include "core/schema/CommonNames.h"
#include "modules/printouts/TrimPhones.h"
#include "modules/worship/ElementLists.h"
#include "modules/worship/WorshipTimes.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"

#include <QDate>

#include <vector>

namespace qel::modules {

using qel::core::schema::HomePhoneField;
using qel::core::schema::WorkPhoneField;
using qel::db::columnText;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::db::Trim;
using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::Tab;
using qel::report::TabStop;

namespace {

// Blanks printed in the last column, for ticking off confirmations and reminders by hand.
const QString ConfirmRemind = QStringLiteral("______    ______");

const QString EventIdField = QStringLiteral("Event ID Num");
const QString ParticipantField = QStringLiteral("Element Participant Name");

// The elements of one event in their order.
Query& inElementOrder(Query& elements)
{
    // Elements with equal order values fall back to element id, so their printed order is stable.
    // The query's select must already be set, since this opens it.
    elements.setSortOrder({QStringLiteral("Element Order"), QStringLiteral("Element ID Num")});
    elements.open();
    return elements;
}

struct Event {
    QString name;
    QDate date;
    QTime start;
    QString location;
    QString theme;
    QString comments;
};

// When no row matches, this returns a default Event with empty texts and an invalid date and time;
// titleBlock leaves invalid or empty parts out. The date is parsed as ISO text, so any other form
// gives an invalid date.
Event eventOf(qel::db::Connection& connection, qint32 eventId)
{
    Select select(connection, QStringLiteral("WorshipEvents"));
    for (const char* field : {"Event Name", "Event Date", "Event Start Time", "Event Location", "Event Theme", "Event Comments"})
        select.column(QLatin1String(field));
    select.where(Filter::where(EventIdField, Op::Equal, eventId));
    Query row(connection);
    row.setSelect(select);
    row.open();
    if (row.isEmpty())
        return {};
    return {columnText(row, QStringLiteral("Event Name"), Trim::BothEnds),
            QDate::fromString(row.value(QStringLiteral("Event Date")).toString(), Qt::ISODate),
            StoredTime(row.value(QStringLiteral("Event Start Time"))), columnText(row, QStringLiteral("Event Location"), Trim::BothEnds),
            columnText(row, QStringLiteral("Event Theme"), Trim::BothEnds), row.value(QStringLiteral("Event Comments")).toString()};
}

// ---- flow sheet

struct FlowColumn {
    QString title;
    double width;        // without the deacon column
    double deaconWidth;  // with it
    Justify justify = Justify::Left;
};

// Landscape letter: 10 inches between the margins either way.
const std::vector<FlowColumn> FlowColumns{
    {QStringLiteral("Time"), 0.75, 0.75, Justify::Left},
    {QStringLiteral("Min."), 0.45, 0.45, Justify::Right},
    {QStringLiteral("Participant"), 1.6, 1.35},
    {QStringLiteral("Element"), 1.4, 1.2},
    {QStringLiteral("Title"), 1.8, 1.5},
    {QStringLiteral("Location"), 1.0, 0.95},
    {QStringLiteral("Audio"), 1.0, 0.95},
    {QStringLiteral("Visual"), 1.0, 0.95},
    {QStringLiteral("Lighting"), 1.0, 0.95},
    {QStringLiteral("Deacon"), 0.0, 0.95},
};
// Inches. Both widths sum to 10: without the deacon 0.75+0.45+1.6+1.4+1.8+4×1.0 = 10, and with it
// 0.75+0.45+1.35+1.2+1.5+5×0.95 = 10.
constexpr double FlowMargin = 0.5;
constexpr double FlowCellMargin = 0.04;
constexpr double FlowFooterGap = 0.35; // baseline of the page number above the paper's foot

class FlowSheet {
public:
    FlowSheet(ReportCanvas& canvas, const Event& event, bool deacon, const WorshipFont& font)
        : canvas_(canvas), event_(event), deacon_(deacon), font_(font)
    {
    }

    void begin()
    {
        canvas_.setMargins(FlowMargin, FlowMargin + 0.3, FlowMargin, FlowMargin);
        canvas_.useFontLineHeight();
        canvas_.clearTabs();
        // Deacon is the last entry of FlowColumns, so leaving it out means using one column fewer:
        // nine stops instead of ten.
        const qsizetype count = deacon_ ? FlowColumns.size() : FlowColumns.size() - 1;
        for (qsizetype i = 0; i < count; ++i) {
            const FlowColumn& column = FlowColumns[size_t(i)];
            // The first stop is anchored at the left margin and each later one follows its
            // neighbour; each is narrowed by FlowCellMargin so adjacent cells do not touch.
            TabStop stop = i == 0 ? TabStop::at(FlowMargin, deacon_ ? column.deaconWidth : column.width, column.justify)
                                  : TabStop::following(deacon_ ? column.deaconWidth : column.width, column.justify);
            canvas_.addTab(stop.withMargin(FlowCellMargin));
            headings_ << column.title;
        }
        titleBlock();
        columnHeading();
    }

    void element(const QStringList& cells)
    {
        // The page breaks before the line when no line is left, and the new page carries the
        // column headings.
        if (canvas_.linesLeft() <= 0)
            nextPage();
        // A leading Tab puts the first cell at the first stop.
        canvas_.println(Tab + cells.join(Tab));
    }

    void comments()
    {
        if (event_.comments.trimmed().isEmpty())
            return;
        canvas_.println();
        // At least two lines must remain, so the Comments heading is never left alone at the page
        // foot.
        if (canvas_.linesLeft() <= 1)
            nextPage();
        canvas_.setFont(font_.name, font_.size);
        canvas_.setBold(true);
        canvas_.printLeft(canvas_.sectionLeft(), QStringLiteral("Comments/Evaluation"));
        canvas_.setBold(false);
        canvas_.newLine();
        qel::report::MemoBuffer memo(event_.comments, FlowMargin, canvas_.pageWidth() - FlowMargin);
        while (true) {
            // At least one memo line is asked for even when none is left. Each overflow continues
            // on a new page without column headings.
            canvas_.printMemo(memo, std::max(1, canvas_.linesLeft()));
            if (memo.finished())
                break;
            nextPage(false);
        }
    }

    // Only the last page's number is printed here; earlier pages get theirs in nextPage.
    void end() { pageNumber(); }

private:
    void titleBlock()
    {
        const double middle = canvas_.pageWidth() / 2;
        canvas_.home();
        canvas_.setFont(font_.name, font_.size + 4);
        canvas_.setBold(true);
        canvas_.printCenter(middle, event_.name);
        canvas_.newLine();
        canvas_.setFont(font_.name, font_.size);
        canvas_.setBold(false);
        QStringList when;
        if (event_.date.isValid())
            when << event_.date.toString(QStringLiteral("dddd, MMMM d, yyyy"));
        if (event_.start.isValid())
            when << WorshipTimeText(event_.start);
        if (!event_.location.isEmpty())
            when << event_.location;
        // The date, start and location are joined with " - "; when all are missing an empty line
        // is printed.
        canvas_.printCenter(middle, when.join(QStringLiteral("  -  ")));
        canvas_.newLine();
        if (!event_.theme.isEmpty()) {
            canvas_.setItalic(true);
            canvas_.printCenter(middle, QStringLiteral("Theme: ") + event_.theme);
            canvas_.setItalic(false);
            canvas_.newLine();
        }
        canvas_.newLine();
    }

    void columnHeading()
    {
        // Column headings print two points smaller than the body font.
        canvas_.setFont(font_.name, font_.size - 2);
        canvas_.setBold(true);
        canvas_.setUnderline(true);
        canvas_.println(Tab + headings_.join(Tab));
        canvas_.setBold(false);
        canvas_.setUnderline(false);
    }

    void pageNumber()
    {
        // The line position is saved and restored, so printing the footer near the paper's foot
        // does not move where the next body line goes.
        const double lineTop = canvas_.lineTop();
        canvas_.setFont(font_.name, font_.size - 2);
        canvas_.setY(canvas_.pageHeight() - FlowFooterGap);
        canvas_.printCenter(canvas_.pageWidth() / 2,
                            QStringLiteral("Page ") + QString::number(canvas_.pageNumber()));
        canvas_.setLineTop(lineTop);
    }

    void nextPage(bool withColumns = true)
    {
        // The number goes on the page being left, so it is printed before newPage.
        pageNumber();
        canvas_.newPage();
        canvas_.home();
        canvas_.setFont(font_.name, font_.size);
        canvas_.setBold(true);
        canvas_.printLeft(canvas_.sectionLeft(), event_.name + QStringLiteral(" - continued"));
        canvas_.setBold(false);
        canvas_.newLine();
        canvas_.newLine();
        if (withColumns)
            columnHeading();
        else
            canvas_.setFont(font_.name, font_.size);
    }

    ReportCanvas& canvas_;
    const Event& event_;
    bool deacon_;
    WorshipFont font_;
    QStringList headings_;
};

// ---- personnel list

QString phoneCells(const QString& home, const QString& work)
{
    // Home and work numbers are separated by a tab so they fill two columns.
    return TrimPhones(home) + Tab + TrimPhones(work);
}

void personnelTabs(ReportCanvas& canvas, std::initializer_list<double> widths, bool confirmColumn)
{
    canvas.clearTabs();
    bool first = true;
    for (const double width : widths) {
        // The first stop is at 0.55 inch and each later one follows the previous stop.
        canvas.addTab(first ? TabStop::at(0.55, width) : TabStop::following(width));
        first = false;
    }
    if (confirmColumn)
        canvas.addTab(TabStop::at(9.325, 1));
}

} // namespace

// A default page setup except for landscape orientation.
qel::report::PageSetup WorshipPage()
{
    qel::report::PageSetup page;
    page.orientation = qel::report::Orientation::Landscape;
    return page;
}

bool EventNamesDeacon(qel::db::Connection& connection, qint32 eventId)
{
    // Counts the event's elements whose deacon is not null and not blank after trimming; any count
    // above zero adds the Deacon column.
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM \"WorshipEventElements\" WHERE \"Event ID Num\" = ? "
                                      "AND \"Element Deacon\" IS NOT NULL AND TRIM(\"Element Deacon\") <> ''"),
                       {eventId})
               .toInt()
           > 0;
}

void PrintFlowSheet(ReportCanvas& canvas, qel::report::ReportRun* run, qel::db::Connection& connection, qint32 eventId,
                    const WorshipFont& font)
{
    const Event event = eventOf(connection, eventId);
    const bool deacon = EventNamesDeacon(connection, eventId);
    FlowSheet sheet(canvas, event, deacon, font);
    sheet.begin();
    // The text columns of a line, after its two times, in the order of the sheet's columns.
    QStringList textFields{ParticipantField,
                           QStringLiteral("Element"),
                           QStringLiteral("Element Title"),
                           QStringLiteral("Element Location"),
                           QStringLiteral("Element Audio"),
                           QStringLiteral("Element Visual"),
                           QStringLiteral("Element Lighting")};
    // The deacon field is appended last, matching the Deacon column's place at the end of
    // FlowColumns.
    if (deacon)
        textFields << QStringLiteral("Element Deacon");
    Select select(connection, QStringLiteral("WorshipEventElements"));
    select.column(QStringLiteral("Element Running Time")).column(QStringLiteral("Element Time"));
    for (const QString& field : std::as_const(textFields))
        select.column(field);
    // The order and id are selected for the sort in inElementOrder.
    select.column(QStringLiteral("Element Order")).column(QStringLiteral("Element ID Num"));
    select.where(Filter::where(EventIdField, Op::Equal, eventId));
    Query rows(connection);
    rows.setSelect(select);
    for (inElementOrder(rows).first(); !rows.eof(); rows.next()) {
        // An aborted run stops the element lines, but the comments and the page number are still
        // printed.
        if (run && !run->keepGoing())
            break;
        const QVariant minutes = rows.value(QStringLiteral("Element Time"));
        QStringList cells{WorshipTimeText(StoredTime(rows.value(QStringLiteral("Element Running Time")))),
                          minutes.isNull() ? QString() : QString::number(minutes.toInt())};
        for (const QString& field : std::as_const(textFields))
            cells << columnText(rows, field, Trim::BothEnds);
        sheet.element(cells);
    }
    sheet.comments();
    sheet.end();
}

// A line is shaded when the count has reached the frequency, and the count then restarts at 1.
// With frequency 2 the count goes 2 shaded, 1, 2 shaded, so every second line is shaded. With
// shading off no line is.
bool LineShading::nextLine()
{
    const bool shaded = on_ && counter_ == frequency_;
    if (shaded)
        counter_ = 0;
    ++counter_;
    return shaded;
}

// The query's distinct works on raw values, so names that match after trimming are merged again
// here. The result is sorted without regard to case.
QStringList ParticipatingGroups(qel::db::Connection& connection, qint32 eventId)
{
    Select select(connection, QStringLiteral("WorshipEventElements"));
    select.column(ParticipantField)
        .where(Filter::where(EventIdField, Op::Equal, eventId) && Filter::where(ParticipantTypeField, Op::Equal, GroupType))
        .distinct();
    Query rows(connection);
    rows.setSelect(select);
    rows.open();
    QStringList names;
    for (rows.first(); !rows.eof(); rows.next())
        if (const QString name = columnText(rows, ParticipantField, Trim::BothEnds); !names.contains(name))
            names << name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void PrintPersonnelList(ReportCanvas& canvas, qel::report::ReportRun* run, qel::db::Connection& connection,
                        qint32 eventId, const PersonnelChoices& choices)
{
    const Event event = eventOf(connection, eventId);
    canvas.setMargins(0.65, 0.65, 0.55, 0.0);
    canvas.setFont(choices.font.name, choices.font.size);
    // Five data stops plus the confirm column.
    personnelTabs(canvas, {2.3, 2.25, 2.25, 1.05, 1.05}, true);
    canvas.home();
    canvas.setBold(true);
    // The title is centred on 5.5 inches.
    canvas.printCenter(5.5, QStringLiteral("Worship Event Personnel for ") + event.name + QStringLiteral(", ")
                                + qel::text::shortDateText(event.date));
    canvas.setBold(false);
    canvas.newLine();
    canvas.newLine();

    LineShading shading(choices.useShading, choices.frequency);
    // One data line, shaded by the rule, on a new page when this one is full.
    const auto line = [&](const QString& text) {
        // The page breaks before a data line when the page is full; the section heading is not
        // repeated on the new page.
        if (canvas.linesLeft() <= 0) {
            canvas.newPage();
            canvas.home();
        }
        // The shade applies to this one line only and is cleared afterwards, so headings and blank
        // lines are never shaded.
        canvas.setTabShade(shading.nextLine() ? choices.shadePercent : 0);
        canvas.println(text);
        canvas.setTabShade(0);
        if (run)
            run->countPrinted();
    };
    const auto heading = [&](const QString& text) {
        canvas.setBold(true);
        canvas.setUnderline(true);
        canvas.println(Tab + text);
        canvas.setBold(false);
        canvas.setUnderline(false);
    };
    // The participants of one type, one line per element.
    const auto elementsOf = [&](Query& rows, const QString& type) -> Query& {
        Select select(connection, QStringLiteral("WorshipEventElements"));
        for (const QString& field : {ParticipantField, QStringLiteral("Element"), QStringLiteral("Element Title"),
                                     HomePhoneField, WorkPhoneField, QStringLiteral("Element Order"),
                                     QStringLiteral("Element ID Num")})
            select.column(field);
        select.where(Filter::where(EventIdField, Op::Equal, eventId) && Filter::where(ParticipantTypeField, Op::Equal, type));
        rows.setSelect(select);
        return inElementOrder(rows);
    };
    const auto elementCells = [](const Query& rows) {
        return columnText(rows, ParticipantField, Trim::BothEnds) + Tab + columnText(rows, QStringLiteral("Element"), Trim::BothEnds) + Tab
             + columnText(rows, QStringLiteral("Element Title"), Trim::BothEnds);
    };
    // With no run the list always goes on.
    const auto goOn = [run] { return !run || run->keepGoing(); };

    if (choices.individuals) {
        // Each section restarts the shading count, so its first lines shade the same way in every
        // section.
        shading.restart();
        heading(QStringLiteral("Participating Individuals\tElement\tTitle\tHome #\tWork #\tConfirm/Remind"));
        canvas.println();
        Query rows(connection);
        for (elementsOf(rows, IndividualType).first(); !rows.eof() && goOn(); rows.next())
            line(Tab + elementCells(rows) + Tab
                 + phoneCells(columnText(rows, HomePhoneField, Trim::BothEnds), columnText(rows, WorkPhoneField, Trim::BothEnds)) + Tab + ConfirmRemind);
    }
    if (choices.praiseTeam) {
        shading.restart();
        // In the stored order of the names, not the case-blind order of a sort order.
        Select select(connection, QStringLiteral("WorshipPraise"));
        select.column(QStringLiteral("Name"))
            .column(QStringLiteral("Role"))
            .column(HomePhoneField)
            .column(WorkPhoneField)
            .where(Filter::where(EventIdField, Op::Equal, eventId))
            .orderBy(QStringLiteral("Name"))
            .orderBy(QStringLiteral("Praise Team ID Num"));
        Query rows(connection);
        rows.setSelect(select);
        rows.open();
        bool first = true;
        for (rows.first(); !rows.eof() && goOn(); rows.next()) {
            // A blank line goes before the first praise row only, so an empty team adds no gap.
            // The rows have no heading of their own and use the individuals' columns.
            if (std::exchange(first, false))
                canvas.println();
            line(Tab + columnText(rows, QStringLiteral("Name"), Trim::BothEnds) + Tab + QStringLiteral("Praise Team") + Tab
                 + columnText(rows, QStringLiteral("Role"), Trim::BothEnds) + Tab
                 + phoneCells(columnText(rows, HomePhoneField, Trim::BothEnds), columnText(rows, WorkPhoneField, Trim::BothEnds)) + Tab + ConfirmRemind);
        }
    }
    if (choices.groupsLeaders) {
        shading.restart();
        canvas.println();
        heading(QStringLiteral("Participating Groups\tElement\tTitle"));
        canvas.println(Tab);
        Query rows(connection);
        for (elementsOf(rows, GroupType).first(); !rows.eof() && goOn(); rows.next())
            line(Tab + elementCells(rows) + Tab + Tab + Tab + ConfirmRemind);
        const QStringList groups = ParticipatingGroups(connection, eventId);
        if (!groups.isEmpty()) {
            shading.restart();
            // The leader table has four stops and no confirm column.
            personnelTabs(canvas, {2.3, 2.25, 1.05, 1.05}, false);
            canvas.println();
            heading(QStringLiteral("Group Name\tGroup Leader\tHome #\tWork #"));
            canvas.println(Tab);
            for (const QString& group : groups) {
                // Praise Team is skipped because the team has its own section. After an abort the
                // loop keeps running but prints nothing.
                if (group == QLatin1String("Praise Team") || !goOn())
                    continue;
                Select select(connection, QStringLiteral("WorshipGroups"));
                for (const char* field : {"Group Name", "Group Leader", "Group Leader Home Phone",
                                          "Group Leader Work Phone", "Group ID Num"})
                    select.column(QLatin1String(field));
                select.where(Filter::where(QStringLiteral("Group Name"), Op::Equal, group));
                Query leader(connection);
                leader.setSelect(select);
                // Groups that share a name are ordered by id; only the row the query stands on
                // after opening is printed.
                leader.setSortOrder({QStringLiteral("Group ID Num")});
                leader.open();
                if (!leader.isEmpty())
                    line(Tab + columnText(leader, QStringLiteral("Group Name"), Trim::BothEnds) + Tab
                         + columnText(leader, QStringLiteral("Group Leader"), Trim::BothEnds) + Tab
                         + phoneCells(columnText(leader, QStringLiteral("Group Leader Home Phone"), Trim::BothEnds),
                                      columnText(leader, QStringLiteral("Group Leader Work Phone"), Trim::BothEnds)));
            }
        }
    }
}

} // namespace qel::modules

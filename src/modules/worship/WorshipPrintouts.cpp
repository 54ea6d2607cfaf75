#include "modules/worship/WorshipPrintouts.h"

#include "modules/printouts/TrimPhones.h"
#include "modules/worship/ElementLists.h"
#include "modules/worship/WorshipTimes.h"
#include "platform/db/Connection.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/PageSetup.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace qel::modules {

using qel::report::Justify;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

const QString Tab = QStringLiteral("\t");
const QString ConfirmRemind = QStringLiteral("______    ______");

QString trimmed(const QSqlQuery& row, int column)
{
    return row.value(column).toString().trimmed();
}

struct Event {
    QString name;
    QDate date;
    QTime start;
    QString location;
    QString theme;
    QString comments;
};

Event eventOf(qel::db::Connection& connection, qint32 eventId)
{
    QSqlQuery row = connection.exec(QStringLiteral("SELECT \"Event Name\", \"Event Date\", \"Event Start Time\", "
                                                   "\"Event Location\", \"Event Theme\", \"Event Comments\" "
                                                   "FROM \"WorshipEvents\" WHERE \"Event ID Num\" = ?"),
                                    {eventId});
    if (!row.next())
        return {};
    return {trimmed(row, 0), QDate::fromString(row.value(1).toString(), Qt::ISODate), StoredTime(row.value(2)),
            trimmed(row, 3), trimmed(row, 4), row.value(5).toString()};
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
        const qsizetype count = deacon_ ? FlowColumns.size() : FlowColumns.size() - 1;
        for (qsizetype i = 0; i < count; ++i) {
            const FlowColumn& column = FlowColumns[size_t(i)];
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
        if (canvas_.linesLeft() <= 0)
            nextPage();
        canvas_.println(Tab + cells.join(Tab));
    }

    void comments()
    {
        if (event_.comments.trimmed().isEmpty())
            return;
        canvas_.println();
        if (canvas_.linesLeft() <= 1)
            nextPage();
        canvas_.setFont(font_.name, font_.size);
        canvas_.setBold(true);
        canvas_.printLeft(canvas_.sectionLeft(), QStringLiteral("Comments/Evaluation"));
        canvas_.setBold(false);
        canvas_.newLine();
        qel::report::MemoBuffer memo(event_.comments, FlowMargin, canvas_.pageWidth() - FlowMargin);
        while (true) {
            canvas_.printMemo(memo, std::max(1, canvas_.linesLeft()));
            if (memo.finished())
                break;
            nextPage(false);
        }
    }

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
        canvas_.setFont(font_.name, font_.size - 2);
        canvas_.setBold(true);
        canvas_.setUnderline(true);
        canvas_.println(Tab + headings_.join(Tab));
        canvas_.setBold(false);
        canvas_.setUnderline(false);
    }

    void pageNumber()
    {
        const double lineTop = canvas_.lineTop();
        canvas_.setFont(font_.name, font_.size - 2);
        canvas_.setY(canvas_.pageHeight() - FlowFooterGap);
        canvas_.printCenter(canvas_.pageWidth() / 2,
                            QStringLiteral("Page ") + QString::number(canvas_.pageNumber()));
        canvas_.setLineTop(lineTop);
    }

    void nextPage(bool withColumns = true)
    {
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
    return TrimPhones(home) + Tab + TrimPhones(work);
}

void personnelTabs(ReportCanvas& canvas, std::initializer_list<double> widths, bool confirmColumn)
{
    canvas.clearTabs();
    bool first = true;
    for (const double width : widths) {
        canvas.addTab(first ? TabStop::at(0.55, width) : TabStop::following(width));
        first = false;
    }
    if (confirmColumn)
        canvas.addTab(TabStop::at(9.325, 1));
}

} // namespace

qel::report::PageSetup WorshipPage()
{
    qel::report::PageSetup page;
    page.orientation = qel::report::Orientation::Landscape;
    return page;
}

bool EventNamesDeacon(qel::db::Connection& connection, qint32 eventId)
{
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
    QSqlQuery rows = connection.exec(
        QStringLiteral("SELECT \"Element Running Time\", \"Element Time\", \"Element Participant Name\", \"Element\", "
                       "\"Element Title\", \"Element Location\", \"Element Audio\", \"Element Visual\", "
                       "\"Element Lighting\", \"Element Deacon\" FROM \"WorshipEventElements\" "
                       "WHERE \"Event ID Num\" = ? ORDER BY \"Element Order\", \"Element ID Num\""),
        {eventId});
    while (rows.next()) {
        if (run && !run->keepGoing())
            break;
        QStringList cells{WorshipTimeText(StoredTime(rows.value(0))),
                          rows.value(1).isNull() ? QString() : QString::number(rows.value(1).toInt())};
        for (int column = 2; column < (deacon ? 10 : 9); ++column)
            cells << trimmed(rows, column);
        sheet.element(cells);
    }
    sheet.comments();
    sheet.end();
}

bool LineShading::nextLine()
{
    const bool shaded = on_ && counter_ == frequency_;
    if (shaded)
        counter_ = 0;
    ++counter_;
    return shaded;
}

QStringList ParticipatingGroups(qel::db::Connection& connection, qint32 eventId)
{
    QSqlQuery rows = connection.exec(QStringLiteral("SELECT DISTINCT \"Element Participant Name\" FROM "
                                                    "\"WorshipEventElements\" WHERE \"Event ID Num\" = ? "
                                                    "AND \"Element Participant Type\" = ?"),
                                     {eventId, GroupType});
    QStringList names;
    while (rows.next())
        if (const QString name = trimmed(rows, 0); !names.contains(name))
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
    personnelTabs(canvas, {2.3, 2.25, 2.25, 1.05, 1.05}, true);
    canvas.home();
    canvas.setBold(true);
    canvas.printCenter(5.5, QStringLiteral("Worship Event Personnel for ") + event.name + QStringLiteral(", ")
                                + qel::text::shortDateText(event.date));
    canvas.setBold(false);
    canvas.newLine();
    canvas.newLine();

    LineShading shading(choices.useShading, choices.frequency);
    // One data line, shaded by the rule, on a new page when this one is full.
    const auto line = [&](const QString& text) {
        if (canvas.linesLeft() <= 0) {
            canvas.newPage();
            canvas.home();
        }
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
    const auto elementsOf = [&](const QString& type) {
        return connection.exec(QStringLiteral("SELECT \"Element Participant Name\", \"Element\", \"Element Title\", "
                                              "\"Home Phone\", \"Work Phone\" FROM \"WorshipEventElements\" "
                                              "WHERE \"Event ID Num\" = ? AND \"Element Participant Type\" = ? "
                                              "ORDER BY \"Element Order\", \"Element ID Num\""),
                               {eventId, type});
    };
    const auto goOn = [run] { return !run || run->keepGoing(); };

    if (choices.individuals) {
        shading.restart();
        heading(QStringLiteral("Participating Individuals\tElement\tTitle\tHome #\tWork #\tConfirm/Remind"));
        canvas.println();
        QSqlQuery rows = elementsOf(IndividualType);
        while (rows.next() && goOn())
            line(Tab + trimmed(rows, 0) + Tab + trimmed(rows, 1) + Tab + trimmed(rows, 2) + Tab
                 + phoneCells(trimmed(rows, 3), trimmed(rows, 4)) + Tab + ConfirmRemind);
    }
    if (choices.praiseTeam) {
        shading.restart();
        QSqlQuery rows = connection.exec(QStringLiteral("SELECT \"Name\", \"Role\", \"Home Phone\", \"Work Phone\" "
                                                        "FROM \"WorshipPraise\" WHERE \"Event ID Num\" = ? "
                                                        "ORDER BY \"Name\", \"Praise Team ID Num\""),
                                         {eventId});
        bool first = true;
        while (rows.next() && goOn()) {
            if (std::exchange(first, false))
                canvas.println();
            line(Tab + trimmed(rows, 0) + Tab + QStringLiteral("Praise Team") + Tab + trimmed(rows, 1) + Tab
                 + phoneCells(trimmed(rows, 2), trimmed(rows, 3)) + Tab + ConfirmRemind);
        }
    }
    if (choices.groupsLeaders) {
        shading.restart();
        canvas.println();
        heading(QStringLiteral("Participating Groups\tElement\tTitle"));
        canvas.println(Tab);
        QSqlQuery rows = elementsOf(GroupType);
        while (rows.next() && goOn())
            line(Tab + trimmed(rows, 0) + Tab + trimmed(rows, 1) + Tab + trimmed(rows, 2) + Tab + Tab + Tab
                 + ConfirmRemind);
        const QStringList groups = ParticipatingGroups(connection, eventId);
        if (!groups.isEmpty()) {
            shading.restart();
            personnelTabs(canvas, {2.3, 2.25, 1.05, 1.05}, false);
            canvas.println();
            heading(QStringLiteral("Group Name\tGroup Leader\tHome #\tWork #"));
            canvas.println(Tab);
            for (const QString& group : groups) {
                if (group == QLatin1String("Praise Team") || !goOn())
                    continue;
                QSqlQuery leader = connection.exec(
                    QStringLiteral("SELECT \"Group Name\", \"Group Leader\", \"Group Leader Home Phone\", "
                                   "\"Group Leader Work Phone\" FROM \"WorshipGroups\" WHERE \"Group Name\" = ? "
                                   "ORDER BY \"Group ID Num\""),
                    {group});
                if (leader.next())
                    line(Tab + trimmed(leader, 0) + Tab + trimmed(leader, 1) + Tab
                         + phoneCells(trimmed(leader, 2), trimmed(leader, 3)));
            }
        }
    }
}

} // namespace qel::modules

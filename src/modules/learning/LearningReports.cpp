/*
 * Reads learning templates and learners' records from the database and draws the learning
 * printouts on a ReportCanvas. LoadTemplates and NamesByExperience build the row lists. Each Print
 * function then makes a LearningPage, which sets the font, keeps the shading count and the page
 * number, repeats the headline on continuation pages and wraps long notes across page breaks. The
 * print loops check goesOn before each row, so an aborted run stops them, and most call checkLines
 * after each line, so a page breaks as soon as it is full. CheckForSelectedFields sums the same
 * column widths the names list lays out, so the page can pick its orientation before printing.
 */
#include "modules/learning/LearningReports.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/ShortDate.h"

namespace qel::modules {

using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Query;
using qel::db::Select;
using qel::report::ReportCanvas;
using qel::report::Tab;
using qel::report::TabStop;

namespace {

// Right edge of every wrapped memo.
constexpr double MemoRight = 7.5;

QString dateText(const std::optional<QDate>& date) { return date ? qel::text::shortDateText(*date) : QString(); }

// Accepts a date value, or text whose first ten characters are an ISO date, so a stored date-time
// text keeps only its date part. Null, unparsable or invalid values give no date, and dateText
// prints nothing for them.
std::optional<QDate> storedDate(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                         : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Sets one absolute stop at `first` with width `firstWidth`, then stops that each follow the
// previous one by the given widths. For example, 0.65, 3.35, {2.85, 0.875} puts the topic, teacher
// and date columns side by side from 0.65.
void setTabs(ReportCanvas& canvas, double first, double firstWidth, std::initializer_list<double> widths)
{
    canvas.clearTabs();
    canvas.addTab(TabStop::at(first, firstWidth));
    for (double width : widths)
        canvas.addTab(TabStop::following(width));
}

// The stops of the label-colon-value layouts: label, " : ", value, then one more.
void setLabelTabs(ReportCanvas& canvas, double colon, double value)
{
    // With colon 1.4 and value 1.54, a line "\tTopic\t:\tX" puts the label at 0.65, the colon at
    // 1.4 and the value at 1.54; the comments memos start at 1.54 as well, so they line up with
    // the values.
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.65, 2.5));
    canvas.addTab(TabStop::at(colon, 6.25));
    canvas.addTab(TabStop::at(value, 2.5));
    canvas.addTab(TabStop::following(1.0));
}

// The page frame of one printout: the headline's continuation pages, the shading and the memos.
class LearningPage {
public:
    // Keeps references to the canvas and the settings, so both must outlive the page. A shadeEvery
    // below 1 is raised to 1.
    LearningPage(ReportCanvas& canvas, const LearningPrintSettings& settings)
        : canvas_(canvas), settings_(settings), shade_(std::max(1, settings.shadeEvery))
    {
        canvas_.setFont(settings.fontName, settings.fontSize);
    }

    ReportCanvas& canvas() { return canvas_; }
    ShadeCounter& shading() { return shade_; }
    // With no run attached, printing always goes on.
    bool goesOn() { return !settings_.run || settings_.run->keepGoing(); }

    // Shading off, then on for every n-th row.
    void shadeRow()
    {
        // Every row first clears the shade, then nextRow decides whether this row is shaded.
        canvas_.setTabShade(0);
        if (shade_.nextRow())
            canvas_.setTabShade(settings_.shadePercent);
    }

    void printHeadline()
    {
        // Prints nothing, not even the blank line, when the headline is empty.
        if (settings_.headline.isEmpty())
            return;
        canvas_.setBold(true);
        canvas_.println(Tab + settings_.headline);
        canvas_.setBold(false);
        canvas_.println();
    }

    // A new page when no line is left, under the headline with its page number.
    void checkLines()
    {
        // Breaks only when no line is left, so callers call it after each line they print.
        if (canvas_.linesLeft() > 0)
            return;
        breakPage();
    }

    // Turns shading off and restarts the shade count at 0 so each page counts its rows anew, then
    // numbers the continuation. pageCounter_ starts at 1, so the first break prints the headline
    // followed by " - 2". With an empty headline, the new page starts at the top with no title
    // line.
    void breakPage()
    {
        canvas_.setTabShade(0);
        shade_.restart(0);
        ++pageCounter_;
        canvas_.newPage();
        canvas_.home();
        if (!settings_.headline.isEmpty()) {
            canvas_.setBold(true);
            canvas_.println(Tab + settings_.headline + QStringLiteral(" - ") + QString::number(pageCounter_));
            canvas_.setBold(false);
            canvas_.println();
        }
    }

    // A long text wrapped from `left` to 7.5 from the current line on; what does not fit goes on
    // after a page break and an empty line. Nothing of it is cut.
    void printMemo(const QString& text, double left)
    {
        // While the memo needs more lines than remain, prints as many as fit, breaks the page and
        // adds an empty line, then prints the rest. For example, a 10-line memo with 4 lines left
        // prints 4, breaks, and prints the other 6 on the next page if they fit there.
        qel::report::MemoBuffer memo(text, left, MemoRight);
        while (canvas_.memoLinesLeft(memo) > canvas_.linesLeft()) {
            canvas_.printMemo(memo, canvas_.linesLeft());
            breakPage();
            canvas_.println();
        }
        canvas_.printMemo(memo);
    }

private:
    ReportCanvas& canvas_;
    const LearningPrintSettings& settings_;
    ShadeCounter shade_;
    // Number of the page being drawn; the first page is 1 and never shows its number.
    int pageCounter_ = 1;
};

void frameMargins(ReportCanvas& canvas, double left)
{
    // Margins shared by the framed printouts; `left` is passed as the third margin.
    canvas.setMargins(0.65, 0.75, left, 0.5);
}

// The responses block of the template printouts: "  :" and the list as a memo.
void printResponses(LearningPage& page, const QString& label, double memoLeft, const QString& responses)
{
    // Prints the underlined label, then "  :" and the responses wrapped from memoLeft, so a long
    // list continues on the next page at the same left edge.
    ReportCanvas& canvas = page.canvas();
    canvas.setUnderline(true);
    canvas.print(label);
    canvas.setUnderline(false);
    canvas.print(QStringLiteral("  :"));
    page.printMemo(responses, memoLeft);
}

// The topic lines of the with-notes printouts.
void printTopicWithNotes(LearningPage& page, const TemplatePrintRow::Topic& topic, bool notesAlways)
{
    // Checks the lines after each labelled line so a full page breaks before the next one. Notes
    // are wrapped from 1.45. Without notes, a false notesAlways prints "(None)" and a blank line,
    // while a true one prints no Notes line at all, as in the single-topic printout.
    ReportCanvas& canvas = page.canvas();
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tTopic\t:\t") + topic.topic.topic);
    canvas.setBold(false);
    page.checkLines();
    canvas.println(QStringLiteral("\tTeacher\t:\t") + topic.topic.teacher);
    page.checkLines();
    canvas.println(QStringLiteral("\tDate\t:\t") + dateText(topic.topic.date));
    page.checkLines();
    if (!topic.notes.isEmpty()) {
        canvas.print(QStringLiteral("\tNotes\t:"));
        page.printMemo(topic.notes, 1.45);
        canvas.println();
    } else if (!notesAlways) {
        canvas.println(QStringLiteral("\tNotes\t:\t(None)"));
        canvas.println();
    }
}

void printTopicLine(LearningPage& page, const TemplatePrintRow::Topic& topic)
{
    // Shades the row by the page's counter, prints topic, teacher and date on the three stops,
    // then breaks if the page is full.
    page.shadeRow();
    page.canvas().println(Tab + topic.topic.topic + Tab + topic.topic.teacher + Tab + dateText(topic.topic.date));
    page.checkLines();
}

// The responses after a template's topic table.
void printTableResponses(LearningPage& page, const TemplatePrintRow& experience)
{
    ReportCanvas& canvas = page.canvas();
    // Shading is cleared first, so the responses never sit on a band left from the last topic row.
    // A non-empty list gets its own two stops, the label at 0.65 and the colon text at 1.3, and
    // wraps from 1.55. This replaces the table's stops, so the next experience must set its tabs
    // again, which PrintAllExperiences does at the top of each loop.
    const QString responses = ResponsesText(experience.response);
    canvas.setTabShade(0);
    if (!responses.isEmpty()) {
        canvas.clearTabs();
        canvas.addTab(TabStop::at(0.65, 2.5));
        canvas.addTab(TabStop::at(1.3, 6.25));
        canvas.println();
        printResponses(page, QStringLiteral("\tResponses"), 1.55, responses);
        canvas.println();
    } else {
        canvas.println();
    }
}

void startTemplatePrintout(LearningPage& page)
{
    // Frame margins, top of page, then the headline, in that order, for the three template
    // printouts.
    frameMargins(page.canvas(), 0.65);
    page.canvas().home();
    page.printHeadline();
}

// Prints the last name, a comma and space, then the goes-by name.
QString nameOf(const NameLearningRow& row) { return row.lastName + QStringLiteral(", ") + row.goesBy; }

} // namespace

// Once counter_ reaches every_, nextRow returns true and resets the counter to 1, so one call in
// every every_ calls returns true. With every_ at 1, every row is shaded. With every_ at 3 and
// counter_ at 1, the calls return false, false, true, false, false, true.
bool ShadeCounter::nextRow()
{
    if (counter_ != every_) {
        ++counter_;
        return false;
    }
    counter_ = 1;
    return true;
}

// The column widths match the stops PrintNamesByExperience adds: 3.3, 2.0, 1.025 and 1.55 for
// topic, teacher, date and response, on top of 2.6. Portrait needs fewer than all four columns and
// a total under 7.51. Topic alone is 5.9 and fits; topic with teacher is 7.9 and does not;
// teacher, date and response give 7.175 and fit.
ColumnFit CheckForSelectedFields(const LearningColumns& columns)
{
    ColumnFit fit;
    fit.allFieldsSelected = columns.topic && columns.teacher && columns.date && columns.response;
    fit.width = 2.6 + (columns.topic ? 3.3 : 0) + (columns.teacher ? 2.0 : 0) + (columns.date ? 1.025 : 0)
                + (columns.response ? 1.55 : 0);
    fit.fitsPortrait = !fit.allFieldsSelected && fit.width < 7.51;
    return fit;
}

// Joins ResponseLines' items with ", "; an empty result is what the printouts test to skip the
// responses block.
QString ResponsesText(const QString& memo) { return ResponseLines(memo).join(QStringLiteral(", ")); }

// With an experience, only the first template of that exact name is kept, since the loop breaks
// after one row. Without one, all templates come in name order. Each kept template then gets its
// topics from a query of its own, ordered by topic id. Topic and teacher are trimmed, while
// comments are kept whole as notes. The ids list runs parallel to templates, so both must grow
// together.
QList<TemplatePrintRow> LoadTemplates(qel::db::Connection& connection, const std::optional<QString>& experience)
{
    const QString templateId = QStringLiteral("Learn TM ID Num");
    // Every experience in the stored order of its name, not the case-blind order of a sort order.
    Select select(connection, QStringLiteral("LearningTM"));
    select.column(templateId).column(QStringLiteral("Experience")).column(QStringLiteral("Response"));
    // Written out: an empty experience finds only a template of an empty one, never one without.
    if (experience)
        select.whereSql(select.sql(QStringLiteral("Experience")) + QStringLiteral(" = ?"), {*experience});
    else
        select.orderBy(QStringLiteral("Experience"));
    // The template id as the last key keeps templates that share a name in a fixed order, and
    // decides which one is first when a single experience is asked for.
    select.orderBy(templateId);
    Query rows(connection);
    rows.setSelect(select);
    rows.open();
    QList<TemplatePrintRow> templates;
    QList<qint32> ids;
    for (rows.first(); !rows.eof(); rows.next()) {
        ids << rows.value(templateId).toInt();
        // Experience names are trimmed, while the response memo stays whole for ResponseLines to
        // split.
        templates.append({rows.value(QStringLiteral("Experience")).toString().trimmed(),
                          rows.value(QStringLiteral("Response")).toString(), {}});
        if (experience)
            break;
    }
    for (int i = 0; i < templates.size(); ++i) {
        Select select(connection, QStringLiteral("LearningTD"));
        for (const char* field : {"Topic", "Teacher", "Date", "Sequence", "Comments", "Learn TD ID Num"})
            select.column(QLatin1String(field));
        select.where(Filter::where(templateId, Op::Equal, ids[i]));
        Query topics(connection);
        topics.setSelect(select);
        topics.setSortOrder({QStringLiteral("Learn TD ID Num")});
        topics.open();
        for (topics.first(); !topics.eof(); topics.next())
            templates[i].topics.append({{topics.value(QStringLiteral("Topic")).toString().trimmed(),
                                         topics.value(QStringLiteral("Teacher")).toString().trimmed(),
                                         storedDate(topics.value(QStringLiteral("Date"))),
                                         topics.value(QStringLiteral("Sequence")).toInt()},
                                        topics.value(QStringLiteral("Comments")).toString()});
    }
    return templates;
}

// Joins individuals to their learning records and keeps those of the asked experience, narrowed by
// each non-empty topic, teacher and response and by a set date. With perRow, each learning record
// becomes one entry with its details, sorted by name, date, topic and record id. Otherwise each
// person with any matching record gives one entry, sorted by name and person id. Every entry's
// experience is the asked one, not read back from the row.
QList<NameLearningRow> NamesByExperience(qel::db::Connection& connection, const ExperienceQuery& query, bool perRow)
{
    Filter where = Filter::where(QStringLiteral("l.Experience"), Op::Equal, query.experience);
    if (!query.topic.isEmpty())
        where = where && Filter::where(QStringLiteral("l.Topic"), Op::Equal, query.topic);
    if (!query.teacher.isEmpty())
        where = where && Filter::where(QStringLiteral("l.Teacher"), Op::Equal, query.teacher);
    if (query.date)
        where = where && Filter::where(QStringLiteral("l.Date"), Op::Equal, *query.date);
    if (!query.response.isEmpty())
        where = where && Filter::where(QStringLiteral("l.Response"), Op::Equal, query.response);
    Select select(connection, QStringLiteral("Individuals"), QStringLiteral("i"));
    select.join(QStringLiteral("Learning"), QStringLiteral("l"), IndivIdField,
                QStringLiteral("i.Indiv ID Num"))
        .column(QStringLiteral("i.Last Name"))
        .column(QStringLiteral("i.Goes By"))
        .column(QStringLiteral("i.Family ID Num"))
        .column(QStringLiteral("i.Indiv ID Num"));
    if (perRow) {
        for (const char* field : {"CL ID Num", "Topic", "Teacher", "Date", "Response", "Comments"})
            select.column(QStringLiteral("l.") + QLatin1String(field));
    } else {
        // Without the learning columns, distinct collapses a person's several matching records
        // into one row.
        select.distinct();
    }
    select.where(where);
    Query rows(connection);
    rows.setSelect(select);
    QStringList order{QStringLiteral("Last Name"), QStringLiteral("Goes By")};
    if (perRow)
        order << QStringLiteral("Date") << QStringLiteral("Topic") << QStringLiteral("CL ID Num");
    else
        order << IndivIdField;
    rows.setSortOrder(order);
    rows.open();
    QList<NameLearningRow> found;
    // Rows are read by position after the query opens, so the four name and id field positions are
    // looked up once, before the loop.
    found.reserve(rows.recordCount());
    const int lastName = rows.requireField(QStringLiteral("Last Name"));
    const int goesBy = rows.requireField(QStringLiteral("Goes By"));
    const int familyId = rows.requireField(QStringLiteral("Family ID Num"));
    const int indivId = rows.requireField(IndivIdField);
    for (int r = 0; r < rows.recordCount(); ++r) {
        NameLearningRow entry;
        entry.lastName = rows.valueAt(r, lastName).toString().trimmed();
        entry.goesBy = rows.valueAt(r, goesBy).toString().trimmed();
        entry.familyId = rows.valueAt(r, familyId).toInt();
        entry.indivId = rows.valueAt(r, indivId).toInt();
        entry.row.experience = query.experience;
        if (perRow) {
            entry.row.clId = rows.valueAt(r, rows.requireField(QStringLiteral("CL ID Num"))).toInt();
            entry.row.topic = rows.valueAt(r, rows.requireField(QStringLiteral("Topic"))).toString().trimmed();
            entry.row.teacher = rows.valueAt(r, rows.requireField(QStringLiteral("Teacher"))).toString().trimmed();
            entry.row.date = storedDate(rows.valueAt(r, rows.requireField(QStringLiteral("Date"))));
            entry.row.response = rows.valueAt(r, rows.requireField(QStringLiteral("Response"))).toString().trimmed();
            entry.row.comments = rows.valueAt(r, rows.requireField(QStringLiteral("Comments"))).toString();
        }
        found.append(entry);
    }
    return found;
}

// Prints a table of one person's learning rows. With an experience, the topic is the first column;
// otherwise the experience comes first and the table gets a fifth stop. Pages are broken with
// newPage and home directly rather than through LearningPage, so later pages carry no headline or
// column heading, and the shade count runs on across the break.
void PrintIndividual(ReportCanvas& canvas, const QString& name, const std::optional<QString>& experience,
                     const QList<LearningRow>& rows, const LearningPrintSettings& settings)
{
    LearningPage page(canvas, settings);
    canvas.setMargins(0.65, 0.65, 0.65, 0.65);
    canvas.setBold(true);
    if (experience)
        setTabs(canvas, 0.65, 2.5, {2.25, 1.15, 1.1});
    else
        setTabs(canvas, 0.65, 2.25, {2.25, 2.25, 1.15, 2.0});
    canvas.home();
    canvas.println(experience ? Tab + *experience + QStringLiteral(" for ") + name
                              : QStringLiteral("\tAll learning experiences for ") + name);
    canvas.setBold(false);
    canvas.println();
    canvas.setUnderline(true);
    canvas.println(experience ? QStringLiteral("\tTopic\tTeacher\tDate\tResponse")
                              : QStringLiteral("\tExperience\tTopic\tTeacher\tDate\tResponse"));
    canvas.setUnderline(false);
    canvas.println();
    for (const LearningRow& row : rows) {
        if (!page.goesOn())
            break;
        page.shadeRow();
        canvas.println(Tab + (experience ? QString() : row.experience + Tab) + row.topic + Tab + row.teacher + Tab
                       + dateText(row.date) + Tab + row.response);
        if (canvas.linesLeft() <= 0) {
            canvas.newPage();
            canvas.home();
        }
    }
    // Turns shading off so anything drawn after this printout does not inherit it.
    canvas.setTabShade(0);
}

// Prints one block per learning row, with label and value on the 1.4/1.54 stops and comments
// wrapped from 1.54. For all experiences, a bold, underlined heading is printed whenever the
// experience changes between consecutive rows, so the rows should arrive grouped by experience.
// `previous` starts empty, so the first row always gets a heading.
void PrintIndividualWithComments(ReportCanvas& canvas, const QString& name, const std::optional<QString>& experience,
                                 const QList<LearningRow>& rows, const LearningPrintSettings& settings)
{
    LearningPage page(canvas, settings);
    frameMargins(canvas, 0.65);
    setLabelTabs(canvas, 1.4, 1.54);
    canvas.home();
    canvas.setBold(true);
    canvas.println(experience ? Tab + *experience + QStringLiteral(" for ") + name
                              : QStringLiteral("\tAll learning experiences for ") + name);
    canvas.setBold(false);
    canvas.println();
    std::optional<QString> previous;
    for (const LearningRow& row : rows) {
        if (!page.goesOn())
            break;
        if (!experience && previous != row.experience) {
            canvas.setBold(true);
            canvas.setUnderline(true);
            canvas.println(Tab + row.experience);
            canvas.setBold(false);
            canvas.setUnderline(false);
            canvas.println();
            page.checkLines();
        }
        previous = row.experience;
        canvas.setBold(true);
        canvas.println(QStringLiteral("\tTopic\t:\t") + row.topic);
        canvas.setBold(false);
        page.checkLines();
        canvas.println(QStringLiteral("\tTeacher\t:\t") + row.teacher);
        page.checkLines();
        canvas.println(QStringLiteral("\tDate\t:\t") + dateText(row.date));
        page.checkLines();
        canvas.println(QStringLiteral("\tResponse\t:\t") + row.response);
        page.checkLines();
        canvas.print(QStringLiteral("\tComments\t:\t"));
        if (row.comments.isEmpty())
            canvas.println(QStringLiteral("(None)"));
        else
            page.printMemo(row.comments, 1.54);
        canvas.println();
        page.checkLines();
    }
}

// Prints one section per template, in the order given. With notes: the bold name, each topic's
// label block, then the responses memo from 1.56. Without notes: the bold name, an underlined
// column heading, the shaded topic rows, then printTableResponses. The tabs are set again for each
// experience because the responses replace them.
void PrintAllExperiences(ReportCanvas& canvas, const QList<TemplatePrintRow>& templates,
                         const LearningPrintSettings& settings, bool withNotes)
{
    LearningPage page(canvas, settings);
    startTemplatePrintout(page);
    for (const TemplatePrintRow& experience : templates) {
        if (!page.goesOn())
            break;
        if (withNotes) {
            setLabelTabs(canvas, 1.3, 1.46);
            canvas.setTabShade(0);
            page.checkLines();
            canvas.setBold(true);
            canvas.println(Tab + experience.experience);
            canvas.setBold(false);
            canvas.println();
            page.checkLines();
            for (const auto& topic : experience.topics)
                printTopicWithNotes(page, topic, false);
            const QString responses = ResponsesText(experience.response);
            if (!responses.isEmpty()) {
                canvas.print(QStringLiteral("\tResponses  :"));
                page.printMemo(responses, 1.56);
                canvas.println();
            } else {
                canvas.println();
            }
        } else {
            setTabs(canvas, 0.65, 3.35, {2.85, 0.875});
            page.checkLines();
            canvas.setBold(true);
            canvas.println(Tab + experience.experience);
            canvas.setBold(false);
            canvas.println();
            canvas.setUnderline(true);
            canvas.println(QStringLiteral("\tTopic\tTeacher\tDate"));
            canvas.setUnderline(false);
            canvas.println();
            page.checkLines();
            // Restarted for each table, so the shading does not depend on the previous
            // experience's row count.
            page.shading().restart(1);
            for (const auto& topic : experience.topics)
                printTopicLine(page, topic);
            printTableResponses(page, experience);
        }
        canvas.println();
        page.checkLines();
    }
}

// Uses the same two layouts as one section of PrintAllExperiences, but without the experience's
// own name line; the headline carries the name when the page has filled it in. goesOn is checked
// before each topic.
void PrintSpecificExperience(ReportCanvas& canvas, const TemplatePrintRow& experience,
                             const LearningPrintSettings& settings, bool withNotes)
{
    LearningPage page(canvas, settings);
    startTemplatePrintout(page);
    if (withNotes) {
        setLabelTabs(canvas, 1.3, 1.46);
        for (const auto& topic : experience.topics) {
            if (!page.goesOn())
                break;
            printTopicWithNotes(page, topic, false);
        }
        const QString responses = ResponsesText(experience.response);
        if (!responses.isEmpty()) {
            printResponses(page, QStringLiteral("\tResponses"), 1.56, responses);
            canvas.println();
        } else {
            canvas.println();
        }
        return;
    }
    setTabs(canvas, 0.65, 3.35, {2.85, 0.875});
    canvas.setUnderline(true);
    canvas.println(QStringLiteral("\tTopic\tTeacher\tDate"));
    canvas.setUnderline(false);
    canvas.println();
    page.shading().restart(1);
    for (const auto& topic : experience.topics) {
        if (!page.goesOn())
            break;
        printTopicLine(page, topic);
    }
    printTableResponses(page, experience);
}

// Prints every topic whose text equals `topic`, so duplicates each get a block, and notes use the
// no-"(None)" form. With no match, only the responses are printed.
void PrintSpecificTopic(ReportCanvas& canvas, const TemplatePrintRow& experience, const QString& topic,
                        const LearningPrintSettings& settings)
{
    LearningPage page(canvas, settings);
    startTemplatePrintout(page);
    setLabelTabs(canvas, 1.3, 1.46);
    for (const auto& each : experience.topics)
        if (each.topic.topic == topic)
            printTopicWithNotes(page, each, true);
    const QString responses = ResponsesText(experience.response);
    if (!responses.isEmpty())
        printResponses(page, QStringLiteral("\tResponses"), 1.56, responses);
}

// The name stop starts at 0.5 when all four columns are ticked and at 0.65 otherwise. Each ticked
// column adds a following stop of its width, in topic, teacher, date, response order, which is the
// order the rows are built in, so the heading and the values stay aligned.
void PrintNamesByExperience(ReportCanvas& canvas, const QList<NameLearningRow>& rows, const LearningColumns& columns,
                            const LearningPrintSettings& settings)
{
    LearningPage page(canvas, settings);
    canvas.setMargins(0.65, 0.75, 0.5, 0.5);
    const bool all = CheckForSelectedFields(columns).allFieldsSelected;
    canvas.clearTabs();
    canvas.addTab(TabStop::at(all ? 0.5 : 0.65, 2.1));
    QString heading = QStringLiteral("\tName");
    const std::pair<bool, std::pair<double, const char*>> stops[] = {
        {columns.topic, {3.3, "Topic"}}, {columns.teacher, {2.0, "Teacher"}},
        {columns.date, {1.025, "Date"}}, {columns.response, {1.55, "Response"}}};
    for (const auto& [ticked, stop] : stops) {
        if (!ticked)
            continue;
        canvas.addTab(TabStop::following(stop.first));
        heading += Tab + QLatin1String(stop.second);
    }
    canvas.home();
    canvas.setBold(true);
    // Centring at half the page width keeps the headline in the middle in both orientations.
    canvas.printCenter(canvas.pageWidth() / 2.0, settings.headline);
    canvas.setBold(false);
    canvas.println();
    canvas.println();
    canvas.setUnderline(true);
    canvas.println(all ? heading + Tab : heading);
    canvas.setUnderline(false);
    canvas.println();
    for (const NameLearningRow& entry : rows) {
        if (!page.goesOn())
            break;
        page.shadeRow();
        QString line = Tab + nameOf(entry);
        if (columns.topic)
            line += Tab + entry.row.topic;
        if (columns.teacher)
            line += Tab + entry.row.teacher;
        if (columns.date)
            line += Tab + dateText(entry.row.date);
        if (columns.response)
            line += Tab + entry.row.response;
        canvas.println(line);
        page.checkLines();
    }
    canvas.setTabShade(0);
}

// Prints one block per learning row, like PrintIndividualWithComments, but with the person's name
// as the first, bold label. The headline is centred at a fixed 4.25 rather than at half the page
// width.
void PrintNamesByExperienceWithComments(ReportCanvas& canvas, const QList<NameLearningRow>& rows,
                                        const LearningPrintSettings& settings)
{
    LearningPage page(canvas, settings);
    frameMargins(canvas, 0.65);
    setLabelTabs(canvas, 1.4, 1.54);
    canvas.home();
    canvas.setBold(true);
    canvas.printCenter(4.25, settings.headline);
    canvas.setBold(false);
    canvas.println();
    canvas.println();
    for (const NameLearningRow& entry : rows) {
        if (!page.goesOn())
            break;
        canvas.setBold(true);
        canvas.println(QStringLiteral("\tName\t:\t") + nameOf(entry));
        canvas.setBold(false);
        page.checkLines();
        canvas.println(QStringLiteral("\tTopic\t:\t") + entry.row.topic);
        page.checkLines();
        canvas.println(QStringLiteral("\tTeacher\t:\t") + entry.row.teacher);
        page.checkLines();
        canvas.println(QStringLiteral("\tDate\t:\t") + dateText(entry.row.date));
        page.checkLines();
        canvas.println(QStringLiteral("\tResponse\t:\t") + entry.row.response);
        page.checkLines();
        canvas.print(QStringLiteral("\tComments\t:\t"));
        if (entry.row.comments.isEmpty())
            canvas.println(QStringLiteral("(None)"));
        else
            page.printMemo(entry.row.comments, 1.54);
        canvas.println();
        page.checkLines();
    }
}

} // namespace qel::modules

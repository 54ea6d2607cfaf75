/*
 * Builds the archive query and prints its rows. ArchiveStatement produces the SQL with its bound
 * values and its ordering, and the free helpers format one row for names, the mail merge and the
 * reason counts. ArchiveReport keeps references to the canvas, the run, the dataset, the choices
 * and the status display, so all of them must outlive it; only the reason list is held as a copy.
 * Print sets the font and dispatches to one form. Each form sets its tabs, prints the headline,
 * and walks the rows, calling CheckLinesLeft and countRow after each entry.
 */
#include "modules/clerk/ArchiveReport.h"

#include "modules/clerk/ClerkText.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Select.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportRun.h"
#include "platform/text/CsvField.h"
#include "platform/text/ShortDate.h"
#include "widgets/PrintStatusDisplay.h"
#include "members/envelopes/HouseholdAddress.h"

namespace qel::modules {

using namespace qel::widgets;

using qel::db::Filter;
using qel::db::Op;
using qel::report::TabStop;

namespace {

// Page geometry in the canvas's units: the margins, the bottom of the printing section, and the
// gap between the headline and the first line.
constexpr double TopMargin = 0.5;
constexpr double BottomMargin = 0.5;
constexpr double LeftMargin = 0.75;
constexpr double SectionBottom = 10.5;
constexpr double BelowTopMargin = 0.35;

QString text(const qel::db::Dataset& row, const char* field)
{
    return row.value(QLatin1String(field)).toString();
}

QDate date(const qel::db::Dataset& row, const char* field)
{
    return row.value(QLatin1String(field)).toDate();
}

// City, state and zip, joined by CityStateZip with a two-space separator.
QString cityLine(const qel::db::Dataset& row)
{
    return qel::members::CityStateZip(text(row, "City"), text(row, "State"), text(row, "Zip"), QStringLiteral("  "));
}

} // namespace

qel::db::Statement ArchiveStatement(const qel::db::Connection& connection, const ArchiveChoices& choices)
{
    // Every field through the data layer, which leaves out what the user's group may not read.
    qel::db::Select rows(connection, QStringLiteral("Archive"));
    rows.allColumns(QStringLiteral("Archive"));
    // Without a leave reason, every reason is selected.
    if (choices.leaveReason)
        rows.where(Filter::where(QStringLiteral("Leave Reason"), Op::Equal, *choices.leaveReason));
    // Both dates are included in the range.
    rows.where(Filter::where(QStringLiteral("Archive Date"), Op::GreaterOrEqual, choices.start)
               && Filter::where(QStringLiteral("Archive Date"), Op::LessOrEqual, choices.end));
    qel::db::Statement statement;
    // The filter values go into statement.values; only placeholders go into the text.
    statement.sql = rows.statement(connection.dialect(), statement.values);
    // The ORDER BY is appended after the generated statement. Last name and then first name each
    // pass through the dialect's fold; any other sort orders by archive date.
    if (choices.sort == ArchiveSortOrder::LastName)
        statement.sql += QStringLiteral(" ORDER BY %1, %2").arg(connection.dialect().fold(rows.sql(QStringLiteral("Last Name"))),
                                                                connection.dialect().fold(rows.sql(QStringLiteral("First Name"))));
    else
        statement.sql += QStringLiteral(" ORDER BY ") + rows.sql(QStringLiteral("Archive Date"));
    return statement;
}

QString FormatName(const qel::db::Dataset& row, bool invertName)
{
    return ClerkName(text(row, "Goes By"), text(row, "Last Name"), invertName);
}

QString StripCommas(const QString& text)
{
    // remove() changes the string in place, hence the copy.
    QString stripped = text;
    return stripped.remove(QLatin1Char(','));
}

QString MailMergeLine(const qel::db::Dataset& row, bool invertName)
{
    const QString address2 = text(row, "Address2");
    // Address2 follows Address1 after one space. For example, "12 Main St" and "Apt 4" give "12
    // Main St Apt 4".
    const QString address = address2.isEmpty() ? text(row, "Address1") : text(row, "Address1") + QLatin1Char(' ') + address2;
    QStringList values;
    // The first five fields lose their commas so each stays one field. For example, an inverted
    // "Smith, Ann" becomes "Smith Ann".
    for (const QString& value : {FormatName(row, invertName), address, text(row, "City"), text(row, "State"), text(row, "Zip")})
        values << StripCommas(value);
    // The reason keeps its commas ("St. Mark's, Peoria"): quoted, it stays one field.
    values << qel::text::shortDateText(date(row, "Archive Date")) << qel::text::CsvField(text(row, "Leave Reason"));
    return values.join(QLatin1Char(','));
}

QList<int> LeaveReasonCounts(qel::db::Dataset& rows, const QStringList& reasons)
{
    // One zero per reason, in the list's order. A row whose reason is not in the list adds
    // nothing. A reason listed twice is counted only at its first place, because indexOf returns
    // the first match.
    QList<int> counts(reasons.size(), 0);
    // The walk leaves the dataset's cursor at its end.
    for (rows.first(); !rows.eof(); rows.next()) {
        const qsizetype at = reasons.indexOf(text(rows, "Leave Reason"));
        if (at >= 0)
            ++counts[at];
    }
    return counts;
}

ArchiveReport::ArchiveReport(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, qel::db::Dataset& rows,
                             const ArchiveChoices& choices, const QStringList& reasons, PrintStatusDisplay& display)
    : canvas_(canvas)
    , run_(run)
    , rows_(rows)
    , choices_(choices)
    , reasons_(reasons)
    , display_(display)
{
}

void ArchiveReport::Print()
{
    canvas_.setFont(choices_.fontName, choices_.fontSize);
    pageNumber_ = 1;
    canvas_.home();
    switch (choices_.form) {
    case ArchiveOutputForm::FullInformation: PrintFullInformation(); break;
    case ArchiveOutputForm::Statistics: PrintStats(); break;
    // Both Basic and MailMerge print the basic report here.
    default: PrintBasicReport(); break;
    }
}

void ArchiveReport::margins()
{
    // The right margin is kept as it is. The tabs are cleared so each form sets its own.
    canvas_.setMargins(TopMargin, BottomMargin, LeftMargin, canvas_.rightMargin());
    canvas_.setSectionTop(TopMargin);
    canvas_.setSectionLeft(LeftMargin);
    canvas_.setSectionBottom(SectionBottom);
    canvas_.clearTabs();
}

void ArchiveReport::SetInitialPageValues()
{
    // The headline is printed bold on the top margin.
    if (!choices_.headline.isEmpty()) {
        canvas_.setBold(true);
        canvas_.setY(TopMargin);
        canvas_.printLeft(LeftMargin, choices_.headline);
        canvas_.setBold(false);
    }
    // The first line starts the same gap below the top margin whether or not a headline was
    // printed.
    canvas_.setY(TopMargin + BelowTopMargin);
    SetInitialGaugeAndPageValues();
}

void ArchiveReport::SetInitialGaugeAndPageValues()
{
    printed_ = 0;
    // The gauge runs from 0 to the dataset's record count.
    display_.setProgressMaximum(rows_.recordCount());
    display_.setProgress(0);
    display_.setStatusText(QStringLiteral("  Names Printed"));
    display_.setCountText(QStringLiteral("  0"));
}

// Called after each entry, so an entry is never split by a page break. A new page repeats the
// section settings and the headline with its number: "Archive" on page 2 prints "Archive- Page 2".
// Without a headline, the canvas just goes home.
void ArchiveReport::CheckLinesLeft()
{
    if (canvas_.linesLeft() > 0)
        return;
    canvas_.newPage();
    canvas_.setSectionTop(TopMargin);
    canvas_.setSectionLeft(LeftMargin);
    canvas_.setSectionBottom(SectionBottom);
    ++pageNumber_;
    if (!choices_.headline.isEmpty()) {
        canvas_.setBold(true);
        canvas_.setY(TopMargin);
        canvas_.printLeft(LeftMargin, choices_.headline + QStringLiteral("- Page ") + QString::number(pageNumber_));
        canvas_.setY(TopMargin + BelowTopMargin);
        canvas_.setBold(false);
    } else {
        canvas_.home();
    }
}

void ArchiveReport::countRow()
{
    ++printed_;
    display_.setCountText(QStringLiteral("  ") + QString::number(printed_));
    display_.setProgress(printed_);
}

void ArchiveReport::PrintBasicReport()
{
    margins();
    // Tab columns: the name at 1, the address under it at 2, the archive date at 3 and the reason
    // at 4.
    canvas_.addTab(TabStop::at(0.75, 3.5));
    canvas_.addTab(TabStop::at(1.0, 4));
    canvas_.addTab(TabStop::at(4.5, 1.25));
    canvas_.addTab(TabStop::following(1.75));
    SetInitialPageValues();
    // The loop stops at the last row or as soon as the run says to stop.
    for (rows_.first(); !rows_.eof() && run_.keepGoing(); rows_.next()) {
        canvas_.println(QStringLiteral("\t") + FormatName(rows_, choices_.invertName) + QStringLiteral("\t\t")
                        + qel::text::shortDateText(date(rows_, "Archive Date")) + QStringLiteral("\t")
                        + text(rows_, "Leave Reason"));
        // The address lines print only when Address1 is filled. Address2 and the city line are
        // skipped without it.
        if (!text(rows_, "Address1").isEmpty()) {
            canvas_.println(QStringLiteral("\t\t") + text(rows_, "Address1"));
            if (!text(rows_, "Address2").isEmpty())
                canvas_.println(QStringLiteral("\t\t") + text(rows_, "Address2"));
            if (const QString city = cityLine(rows_); !city.isEmpty())
                canvas_.println(QStringLiteral("\t\t") + city);
        }
        // A blank line separates the entries.
        canvas_.println(QStringLiteral("\t"));
        CheckLinesLeft();
        countRow();
    }
    // The gauge is shown full even when the run stopped early.
    display_.setProgress(rows_.recordCount());
}

void ArchiveReport::PrintFullInformation()
{
    margins();
    // Six columns: the name, the address under it, then three label and value pairs.
    canvas_.addTab(TabStop::at(0.75, 3.5));
    canvas_.addTab(TabStop::at(1.0, 4));
    canvas_.addTab(TabStop::at(4.0, 0.85));
    canvas_.addTab(TabStop::following(1.5));
    canvas_.addTab(TabStop::following(0.85));
    canvas_.addTab(TabStop::following(1.25));
    SetInitialPageValues();
    const auto shown = [this](const char* field) { return DisplayDate(date(rows_, field)); };
    const QString tab = QStringLiteral("\t");
    for (rows_.first(); !rows_.eof() && run_.keepGoing(); rows_.next()) {
        canvas_.println(tab + FormatName(rows_, choices_.invertName) + tab + tab + QStringLiteral("Reason") + tab
                        + text(rows_, "Leave Reason") + tab + QStringLiteral("Archive") + tab + shown("Archive Date"));
        canvas_.println(QStringLiteral("\t\t(") + text(rows_, "Last Mem Stat") + QStringLiteral(")\tHome\t")
                        + text(rows_, "Home Phone") + QStringLiteral("\tBirth\t") + shown("Birth"));
        canvas_.println(QStringLiteral("\t\t") + text(rows_, "Address1") + QStringLiteral("\tWork\t") + text(rows_, "Work Phone")
                        + QStringLiteral("\tAnniv\t") + shown("Anniversary"));
        // Both branches print two lines, so every entry has the same height before the comments.
        // Without Address2, the city moves up one line and the UserDate2 and Join line has an
        // empty address column.
        if (!text(rows_, "Address2").isEmpty()) {
            canvas_.println(QStringLiteral("\t\t") + text(rows_, "Address2") + QStringLiteral("\tUserDate1\t")
                            + shown("User Date 1") + QStringLiteral("\tBapt\t") + shown("Baptism"));
            canvas_.println(QStringLiteral("\t\t") + cityLine(rows_) + QStringLiteral("\tUserDate2\t") + shown("User Date 2")
                            + QStringLiteral("\tJoin\t") + shown("Join"));
        } else {
            canvas_.println(QStringLiteral("\t\t") + cityLine(rows_) + QStringLiteral("\tUserDate1\t") + shown("User Date 1")
                            + QStringLiteral("\tBapt\t") + shown("Baptism"));
            canvas_.println(QStringLiteral("\t\t\tUserDate2\t") + shown("User Date 2") + QStringLiteral("\tJoin\t")
                            + shown("Join"));
        }
        canvas_.println(QStringLiteral("\t\t\tUserDate3\t") + shown("User Date 3") + QStringLiteral("\tUserDate4\t")
                        + shown("User Date 4"));
        // Comments print only when there are some: a bold label, then the text in normal weight on
        // the same line.
        if (!text(rows_, "Clerk Comments").isEmpty()) {
            canvas_.setBold(true);
            canvas_.print(QStringLiteral("\t\tClerk Comments : "));
            canvas_.setBold(false);
            canvas_.println(text(rows_, "Clerk Comments"));
        }
        canvas_.println(tab);
        CheckLinesLeft();
        countRow();
    }
    display_.setProgress(rows_.recordCount());
}

void ArchiveReport::PrintStats()
{
    margins();
    // The last column is right-justified, so the counts line up on their right edge.
    canvas_.addTab(TabStop::at(0.75, 2.5));
    canvas_.addTab(TabStop::at(1.0, 1));
    canvas_.addTab(TabStop::following(1.2));
    canvas_.addTab(TabStop::at(3.25, 0.25, qel::report::Justify::Right));
    SetInitialPageValues();
    // Every reason of the list is counted, however long the list.
    const QList<int> counts = LeaveReasonCounts(rows_, reasons_);
    // The count walks every row before anything is printed. If the run was stopped meanwhile, the
    // page is left blank.
    if (!run_.keepGoing())
        return;
    canvas_.setBold(true);
    canvas_.println(QStringLiteral("\tStatistical Archive Report"));
    canvas_.setBold(false);
    canvas_.println(QStringLiteral("\t"));
    canvas_.println(QStringLiteral("\t\tStarting Date\t") + DisplayDate(choices_.start));
    canvas_.println(QStringLiteral("\t\tEnding Date\t") + DisplayDate(choices_.end));
    canvas_.println();
    // One line per reason, in the list's order, with a page check after each.
    for (qsizetype k = 0; k < reasons_.size(); ++k) {
        canvas_.println(QStringLiteral("\tNames archived for ") + reasons_[k] + QStringLiteral("\t\t\t")
                        + QString::number(counts[k]));
        CheckLinesLeft();
    }
    display_.setProgress(rows_.recordCount());
}

} // namespace qel::modules

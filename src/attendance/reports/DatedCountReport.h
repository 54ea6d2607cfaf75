#pragma once

// The page of the visitor attendance and attendance totals reports: a bold title and the event
// with its date range centred, a column of dates with a count beside each (every fourth line
// shaded), a new page when the page is full, and the total at the end.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qel::report {
class ReportCanvas;
}

namespace qel::attendance {

struct DatedCount {
    QDate date;
    int count = 0;
    friend bool operator==(const DatedCount&, const DatedCount&) = default;
};

struct DatedCountReport {
    QString title;           // "Visitor Attendance Report"
    QStringList subtitles;   // centred under the title, one line each
    QString countHeading;    // "Visitors", "# Attended"
    QString totalCaption;    // "Total Visitors:"
    QList<DatedCount> rows;
    int shadePercent = 0;    // of every fourth line
    // A line of 0 is a count someone stored (no visitors that Sunday): the report prints it. Else
    // (dates kept at 0 for an affiliation) a report totalling 0 found no attendance.
    bool noughtIsACount = false;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
};

// "<event> from <start> to <end>" in the workstation's short dates.
QString EventRangeLine(const QString& event, const QDate& start, const QDate& end);

// Gives the total it printed.
qint64 DrawDatedCountReport(qel::report::ReportCanvas& canvas, const DatedCountReport& report);

} // namespace qel::attendance

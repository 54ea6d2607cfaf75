#pragma once

// The printouts and the mail merge of the archive of removed names: the rows archived between two
// dates (both included), of one leave reason or of all, in last-name or archive-date order, as the
// basic report, the full information report, the statistics page or a comma-separated file.

#include "platform/db/Dialect.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::widgets {
class PrintStatusDisplay;
}

namespace qel::db {
class Connection;
class Dataset;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
} // namespace qel::report

namespace qel::modules {

enum class ArchiveOutputForm : int { Basic = 0, FullInformation = 1, Statistics = 2, MailMerge = 3 };
enum class ArchiveSortOrder : int { LastName = 0, ArchiveDate = 1 };

struct ArchiveChoices {
    ArchiveOutputForm form = ArchiveOutputForm::Basic;
    ArchiveSortOrder sort = ArchiveSortOrder::LastName;
    std::optional<QString> leaveReason;  // nothing: every reason
    QDate start;
    QDate end;
    bool invertName = false;
    QString headline;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
};

// The archived rows of the choices, every field of them the user's group may read; the reason and
// the dates are bound.
qel::db::Statement ArchiveStatement(const qel::db::Connection& connection, const ArchiveChoices& choices);

// "Goes By Last", or "Last, Goes By" inverted, of the dataset's current row.
QString FormatName(const qel::db::Dataset& row, bool invertName);
// The text without its commas.
QString StripCommas(const QString& text);
// One line of the mail merge (without its line end): name, address, city, state, zip, archive
// date and leave reason, joined by commas; the first five lose their commas, the leave reason
// keeps them as a quoted field.
QString MailMergeLine(const qel::db::Dataset& row, bool invertName);
// The counts of the statistics page: one per reason of `reasons`, in its order, of the rows.
QList<int> LeaveReasonCounts(qel::db::Dataset& rows, const QStringList& reasons);

class ArchiveReport {
public:
    // `reasons` is the leave-reason list the statistics count by.
    ArchiveReport(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, qel::db::Dataset& rows,
                  const ArchiveChoices& choices, const QStringList& reasons, widgets::PrintStatusDisplay& display);

    // The print event: the chosen form from page 1.
    void Print();
    void PrintBasicReport();
    void PrintFullInformation();
    void PrintStats();

private:
    void SetInitialPageValues();
    void SetInitialGaugeAndPageValues();
    void CheckLinesLeft();
    void countRow();
    void margins();

    qel::report::ReportCanvas& canvas_;
    qel::report::ReportRun& run_;
    qel::db::Dataset& rows_;
    const ArchiveChoices& choices_;
    QStringList reasons_;
    widgets::PrintStatusDisplay& display_;
    int pageNumber_ = 1;
    int printed_ = 0;
};

} // namespace qel::modules

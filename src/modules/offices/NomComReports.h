#pragma once

// The two printed committee outputs: the nomination forms of one committee's offices and the
// list of every committee's members. Both draw on a report canvas; the window runs them through
// ReportRun to the printer, the preview or a PDF file.

#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
} // namespace qel::report

namespace qel::modules {

struct NominationChoices {
    qint32 commId = 0;
    int year = 0;             // terms ending in this year are highlighted
    bool useLineShading = false;
    int shadeInterval = 3;    // every n-th nominee row is shaded
    int shadePercent = 10;
    bool printPageNumbers = false;
    int linesPerInch = 5;
    bool invertNames = false;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
};

void PrintNominationPages(qel::report::ReportCanvas& canvas, qel::report::ReportRun* run,
                          qel::db::Connection& connection, const NominationChoices& choices);
// `headline`: the lines printed large and centred above the list (none when empty).
void PrintFullNomComList(qel::report::ReportCanvas& canvas, qel::report::ReportRun* run,
                         qel::db::Connection& connection, const NominationChoices& choices,
                         const QStringList& headline);

} // namespace qel::modules

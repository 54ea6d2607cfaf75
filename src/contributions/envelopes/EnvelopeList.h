#pragma once

// The printouts of the offering-envelope numbers: a list of numbers and names, and labels of three
// across and ten down, filled down each column, with the workstation's label offsets.

#include <QDate>
#include <QList>
#include <QString>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

struct tEnvNumRow {
    qint32 EnvNum = 0;
    QString LastName;
    QString FirstName;
    QString Suffix;

    // "Last Name, First Name Suffix".
    QString Name() const;
};

// The people with an envelope number above 0, in envelope number order or by last and first
// name.
QList<tEnvNumRow> EnvelopeNumberRows(qel::db::Connection& connection, bool alphabetical);

void DrawEnvelopeNumberList(qel::report::ReportCanvas& canvas, const QList<tEnvNumRow>& rows, const QDate& today);

// Where label `index` (from 0) goes: its page (from 0) and its top-left corner in inches.
struct tEnvLabelPlace {
    int page = 0;
    double x = 0;
    double y = 0;
};
tEnvLabelPlace EnvelopeLabelPlace(int index, double offsetLeft, double offsetTop);

void DrawEnvelopeNumberLabels(qel::report::ReportCanvas& canvas, const QList<tEnvNumRow>& rows, double offsetLeft,
                              double offsetTop);

} // namespace qel::contributions

#pragma once

// The pledgers lists: every pledge by pledger (of all years or of one), and the pledgers of one
// account and year with what each gave towards the pledge that year. Every fifth line is shaded
// when shading is on; a full page goes on to the next without a heading.

#include "platform/db/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

struct tPledgeLine {
    QString LastName;
    QString FirstName;
    QString Suffix;
    int Year = 0;
    QString Account;
    qel::db::Currency Amount;
    QString Interval;
};

struct tProgressLine {
    QString LastName;
    QString FirstName;
    QString Suffix;
    QString Interval;
    qel::db::Currency Pledged;
    qel::db::Currency Given;
};

// The years the pledges hold, newest first.
QList<int> PledgeYears(qel::db::Connection& connection);

// Every pledge (of `year` when given) by the pledger's last and first name, each pledger's pledges
// by year and account.
QList<tPledgeLine> PledgesByPledger(qel::db::Connection& connection, std::optional<int> year);

// The pledgers of `account` in `year` by name, each with the sum of their gifts' splits to the
// account in that year (0 without any).
QList<tProgressLine> PledgeProgressLines(qel::db::Connection& connection, const QString& account, int year);

struct tPledgersPrint {
    QString FontName = QStringLiteral("Times New Roman");
    double FontSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Shading = true;
    int Shade = 0;  // percent
};

// Whether the printed pledge line `line` (from 1) is shaded: every fifth.
bool PledgersLineShaded(int line);

// `notCounted` (PledgesNotCountedLine) goes under the total when there is one.
void DrawPledgesList(qel::report::ReportCanvas& canvas, const QList<tPledgeLine>& lines, const tPledgersPrint& print,
                     const QString& notCounted = {});
void DrawPledgeProgress(qel::report::ReportCanvas& canvas, const QString& account, int year,
                        const QList<tProgressLine>& lines, const tPledgersPrint& print, const QString& notCounted = {});

} // namespace qel::contributions

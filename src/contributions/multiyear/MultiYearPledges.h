#pragma once

// The figures of the multi-year pledge reports: the pledgers of one account over a range of
// pledge years with their pledge rows, what each gave to the account (one grouped sum for all
// of them, by year when asked), what is due by the report period's end, and the texts the
// reports print for them.

#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

struct MultiYearPledgeRow {
    qint32 year = 0;
    qel::db::Currency amount;
};

struct MultiYearPledger {
    qint32 indivID = 0;
    qint32 familyID = 0;
    QString firstName;
    QString lastName;
    std::vector<MultiYearPledgeRow> rows;  // by pledge year, in the order entered within a year
};

// What a run covers: one account (compared without regard to case), the pledge years from
// `firstYear` to `lastYear`, and the giving up to `periodEnd`.
struct MultiYearRange {
    QString account;
    int firstYear = 0;
    int lastYear = 0;
    QDate periodEnd;
};

// The pledgers of the range in name order ("Last Name", "First Name", then number), each with its
// rows of the range.
std::vector<MultiYearPledger> ReadMultiYearPledgers(qel::db::Connection& connection, const MultiYearRange& range);

// Giving to the account by the person of the gift, from 1 January of the first pledge year to the
// period's end; with `byYear` also by pledge year of the range, each year to 31 December, the
// year of the period's end to the period's end, later years nothing.
struct MultiYearGiving {
    QHash<qint32, qel::db::Currency> total;
    QHash<qint32, std::vector<qel::db::Currency>> byYear;  // index: year minus the first year

    qel::db::Currency TotalOf(qint32 indivID) const;
    qel::db::Currency YearOf(qint32 indivID, int year, int firstYear) const;
};
MultiYearGiving ReadMultiYearGiving(qel::db::Connection& connection, const MultiYearRange& range, bool byYear);

// The last day whose giving counts toward a pledge year.
QDate GivingYearEnd(int year, const QDate& periodEnd);

// What should be given by the period's end: every pledge of an earlier year in full, the pledge
// of the period end's year (its last row) for the months passed, rounded once, halves to even.
qel::db::Currency GetDueNow(const std::vector<MultiYearPledgeRow>& rows, const QDate& periodEnd);

// The pledged total over the rows and the number of rows.
struct MultiYearPledged {
    qel::db::Currency total;
    int count = 0;
};
MultiYearPledged ShowTotalPledged(const std::vector<MultiYearPledgeRow>& rows);
// "1 Year", or the count followed by " Years".
QString PeriodsText(int count);

extern const QString PledgeCompletedText;  // "Pledge completed. Thank you!"
// What is left to give, the excess followed by " Over", or on a pledge given exactly
// PledgeCompletedText (statements) or "None" (the summary report).
QString GetBalance(qel::db::Currency pledged, qel::db::Currency given, bool summaryReport);
// What is still due now: its currency text when above nothing, else "$0.00" (in the locale's form).
QString DueText(qel::db::Currency dueNow, qel::db::Currency given);

} // namespace qel::contributions

#pragma once

// The statement run the statement benches time: a report date of 30 June 2009, the fiscal year
// from 1 July 2008 as the prior period, the sample church's return address, every account of the
// set, numbered from 1, and a report-period statement for givers without a pledge.

#include "contributions/statements/ContributionRun.h"

#include <QDate>
#include <QStringList>

inline qel::contributions::StatementRunChoices BenchStatementChoices(int type, const QStringList& accounts, const QDate& periodStart)
{
    qel::contributions::StatementRunChoices c;
    c.statementType = qel::contributions::StatementType(type);
    c.reportDate = QDate(2009, 6, 30);
    c.priorStart = QDate(2008, 7, 1);
    c.periodStart = periodStart;
    c.periodEnd = QDate(2009, 6, 30);
    c.returnAddress = {QStringLiteral("First Church"), QStringLiteral("1 Church Rd"),
                       QStringLiteral("Springfield, IL 62701"), QString()};
    c.accounts = accounts;
    c.autoNumber = true;
    c.startingNumber = 1;
    c.nonPledgerAlternative = qel::contributions::StatementType::Summary;
    return c;
}

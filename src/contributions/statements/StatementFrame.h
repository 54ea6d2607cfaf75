#pragma once

// The page frame every statement run draws in: the run's state, continuation pages with their
// titles and column headings, the double rule above a totals line, the statement message before
// or after the figures, and the head of a statement (return address, description box and
// addressee block by envelope type). The contribution bodies and the pledge statements print
// through it.

#include "contributions/statements/StatementRunChoices.h"
#include "platform/db/Currency.h"
#include "platform/report/MemoBuffer.h"

#include <QString>

class GiverRecords;

namespace qel::report {
class ReportCanvas;
}

// Column headings by statement type (0 to 9); each ends in a rule to its right end.
struct StatementColumnHeading {
    QStringList lines;
    double ruleTo;
    bool bold;
};
StatementColumnHeading ColumnHeadingOf(int statementType, bool unpaidBalanceWording);

class StatementFrame {
public:
    StatementFrame(qel::report::ReportCanvas& canvas, const StatementRunChoices& choices, const GiverRecords& records);

    qel::report::ReportCanvas& canvas;
    const StatementRunChoices& choices;

    // The type whose continuation title and column heading the pages carry.
    int headingType = 0;
    bool UnpaidBalanceWording = false;
    int PageNumber = 1;
    qint32 StatementCount = 0;
    bool PageStarted = false;
    // Set once a message was printed after the figures: that statement's further pages carry no
    // column heading. Each statement starts with it cleared.
    bool SuppressColumnHeading = false;
    QString StatementName;
    qint32 StatementNumber = 0;

    // The statement face and size, and the page margins.
    void StartRun();
    void SetMargins();
    // A continuation page with its title and column heading when no line is left on this one.
    void CheckLinesLeft();
    void ContinuationPage();
    void DrawBottomLine(double right);
    void ColumnHeading(int statementType);
    void PrintMessageBefore(const QString& message);
    void PrintMessageAfter(const QString& message);

    // The head of a statement's first page.
    void PrintReturnAddressForStatements(bool pledgeLayout);
    // The addressee block of the giver; a giver or family that is not found prints empty lines.
    void PrintNameAndAddress(qint32 indivID, qint32 familyID);
    // The giver's statement name (also into StatementName); empty when not found.
    QString GiverName(qint32 indivID);

    // Money and dates as statements print them.
    static QString money(qel::db::Currency amount);
    static QString dateText(const QDate& date);

private:
    void printMessage(const QString& message);
    void printDescription(bool pledgeLayout);

    const GiverRecords& records_;
    qel::report::MemoBuffer memo_;
    double savedFontSize_ = 12;
};

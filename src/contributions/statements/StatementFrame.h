#pragma once

// The page frame every statement run draws in: the run's state, continuation pages with their
// titles and column headings, the double rule above a totals line, the statement message before
// or after the figures, and the head of a statement (return address, description box and
// addressee block by envelope type). The contribution bodies and the pledge statements print
// through it.

#include "contributions/statements/StatementRunChoices.h"
#include "platform/report/MemoBuffer.h"

#include <QString>

#include <functional>

namespace qel::report {
class ReportCanvas;
}

namespace qel::contributions {

class GiverRecords;

// Column headings by statement type (0 to 9); each ends in a rule to its right end.
struct StatementColumnHeading {
    QStringList lines;
    double ruleTo;
    bool bold;
};
StatementColumnHeading ColumnHeadingOf(StatementType statementType, bool unpaidBalanceWording);

// Two close rules from `left` to `right` above the line to come: up 0.12, a rule, down 0.03, the
// same rule, a new line.
void DrawDoubleRule(qel::report::ReportCanvas& canvas, double left, double right);

class StatementFrame {
public:
    StatementFrame(qel::report::ReportCanvas& canvas, const StatementRunChoices& choices, const GiverRecords& records);

    qel::report::ReportCanvas& canvas;
    const StatementRunChoices& choices;

    // The type whose continuation title and column heading the pages carry.
    StatementType headingType = StatementType::Detail;
    bool UnpaidBalanceWording = false;
    int PageNumber = 1;
    qint32 StatementCount = 0;
    bool PageStarted = false;
    // Set once a message was printed after the figures: that statement's further pages carry no
    // column heading. Each statement starts with it cleared.
    bool SuppressColumnHeading = false;
    QString StatementName;
    qint32 StatementNumber = 0;
    // When set, what a continuation page prints at its top in place of the statement's title and
    // column heading (reports of their own that print through the frame).
    std::function<void()> continuationHead;

    // The statement face and size, and the page margins.
    void StartRun();
    void SetMargins();
    // A continuation page with its title and column heading when no line is left on this one.
    void CheckLinesLeft();
    // A continuation page unless `lines` more lines fit on this one.
    void KeepLines(int lines);
    void ContinuationPage();
    // The double rule from `left` to `right` with the line under it, and the `linesAfter` lines
    // that are to follow that one, kept on its page; bold on.
    void DrawBottomLine(double right, double left = 0.4, int linesAfter = 0);
    void ColumnHeading(StatementType statementType);
    void PrintMessageBefore(const QString& message);
    void PrintMessageAfter(const QString& message);

    // The head of a statement's first page.
    void PrintReturnAddressForStatements(bool pledgeLayout);
    // The tabs of the return address and the addressee block by envelope type.
    void SetAddressTabs();
    // The addressee block of the giver; a giver or family that is not found prints empty lines.
    void PrintNameAndAddress(qint32 indivID, qint32 familyID);
    // The giver's statement name (also into StatementName); empty when not found.
    QString GiverName(qint32 indivID);

    // Dates as statements print them.
    static QString dateText(const QDate& date);

private:
    void printMessage(const QString& message);
    void printDescription(bool pledgeLayout);

    // The run's dates as statements print them, made once: every statement's head prints them.
    struct RunDateTexts {
        QString priorStart;
        QString periodStart;
        QString periodEnd;
        QString reportDate;
    };

    const GiverRecords& records_;
    const RunDateTexts dates_;
    qel::report::MemoBuffer memo_;
    double savedFontSize_ = 12;
};

} // namespace qel::contributions

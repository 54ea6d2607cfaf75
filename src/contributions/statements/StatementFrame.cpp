/*
 * Draws the parts shared by every statement. It covers the run's font and margins and continuation
 * pages with a title chosen by statement type. It also draws column headings closed by a rule, the
 * double rule above totals, and messages that may break across pages. Callers move the frame's
 * public state, such as PageNumber and StatementName, and ask for page checks before printing
 * lines.
 */
#include "contributions/statements/StatementFrame.h"

#include "core/DateTexts.h"
#include "platform/db/Currency.h"
#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

using qel::db::Currency;

namespace {

// Positions in the canvas's units. The heading rule starts at RuleLeft, and the message memo is
// bounded by MessageLeft and MessageRight.
constexpr double RuleLeft = 0.4;
constexpr double MessageLeft = 0.4;
constexpr double MessageRight = 7.75;

} // namespace

StatementColumnHeading ColumnHeadingOf(StatementType statementType, bool unpaid)
{
    using enum StatementType;
    // Only the wording changes with `unpaid`: "Amount" becomes "Unpaid" and "Remaining" becomes
    // "Balance".
    const QString amount = unpaid ? QStringLiteral("Unpaid") : QStringLiteral("Amount");
    const QString remaining = unpaid ? QStringLiteral("Balance") : QStringLiteral("Remaining");
    switch (statementType) {
    case Detail: return {{QStringLiteral("\tDate\tCheck\tAccount\tAmount\tDistribution")}, 7.9, false};
    case Summary: return {{QStringLiteral("\tAccount\tPrior Donations\tCurrent\tYTD Total")}, 7.75, false};
    case ReportPeriodOnly: return {{QStringLiteral("\tAccount\tCurrent")}, 5.05, false};
    case YearToDate: return {{QStringLiteral("\tAccount\tYTD Total")}, 5.05, false};
    case AllDonationsSummary: return {{QStringLiteral("\tName\tPrior Donations\tCurrent\tYTD Total")}, 7.9, true};
    case Pledge1:
        return {{QStringLiteral("\t\t\t\t") + amount, QStringLiteral("\tPledge Account\tGiven YTD\tPledged\t") + remaining},
                7.9, false};
    case Pledge2:
        return {{QStringLiteral("\t\t\t\t\t\t") + amount,
                 QStringLiteral("\tPledge Account\tGiven Prior\tCurrent\tGiven YTD\tPledged\t") + remaining},
                7.9, false};
    case Pledge3:
        // Leading tabs set the upper line's words over their columns. For example, with `unpaid`
        // on, "Unpaid" sits over "Balance" and "Ahead/" over "Behind".
        return {{QStringLiteral("\t\t\t\t%1\tSuggested\tAhead/").arg(amount),
                 QStringLiteral("\tPledge Account\tGiven YTD\tPledged\t%1\tYTD Pmt\tBehind").arg(remaining)},
                7.9, false};
    case Pledge4:
        return {{QStringLiteral("\t\t\t\t\t%1\tSuggested\tAhead/").arg(amount),
                 QStringLiteral("\tPledge Account\tCurrent\tGiven YTD\tPledged\t%1\tYTD Pmt\tBehind").arg(remaining)},
                8.0, false};
    default: return {{QStringLiteral("\tPledge Account\tPledged\tGiven YTD")}, 6.35, false};
    }
}

void DrawDoubleRule(qel::report::ReportCanvas& canvas, double left, double right)
{
    // Up 0.12 puts the rules above the current line's text; the second rule is 0.03 below the
    // first.
    canvas.moveDown(-0.12);
    canvas.drawLine(left, canvas.y(), right, canvas.y());
    canvas.moveDown(0.03);
    canvas.drawLine(left, canvas.y(), right, canvas.y());
    canvas.newLine();
}

StatementFrame::StatementFrame(qel::report::ReportCanvas& canvas_, const StatementRunChoices& choices_,
                               const GiverRecords& records)
    : canvas(canvas_)
    , choices(choices_)
    , headingType(choices_.statementType)
    , UnpaidBalanceWording(choices_.unpaidBalanceWording)
    , StatementNumber(choices_.startingNumber)
    , records_(records)
    , dates_{dateText(choices_.priorStart), dateText(choices_.periodStart), dateText(choices_.periodEnd),
             dateText(choices_.reportDate)}
    , memo_(QString(), MessageLeft, MessageRight)
    , savedFontSize_(choices_.fontSize)
{
}

void StatementFrame::StartRun()
{
    canvas.setFont(choices.fontName, choices.fontSize);
    SetMargins();
}

void StatementFrame::SetMargins()
{
    // Only top and bottom margins come from the choices; the sides are fixed at 0.5.
    canvas.setMargins(choices.topMargin, choices.bottomMargin, 0.5, 0.5);
}

void StatementFrame::CheckLinesLeft()
{
    if (canvas.linesLeft() <= 0)
        ContinuationPage();
}

void StatementFrame::KeepLines(int lines)
{
    if (canvas.linesLeft() < lines)
        ContinuationPage();
}

void StatementFrame::ContinuationPage()
{
    canvas.newPage();
    // PageNumber starts at 1, so the first continuation page is titled " - page 2".
    ++PageNumber;
    canvas.home();
    if (continuationHead) {
        // A set continuationHead replaces both the title and the column heading.
        continuationHead();
        return;
    }
    const QString page = QStringLiteral(" - page ") + QString::number(PageNumber);
    // The pledge statements #4 and #5 carry no headline; #5 no column heading either.
    if (headingType < StatementType::AllDonationsSummary) {
        canvas.println(QStringLiteral("\tDonations record for ") + StatementName + page);
    } else if (headingType == StatementType::AllDonationsSummary) {
        canvas.println(QStringLiteral("\tStatement Summary, ") + dates_.reportDate + page);
        canvas.println(QStringLiteral("\tReport Period is ") + dates_.periodStart + QStringLiteral(" to ") +
                       dates_.periodEnd);
    } else if (headingType < StatementType::Pledge4) {
        canvas.println(QStringLiteral("\tPledges progress for ") + StatementName + page);
    }
    canvas.newLine();
    canvas.newLine();
    if (!SuppressColumnHeading && headingType != StatementType::Pledge5)
        ColumnHeading(headingType);
}

void StatementFrame::DrawBottomLine(double right, double left, int linesAfter)
{
    // The rule and the totals line under it stay together.
    KeepLines(2 + linesAfter);
    DrawDoubleRule(canvas, left, right);
    // Bold stays on for the totals line; the caller turns it off.
    canvas.setBold(true);
}

void StatementFrame::ColumnHeading(StatementType statementType)
{
    const StatementColumnHeading heading = ColumnHeadingOf(statementType, UnpaidBalanceWording);
    // The previous bold state is restored after the heading. The rule is then drawn at the current
    // line from RuleLeft to heading.ruleTo, and 0.3 is left below it.
    const bool wasBold = canvas.style().bold;
    canvas.setBold(heading.bold);
    for (const QString& line : heading.lines)
        canvas.println(line);
    canvas.setBold(wasBold);
    canvas.drawLine(RuleLeft, canvas.y(), heading.ruleTo, canvas.y());
    canvas.moveDown(0.3);
}

void StatementFrame::printMessage(const QString& message)
{
    memo_.setText(message);
    // Ensures a positive room before the loop measures it.
    CheckLinesLeft();
    // What does not fit goes on a continuation page after a blank line.
    for (int room = canvas.linesLeft(); room > 0 && canvas.memoLinesLeft(memo_) > room; room = canvas.linesLeft()) {
        canvas.printMemo(memo_, room);
        CheckLinesLeft();
        canvas.newLine();
    }
    canvas.printMemo(memo_);
}

void StatementFrame::PrintMessageBefore(const QString& message)
{
    printMessage(message);
    canvas.newLine();
    canvas.newLine();
    // The figures then start on a page with a line left.
    CheckLinesLeft();
}

void StatementFrame::PrintMessageAfter(const QString& message)
{
    // Set first, so that continuation pages begun while the message prints carry no column
    // heading.
    SuppressColumnHeading = true;
    canvas.newLine();
    canvas.newLine();
    CheckLinesLeft();
    // The statement ends with the message: no page is started for nothing after it.
    printMessage(message);
}

QString StatementFrame::dateText(const QDate& date)
{
    return qel::core::DateToDisplayText(date);
}

} // namespace qel::contributions

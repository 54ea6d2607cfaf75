/*
 * Prints the lines a report leaves out under its total, and counts the lines they take, wrapping
 * each through its own MemoBuffer in both so that the count matches what is printed.
 */
#include "contributions/giving/LeftOutLines.h"

#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"

namespace qel::contributions {

void PrintLeftOutLines(qel::report::ReportCanvas& canvas, const QStringList& lines, double left, double right,
                       const std::function<void()>& newPage)
{
    for (const QString& line : lines) {
        // An empty line takes no room and prints nothing.
        if (line.isEmpty())
            continue;
        qel::report::MemoBuffer memo(line, left, right);
        // Prints the wrapped line one row per pass, starting a new page first when the current one
        // is full, so a long line may run onto the next page.
        while (canvas.memoLinesLeft(memo) > 0) {
            if (canvas.linesLeft() < 1)
                newPage();
            canvas.printMemo(memo, 1);
        }
    }
}

int LeftOutLineCount(qel::report::ReportCanvas& canvas, const QStringList& lines, double left, double right)
{
    int count = 0;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        qel::report::MemoBuffer memo(line, left, right);
        count += canvas.memoLinesLeft(memo);
    }
    return count;
}

} // namespace qel::contributions

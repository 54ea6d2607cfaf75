/*
 * Prints a comments page for the run's people. PrintCommentsOnly stops with a warning when the
 * user may not read the Comments column of Individuals. Otherwise it walks the run's rows and
 * looks up each filtered person's comments with personComments, then prints a bold name line
 * followed by the comments as a memo that carries on across pages.
 */
#include "printing/outputs/CommentsOnly.h"

#include "printing/outputs/PrintRunContext.h"
#include "printing/text/PrintNamesCaption.h"

#include "core/schema/CommonNames.h"
#include "platform/db/ColumnText.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

#include <QSqlQuery>

#include <optional>

namespace qel::printing {

using qel::core::schema::IndivIdField;

namespace {

// The person's comments; nothing when there is no such person.
std::optional<QString> personComments(qel::db::Connection& connection, qint32 personId)
{
    const QString commentsField = QStringLiteral("Comments");
    qel::db::Select select(connection, QStringLiteral("Individuals"));
    QSqlQuery q = select.column(commentsField)
                      .where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, personId))
                      .exec();
    // No row for the id gives nullopt, which the caller skips without counting.
    if (!q.next())
        return std::nullopt;
    return qel::db::columnText(q, qel::db::resultColumn(q, commentsField));
}

} // namespace

void PrintCommentsOnly(PrintRunContext& run)
{
    // A group without the right to read comments gets no page of them.
    if (const auto refused = run.lookups().readRefusal(QStringLiteral("Individuals"), QStringLiteral("Comments"))) {
        qel::ui::prompts().warning(PrintNamesCaption, *refused);
        run.Refused = true;
        return;
    }
    qel::report::ReportCanvas& canvas = run.canvas();
    canvas.setMargins(0.5, 0.5, 0.625, 0.5);
    canvas.clearTabs();
    run.PrintFirstHeadline();
    canvas.setLineTop(1.0);
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        const std::optional<QString> comments = personComments(run.connection(), run.RowInt(IndivIdField));
        if (!comments)
            continue;
        // Comments of only blanks are neither printed nor counted, but the page-break check still
        // runs for that row.
        if (!comments->trimmed().isEmpty()) {
            run.CountName();
            run.BuildLabelNameLine();
            canvas.setBold(true);
            canvas.printLeft(0.65, run.CurrentNameLine);
            canvas.setBold(false);
            canvas.newLine();
            qel::report::MemoBuffer memo(*comments, 1.0, 7.5);
            // While more memo lines remain than fit on the page, it fills the page, breaks it and
            // goes on; the rest then prints in full, and two blank lines part it from the next
            // name.
            while (canvas.memoLinesLeft(memo) > canvas.linesLeft()) {
                canvas.printMemo(memo, canvas.linesLeft());
                run.CheckPageBreak();
                canvas.println();
            }
            canvas.printMemo(memo);
            canvas.println();
            canvas.println();
        }
        run.CheckPageBreak();
    }
    run.EndOfRun();
}

} // namespace qel::printing

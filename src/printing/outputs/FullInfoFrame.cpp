/*
 * Prints the full-information entries of a run. walk goes through the run's rows, counts each name
 * that passes the filters, calls the given entry printer for it, and decides when the next entry
 * needs a new page. line and printAcrossPages let that printer write text that breaks onto new
 * pages with the headline. The constructor checks once whether reading family and person comments
 * is refused.
 */
#include "printing/outputs/FullInfoFrame.h"

#include "printing/outputs/PrintRunContext.h"

#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"

#include <QSet>

namespace qel::printing {

namespace {

constexpr double EntryPageBottom = 10.45;

} // namespace

FullInfoFrame::FullInfoFrame(PrintRunContext& run, const Layout& layout)
    : run_(run), canvas_(run.canvas()), layout_(layout),
      familyComments_(!run.lookups().readRefusal(QStringLiteral("FamilyRecords"), QStringLiteral("Family Comments"))),
      personComments_(!run.lookups().readRefusal(QStringLiteral("Individuals"), QStringLiteral("Comments")))
{
}

void FullInfoFrame::walk(const std::function<void()>& entry)
{
    run_.First();
    QSet<qint32> printedFamilies;
    bool newPagePending = false;
    while (run_.Continues()) {
        run_.RowScanned(40);
        const qint32 familyId = run_.RowInt(QStringLiteral("Family ID Num"));
        // With byFamily, a family already printed is skipped, so each family gets at most one
        // entry; a family is recorded only from rows that pass the filters.
        if (!run_.NamePassesFilters() || (layout_.byFamily && printedFamilies.contains(familyId))) {
            run_.Next();
            continue;
        }
        printedFamilies.insert(familyId);
        // The page is begun only when another entry comes: a run never ends on an empty page.
        if (newPagePending) {
            run_.NewPageWithHeadline();
            // Each page begun here gets EntryPageBottom as its section bottom.
            canvas_.setSectionBottom(EntryPageBottom);
        }
        run_.CountName();
        entry();
        if (layout_.onePerPage) {
            newPagePending = true;
        } else {
            for (int i = 0; i < layout_.linesBetween; ++i)
                canvas_.println();
            // For example, with linesForNext at 12 and 8 lines left, the next passing entry begins
            // a new page; with 15 lines left it follows on the same page.
            newPagePending = canvas_.linesLeft() < layout_.linesForNext;
        }
        run_.Next();
    }
    run_.ProgressToEnd();
}

void FullInfoFrame::line(const QString& text)
{
    canvas_.println(text);
    run_.CheckPageBreak();
}

void FullInfoFrame::printAcrossPages(qel::report::MemoBuffer& memo)
{
    // The memo fills the rest of the page, then a new page with its headline and a blank line is
    // begun, until the rest fits. A 50-line memo with 20 lines left prints 20 lines here and 30 on
    // the next page.
    while (canvas_.memoLinesLeft(memo) > canvas_.linesLeft()) {
        canvas_.printMemo(memo, canvas_.linesLeft());
        run_.NewPageWithHeadline();
        canvas_.println();
    }
    canvas_.printMemo(memo);
}

} // namespace qel::printing

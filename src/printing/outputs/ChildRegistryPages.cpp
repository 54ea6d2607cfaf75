#include "printing/outputs/ChildRegistryPages.h"

#include "printing/run/PrintRunContext.h"

#include "core/Core.h"
#include "members/childregistry/ChildRegistrySheet.h"
#include "members/comments/CommentsForm.h"
#include "platform/report/ReportCanvas.h"

void PrintChildRegistryPage(PrintRunContext& run)
{
    qel::report::ReportCanvas& canvas = run.canvas();
    const QDateTime now(run.choices().today, QTime(0, 0));
    const UserCaptions captions = CurrentUserCaptions();
    const bool comments = CommentsForm::MayAccessComments();
    run.ResetNamesPrinted();
    bool printed = false;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        auto sheet = LoadChildRegistrySheet(run.connection(), run.RowInt(QStringLiteral("Indiv ID Num")), now);
        if (!sheet)
            continue;
        if (printed)
            canvas.newPage();
        printed = true;
        run.CountName();
        if (!comments)
            sheet->child.set(QStringLiteral("Comments"), QString());
        PrintChildRegistrySheet(canvas, *sheet, captions, qel::core::PicturesFolder.str(), true);
    }
    run.ProgressToEnd();
}

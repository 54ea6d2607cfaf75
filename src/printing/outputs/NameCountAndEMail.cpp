// "Name Count Only" and "Name & E-mail".
#include "printing/outputs/Exports.h"

#include "printing/outputs/PrintRunContext.h"

#include "platform/report/ReportCanvas.h"
#include "platform/ui/Prompts.h"

namespace qel::printing {

using qel::report::ReportCanvas;
using qel::report::TabStop;

// Counts the names that pass the filters, drawing nothing, and shows the count in the status row
// and, while the run is still active, in a message that also lists the names the canvas noted.
void CountNames(PrintRunContext& run)
{
    run.ResetNamesPrinted();
    run.display().setStatusText(QStringLiteral("  Counting..."));
    int count = 0;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned(25);
        if (run.NamePassesFilters())
            ++count;
    }
    // The counted total replaces whatever NamesPrinted held, even though no name was printed.
    run.NamesPrinted = count;
    run.display().setStatusText(QStringLiteral("  Names counted."));
    run.display().setCountText(QStringLiteral("  %1").arg(count));
    run.ProgressToEnd();
    // The count, and whom the run noted as left out (a person whose household record is missing).
    if (run.PrintRunActive)
        qel::ui::prompts().information(
            run.Caption, (QStringList{QStringLiteral("Name count for your list = %1").arg(count)} + run.canvas().namesNoted())
                             .join(QLatin1Char('\r')));
}

// Lists each filtered name with its e-mail address in two tab columns. The e-mail choice keeps
// only names with an address (WithAddress), only names without one (WithoutAddress), or, for any
// other choice, every name.
void PrintNameEMail(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    canvas.setMargins(0.5, 0.5, 0.625, canvas.rightMargin());
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.625, 2.85));
    canvas.addTab(TabStop::following(4.0));
    run.PrintFirstHeadline();
    const EMailNames which = run.choices().eMailNames;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters())
            continue;
        const QString address = run.RowText(QStringLiteral("EMail Address"));
        // A row left out here is skipped before CountName, so it is never counted: with
        // WithoutAddress, a name with any address text is not counted.
        if ((which == EMailNames::WithAddress && address.isEmpty())
            || (which == EMailNames::WithoutAddress && !address.isEmpty()))
            continue;
        run.CountName();
        run.BuildLabelNameLine();
        canvas.println(QLatin1Char('\t') + run.CurrentNameLine + QLatin1Char('\t') + address);
        // The page break is checked after every line, so a name never runs past the foot of the
        // page.
        run.CheckPageBreak();
    }
    run.EndOfRun();
}

} // namespace qel::printing

#include "printing/outputs/MailingLabels.h"

#include "core/ProgramState.h"
#include "printing/outputs/PrintRunContext.h"

#include "core/settings/TLocalPreferences.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "platform/report/ReportCanvas.h"

using namespace qel::core;

namespace qel::printing {

using namespace qel::members;
using qel::report::ReportCanvas;
using qel::report::TabStop;

namespace {

// The labels' common loop: the names that pass the filters and the couple rule and are not sent
// by e-mail, each with its name line and address built; `label` draws one. A household named by
// its label text gets that one label.
template <typename Label>
void labelLoop(PrintRunContext& run, Label label)
{
    run.OneEntryPerCouple = run.choices().oneEntryPerCouple;
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.ResetNamesPrinted();
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters() || !run.PassesCoupleRule() || run.FamilyLabelTextPrinted())
            continue;
        run.CountName();
        if (run.DivertedToEMail())
            continue;
        run.BuildLabelNameLine();
        run.BuildAddressLines();
        label();
    }
}

} // namespace

LabelSheet StartLabelSheets(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    canvas.setMargins(0, 0, 0.15, 0);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(canvas.sectionLeft(), 3.75));
    return LabelSheet(run.choices().labelType, run.choices().startingLabel, Program().GlobalLocalPreferences.LabelOffsetLeft(),
                      Program().GlobalLocalPreferences.LabelOffsetTop());
}

void PrintMailingLabels(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    LabelSheet sheet = StartLabelSheets(run);
    labelLoop(run, [&] {
        QStringList lines;
        if (!run.headline.isEmpty())
            lines << run.headline;
        lines << run.CurrentNameLine << run.AddressLines();
        sheet.PrintLabel(canvas, lines, run.CurrentNameLine, run.AddressLinesKeptAtBottom());
    });
    PrintLabelTotals(run, sheet, 0);
    run.ProgressToEnd();
}

void PrintLabelTotals(PrintRunContext& run, LabelSheet& sheet, int emptyLines)
{
    if (!run.StillRunning() || !run.choices().printTotals)
        return;
    ReportCanvas& canvas = run.canvas();
    // PrintNamesTotal adds an empty line before its own.
    if (!sheet.RoomBelow(canvas, emptyLines + 2)) {
        sheet.Place(canvas);
        emptyLines = 0;
    }
    for (int i = 0; i < emptyLines; ++i)
        canvas.println();
    run.PrintNamesTotal();
}

void PrintDymoLabels(PrintRunContext& run)
{
    ReportCanvas& canvas = run.canvas();
    const AddressLabelSize size = run.choices().labelSize;
    canvas.setPageSetup(AddressLabelPage(size));
    canvas.clearTabs();
    bool printed = false;
    labelLoop(run, [&] {
        if (printed)
            canvas.newPage();
        printed = true;
        FamilyAddressRow::Address& a = run.CurrentAddress;
        const bool secondStreetLine = run.DomesticAddress && !a.address2.isEmpty();
        // The small label prints the post-office box the mail goes to in place of the street; any
        // other second line (an apartment, a district) goes with the street, and a label short of
        // room gives way from the lines below the street (PrintLabelLines).
        if (size == AddressLabelSize::ThreeQuarterByTwo && secondStreetLine && IsPostOfficeBox(a.address2)) {
            a.address1 = a.address2;
            a.address2.clear();
        }
        DrawAddressLabel(canvas, size, QStringList{run.CurrentNameLine} + run.AddressLines(), secondStreetLine,
                         run.AddressLinesKeptAtBottom());
    });
    // Every label of the roll is an address: the count of names stays in the status row.
    run.ProgressToEnd();
}

} // namespace qel::printing

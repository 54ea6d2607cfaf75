#include "printing/run/PrintRunDriver.h"

#include "printing/outputs/PrintRunContext.h"
#include "printing/selection/SelectionRows.h"
#include "printing/selection/SelectionStatement.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/lookup/MailMessage.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportFileChoice.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;

namespace qel::printing {

namespace {

// Clears the driver's view of the run when the run ends, however it ends.
template <typename T>
class ResetOnExit {
public:
    ResetOnExit(T*& slot, T* value) : slot_(slot) { slot_ = value; }
    ~ResetOnExit() { slot_ = nullptr; }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    T*& slot_;
};

// What the closing message says of those the selection leaves out for want of a household.
const QString LeftOutWithoutHousehold = QStringLiteral("Left out (the household record is missing)");

// The label printer as a run of labels on the label printer uses it (the table says which runs
// do): the printer of the label-printer settings, the paper of the label size and the bin of the
// roll.
qel::report::PrinterChoice labelPrinterOf(const PrintRunChoices& choices)
{
    return LabelPrinterChoice(Program().GlobalDymoInfo, int(choices.labelSize), int(choices.labelSource));
}

} // namespace

void DeliverEMailAddresses(const QStringList& addresses, int destination, const PrintRunHooks& hooks,
                           bool nothingPrinted, const EMailDelivery& delivery)
{
    if (addresses.isEmpty() && !delivery.emptyToo)
        return;
    const QString& caption = delivery.caption;
    const auto toClipboard = [&](const QString& separator) {
        const QString text = addresses.join(separator) + (delivery.separatorAfterEach ? separator : QString());
        if (hooks.setClipboardText)
            hooks.setClipboardText(text);
        else
            QGuiApplication::clipboard()->setText(text);
    };
    const QString sentToClipboard = delivery.clipboardMessage.arg(addresses.size());
    if (destination == 0) {
        if (MailToBlindCopiesUrl(addresses).toEncoded().size() > MailLinkLimit) {
            toClipboard(QStringLiteral(", "));
            qel::ui::prompts().information(
                caption, QStringLiteral("The list of e-mail addresses is too long for a new mail message.\r") + sentToClipboard);
            return;
        }
        // Addresses the mail program did not take go to the clipboard rather than nowhere.
        if (!OpenNewMailMessageToBlindCopies(addresses)) {
            toClipboard(QStringLiteral(", "));
            qel::ui::prompts().warning(caption, QStringLiteral("The mail program could not be opened.\r") + sentToClipboard);
        } else if (nothingPrinted) {
            qel::ui::prompts().information(
                caption, QStringLiteral("The e-mail addresses for %1 names have been put in a new mail message.\r"
                                        "No name was left to print.")
                             .arg(addresses.size()));
        }
        return;
    }
    toClipboard(destination == 2 ? QStringLiteral("; ") : QStringLiteral(", "));
    qel::ui::prompts().information(caption, sentToClipboard);
}

PrintRunDriver::PrintRunDriver(qel::db::Connection& connection, PrintStatusDisplay& display, PrintRunTable table)
    : connection_(connection), display_(display), table_(std::move(table))
{
}

void PrintRunDriver::openSelection(SelectionRows& rows, const SelectionOptions& options, const QDate& today)
{
    rows.open(table_.statement(connection_, options, today));
}

PrintRunDriver::~PrintRunDriver()
{
    qel::report::letGo(lastDocument_);
}

void PrintRunDriver::AbortPrinting()
{
    abortRequested_ = true;
    if (context_)
        context_->Abort();
    else if (report_)
        report_->abort();
    display_.setStatusText(QStringLiteral(" Printing Aborted!"));
    display_.setCountText(QStringLiteral(" Idle"));
    display_.setProgress(0);
    display_.setAbortEnabled(false);
}

PrintOutcome PrintRunDriver::BeginPrinting(const PrintRequest& given)
{
    const PrintOutcome outcome = beginPrinting(given);
    const bool ran = (outcome.kind == PrintOutcome::Kind::Delivered || outcome.kind == PrintOutcome::Kind::Empty
                      || outcome.kind == PrintOutcome::Kind::Exported)
                     && !outcome.nobody;
    // A run that delivered nothing leaves no count of names printed behind.
    if ((outcome.kind == PrintOutcome::Kind::Cancelled || outcome.kind == PrintOutcome::Kind::Failed || outcome.nobody)
        && !outcome.aborted) {
        display_.setStatusText(QStringLiteral("  Printing Status"));
        display_.setCountText(QStringLiteral("  Idle"));
        display_.setProgress(0);
    }
    if (ran && !outcome.aborted && !given.criteria.isEmpty())
        display_.setStatusText(QStringLiteral("  Names Printed, selected by: ") + given.criteria.join(QStringLiteral(", ")));
    return outcome;
}

PrintOutcome PrintRunDriver::beginPrinting(const PrintRequest& given)
{
    PrintRequest request = given;
    abortRequested_ = false;
    lastDocument_.reset();
    Program().EMailAddressList.clear();
    // The items of an iterative report count only while that is the first step.
    if (request.selection.firstStep != FirstStep::IterativeReport)
        request.iterativeItems.clear();

    if (table_.refuseBeforeChoosing && table_.refuseBeforeChoosing(request))
        return {};
    if (request.selection.firstStep == FirstStep::Individuals) {
        const auto chosen = hooks.chooseIndividuals ? hooks.chooseIndividuals() : std::nullopt;
        if (!chosen)
            return {};
        request.selection.chosenIndividualIds = *chosen;
    }
    if (table_.refuseRequest && table_.refuseRequest(request))
        return {};
    // The label printer serves this run only: the earlier choice is back however the run ends.
    std::optional<qel::report::PrinterChoiceGuard> labelPrinter;
    if (table_.usesLabelPrinter(request))
        labelPrinter.emplace(labelPrinterOf(request.choices));
    if (hooks.sortAndOutputFormCheck && !hooks.sortAndOutputFormCheck(request))
        return {};
    if (table_.cancelRun && table_.cancelRun(request))
        return PrintOutcome{PrintOutcome::Kind::Cancelled, 0, 0, false, {}};

    if (request.selection.firstStep == FirstStep::IterativeReport && !request.iterativeItems.isEmpty())
        request.selection.iterativeItem = request.iterativeItems.first();

    // A form without its routine says so before any work, and the status panel keeps its text.
    const bool exporting = table_.isExport(request) || (table_.exportsToDisk && table_.exportsToDisk(request));
    const ExportRoutine builtInExport = table_.exportRoutine(request);
    if (exporting ? !builtInExport && !hooks.exportRoutine
                  : table_.routines(request, DispatchRoad::Report).empty()) {
        qel::ui::prompts().information(
            table_.caption, QStringLiteral("The output \"%1\" is not built yet.").arg(table_.formName(request)));
        return {};
    }

    try {
        display_.setStatusText(QStringLiteral("  Gathering information..."));
        // A run reads its rows as it prints or writes them: a long run holds their keys, not their text.
        SelectionRows selection(connection_);
        if (exporting) {
            openSelection(selection, request.selection, request.choices.today);
            // A caller's own export routine stands in for the built-in one.
            if (hooks.exportRoutine) {
                hooks.exportRoutine(selection, request);
                return PrintOutcome{PrintOutcome::Kind::Exported, 0, 0, false, {}};
            }
            return runExport(builtInExport, selection, request);
        }
        openSelection(selection, request.selection, request.choices.today);
        if (selectsNobody(selection, request))
            return saidNobody(request);
        display_.setStatusText(QStringLiteral("  Printing List..."));

        qel::report::RunOptions options;
        options.title = table_.previewTitle;
        options.page.orientation = table_.orientation(request);
        if (request.destination == PrintDestination::Disk) {
            // The file dialog asks before it replaces a file.
            const auto file = qel::ui::prompts().chooseSaveFile(
                QStringLiteral("Save As"), QString(Program().DataPath), QStringLiteral("Rich text files (*.rtf);;All files (*)"));
            if (!file)
                return PrintOutcome{PrintOutcome::Kind::Cancelled, 0, 0, false, {}};
            options.destination = qel::report::Destination::RtfFile;
            options.filePath = *file;
            const PrintOutcome outcome = runReport(options, selection, request, DispatchRoad::Rtf);
            return outcome.nobody ? saidNobody(request) : outcome;
        }
        if (request.destination == PrintDestination::Pdf) {
            options.destination = qel::report::Destination::PdfFile;
            // Offered under the output form's name; "forms/cards" names no folder.
            const QString name = table_.formName(request).replace(QLatin1Char('/'), QLatin1Char('-'));
            const auto file = qel::report::ChooseReportFile(options.destination, table_.caption, name);
            if (!file)
                return PrintOutcome{PrintOutcome::Kind::Cancelled, 0, 0, false, {}};
            options.filePath = *file;
            // The file takes each page as it is finished, so a long run's memory does not grow
            // with its pages; a caller that reads the pages afterwards has them recorded whole.
            options.streamPages = !hooks.keepDocument;
        } else {
            // With no printer installed the window shows "Screen" in the printer's place.
            options.destination = qel::report::reachableDestination(
                request.destination == PrintDestination::Printer ? qel::report::Destination::Printer
                                                                 : qel::report::Destination::Preview);
        }
        options.askPrinter = true;
        PrintOutcome outcome = runReport(options, selection, request, DispatchRoad::Report);
        if (outcome.nobody)
            return saidNobody(request);
        // The addresses gathered go out also when every name went by e-mail and no page was drawn.
        if (outcome.kind == PrintOutcome::Kind::Delivered || outcome.kind == PrintOutcome::Kind::Empty)
            DeliverEMailAddresses(Program().EMailAddressList, Program().GlobalLocalPreferences.EMailDestination(), hooks,
                                  outcome.kind == PrintOutcome::Kind::Empty, EMailDelivery{table_.caption});
        return outcome;
    } catch (const qel::db::Error& error) {
        qel::ui::showError(table_.caption, error);
        return PrintOutcome{PrintOutcome::Kind::Failed, 0, 0, false, qel::ui::errorText(error).value_or(QString())};
    }
}

bool PrintRunDriver::saysNobody(const PrintRequest& request) const
{
    return !table_.nobodyMessage.isEmpty() && (!table_.printsWhenEmpty || !table_.printsWhenEmpty(request));
}

bool PrintRunDriver::selectsNobody(const qel::db::Dataset& selection, const PrintRequest& request) const
{
    // The sections of an iterative report are selected one by one: only their count tells.
    return request.iterativeItems.isEmpty() && selection.isEmpty() && saysNobody(request);
}

PrintOutcome PrintRunDriver::saidNobody(const PrintRequest& request) const
{
    qel::report::ReportCanvas notes;
    noteLeftOut(notes, request);
    const QStringList leftOut = notes.namesNoted();
    qel::ui::prompts().information(table_.caption,
                                   leftOut.isEmpty() ? table_.nobodyMessage
                                                     : table_.nobodyMessage + QStringLiteral("\r\r") + leftOut.join(QLatin1Char('\r')));
    PrintOutcome nobody{PrintOutcome::Kind::Empty, 0, 0, false, {}};
    nobody.nobody = true;
    return nobody;
}

PrintOutcome PrintRunDriver::runExport(const ExportRoutine& routine, SelectionRows& selection,
                                       const PrintRequest& request)
{
    // No page is drawn; the run still lets the window's events through so that "&Abort Printing"
    // can end it.
    qel::report::ReportCanvas noPages;
    qel::report::ReportRun events;
    ResetOnExit<qel::report::ReportRun> currentReport(report_, &events);
    PrintRunContext context(connection_, selection, noPages, request.choices, display_, &events);
    ResetOnExit<PrintRunContext> current(context_, &context);
    context.Caption = table_.caption;
    context.AddressPriorityMode = table_.addressPriority(request);
    // Noted first, for the export's closing message.
    noteLeftOut(noPages, request);
    display_.setAbortEnabled(true);
    const auto disableAbort = qScopeGuard([this] { display_.setAbortEnabled(false); });
    routine(context);
    const bool aborted = !context.PrintRunActive || abortRequested_;
    if (context.Failure)
        return PrintOutcome{PrintOutcome::Kind::Failed, 0, context.NamesPrinted, aborted, *context.Failure};
    return PrintOutcome{PrintOutcome::Kind::Exported, 0, context.NamesPrinted, aborted, {}, context.SavedFile};
}

PrintOutcome PrintRunDriver::runReport(const qel::report::RunOptions& options, SelectionRows& selection,
                                       const PrintRequest& request, DispatchRoad road)
{
    qel::report::RunOptions counted = options;
    counted.countsPrinted = saysNobody(request);
    qel::report::ReportRun run(counted);
    if (hooks.preview)
        run.setPreviewHandler(hooks.preview);
    if (hooks.printDialog)
        run.setPrintDialogHandler(hooks.printDialog);
    run.setAbortHandler([this] { AbortPrinting(); });
    ResetOnExit<qel::report::ReportRun> current(report_, &run);
    int names = 0;
    const qel::report::RunResult result = run.execute([&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& r) {
        drawRun(canvas, r, selection, request, road, names);
    });
    lastDocument_ = hooks.keepDocument ? run.document() : nullptr;

    PrintOutcome outcome;
    outcome.pages = result.pages;
    outcome.names = names;
    outcome.aborted = run.aborted() || abortRequested_;
    outcome.message = result.message;
    outcome.filePath = result.filePath;
    outcome.nobody = result.nothingPrinted;
    switch (result.outcome) {
    case qel::report::RunOutcome::Delivered: outcome.kind = PrintOutcome::Kind::Delivered; break;
    case qel::report::RunOutcome::Empty: outcome.kind = PrintOutcome::Kind::Empty; break;
    case qel::report::RunOutcome::Cancelled: outcome.kind = PrintOutcome::Kind::Cancelled; break;
    case qel::report::RunOutcome::Failed:
        outcome.kind = PrintOutcome::Kind::Failed;
        qel::ui::prompts().error(table_.caption, result.message);
        break;
    }
    return outcome;
}

void PrintRunDriver::drawRun(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, SelectionRows& selection,
                             const PrintRequest& request, DispatchRoad road, int& names)
{
    PrintRunContext context(connection_, selection, canvas, request.choices, display_, &run);
    ResetOnExit<PrintRunContext> current(context_, &context);
    context.Caption = table_.caption;
    if (abortRequested_)
        context.Abort();

    // Report start.
    context.AddressPriorityMode = table_.addressPriority(request);
    canvas.setFont(request.choices.fontName, request.choices.fontSize);
    // "&Abort Printing" serves while the routines draw, not while the preview shows the pages.
    display_.setAbortEnabled(true);
    const auto disableAbort = qScopeGuard([this] { display_.setAbortEnabled(false); });
    context.PageNumber = 1;
    canvas.home();

    const QStringList& items = request.iterativeItems;
    if (road == DispatchRoad::Rtf || items.isEmpty()) {
        for (const OutputRoutine& routine : table_.routines(request, road))
            routine(context);
        names = context.NamesPrinted;
        endRun(run, context, request, names);
        return;
    }
    // One section per item, each on a new page, the headline naming the item.
    const QString headline = request.choices.headline.trimmed().left(50);
    SelectionOptions options = request.selection;
    for (int i = 0; i < items.size(); ++i) {
        // "&Abort Printing" ends the whole run, not only the item under way.
        if (!context.StillRunning())
            break;
        if (i > 0) {
            canvas.newPage();
            options.iterativeItem = items.at(i);
            openSelection(selection, options, request.choices.today);
        }
        switch (request.iterativeHeadlineMode) {
        case IterativeHeadline::HeadlineAndItem:
            context.headline = (headline + QLatin1Char(' ') + items.at(i)).left(50);
            break;
        case IterativeHeadline::ItemAlone: context.headline = items.at(i).left(50); break;
        case IterativeHeadline::AsDefined: context.headline = headline; break;
        }
        for (const OutputRoutine& routine : table_.routines(request, DispatchRoad::Iterative))
            routine(context);
        names += context.NamesPrinted;
    }
    endRun(run, context, request, names);
}

void PrintRunDriver::endRun(qel::report::ReportRun& run, PrintRunContext& context, const PrintRequest& request,
                            int names)
{
    // The filters after the selection may pass nobody. A routine that told why it prints nothing,
    // declined envelopes and a stopped run count as printed, so the run's nobody message is not added.
    const bool stopped = !context.PrintRunActive || abortRequested_;
    const bool printed = names > 0 || context.NamesDeclined > 0 || context.Refused || stopped;
    if (printed)
        run.countPrinted();
    // A run of nobody names them in its nobody message instead; a stopped or refused one did not
    // get to them.
    if ((printed || !saysNobody(request)) && !stopped && !context.Refused)
        noteLeftOut(context.canvas(), request);
}

void PrintRunDriver::noteLeftOut(qel::report::ReportCanvas& canvas, const PrintRequest& request) const
{
    if (!table_.withoutHousehold)
        return;
    // An iterative report selects item by item: each of its sections leaves out its own.
    QList<SelectionOptions> sections;
    for (const QString& item : request.iterativeItems) {
        sections << request.selection;
        sections.back().iterativeItem = item;
    }
    if (sections.isEmpty())
        sections << request.selection;
    QStringList named;
    for (const SelectionOptions& section : std::as_const(sections))
        for (const QString& name : table_.withoutHousehold(connection_, section, request.choices.today))
            if (!named.contains(name)) {
                named << name;
                canvas.noteName(LeftOutWithoutHousehold, name);
            }
}

} // namespace qel::printing

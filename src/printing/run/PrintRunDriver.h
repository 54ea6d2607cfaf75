#pragma once

#include "printing/run/OutputDispatch.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/run/PrintRunTable.h"
#include "widgets/PrintStatusDisplay.h"
#include "printing/selection/SelectionOptions.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace qel::db {
class Connection;
class Dataset;
}

namespace qel::printing {

class PrintRunContext;
class SelectionRows;

// Where "Begin &Printing" sends a run, as the record stores it; a PDF file is the windows' own
// choice, which no record keeps.
enum class PrintDestination { Printer = 0, Screen = 1, Disk = 2, Pdf = 3 };

// Everything one click of "Begin &Printing" prints from.
struct PrintRequest {
    SelectionOptions selection;
    PrintRunChoices choices;
    PrintDestination destination = PrintDestination::Screen;
    // An iterative report prints one section per item, each on a new page, under its headline.
    QStringList iterativeItems;
    IterativeHeadline iterativeHeadlineMode = IterativeHeadline::AsDefined;
    // The captions of the criteria the names were selected by; the status panel names them after
    // the run, so that a shortened list never surprises.
    QStringList criteria;
};

// What became of a run.
struct PrintOutcome {
    enum class Kind { Refused, Exported, Delivered, Empty, Cancelled, Failed };
    Kind kind = Kind::Refused;
    int pages = 0;
    int names = 0;          // names printed by the last routine
    bool aborted = false;
    QString message;        // of a failure
    QString filePath{};     // the PDF or RTF file the pages went to, or the file an export wrote
    bool nobody = false;    // the run found nobody to print: it said so and delivered nothing
};

// The callers' parts of a run: the window's dialogs and the output forms that write files.
struct PrintRunHooks {
    // "Individuals": the chosen people, nothing on Cancel (the run is refused).
    std::function<std::optional<QList<qint64>>()> chooseIndividuals;
    // The window's check of the sort and output-form choice; false refuses the run (with its own
    // message).
    std::function<bool(const PrintRequest&)> sortAndOutputFormCheck;
    // The export forms and the church-directory file: they read the opened selection. When set it
    // takes the place of the built-in exports (the mail merge, the ASCII export, the name count).
    std::function<void(qel::db::Dataset& selection, const PrintRequest&)> exportRoutine;
    // Replace the report's preview and print dialog (tests, scripted runs).
    qel::report::ReportRun::PreviewHandler preview;
    qel::report::ReportRun::PrintDialogHandler printDialog;
    // The text put on the clipboard (the system clipboard by default).
    std::function<void(const QString&)> setClipboardText;
    // Keep the pages of the last report run for lastDocument() (scripted runs read them). Else
    // the pages go as soon as the run is over: a closed preview's memory goes back at once, and a
    // PDF file takes each page as it is finished, holding none.
    bool keepDocument = false;
};

// The addresses gathered instead of printing go to the mail program as blind copies (0) or to
// the clipboard joined by ", " (1) or "; " (2), with a message (for the mail program only when
// no name was left to print, or when it could not be opened: then the clipboard takes them, as
// it does a list whose mail link would pass MailLinkLimit).
// `delivery` gives the window's caption and message; with emptyToo an empty list is handed on as
// well (an empty clipboard text, a mail message without recipients).
struct EMailDelivery {
    QString caption = QStringLiteral("Print Names");
    QString clipboardMessage = QStringLiteral("The e-mail addresses for %1 names have been sent to clipboard.");
    bool emptyToo = false;
    // The clipboard text has the separator after every address, the last one too.
    bool separatorAfterEach = false;
};
void DeliverEMailAddresses(const QStringList& addresses, int destination, const PrintRunHooks& hooks,
                           bool nothingPrinted = false, const EMailDelivery& delivery = {});

// "Begin &Printing" of the print-names window (and of the interest file, with its own table):
// checks the request, prepares the printer, opens the selection and runs it through the export
// routine, the RTF writer or the report system (printer or preview), then hands on the e-mail
// addresses gathered.
class PrintRunDriver {
public:
    PrintRunDriver(qel::db::Connection& connection, widgets::PrintStatusDisplay& display,
                   PrintRunTable table = PrintRunTable::PrintNames());
    ~PrintRunDriver();
    PrintRunDriver(const PrintRunDriver&) = delete;
    PrintRunDriver& operator=(const PrintRunDriver&) = delete;

    PrintRunHooks hooks;

    PrintOutcome BeginPrinting(const PrintRequest& request);
    // "&Abort Printing": the routine stops before its next row; what was drawn is still shown or
    // printed.
    void AbortPrinting();
    bool isPrinting() const { return context_ != nullptr; }

    // The pages of the last report run (also of a printer or RTF run), with hooks.keepDocument.
    std::shared_ptr<const qel::report::ReportDocument> lastDocument() const { return lastDocument_; }

private:
    PrintOutcome beginPrinting(const PrintRequest& request);
    // The table asks for its message in place of the pages of the request's report when it prints nobody.
    bool saysNobody(const PrintRequest& request) const;
    // The report's selection holds nobody and the table asks for its message in place of the pages.
    bool selectsNobody(const qel::db::Dataset& selection, const PrintRequest& request) const;
    // Shows the table's message, and whom the selection left out for want of a household: the
    // run drew nothing.
    PrintOutcome saidNobody(const PrintRequest& request) const;
    PrintOutcome runExport(const ExportRoutine& routine, SelectionRows& selection, const PrintRequest& request);
    PrintOutcome runReport(const qel::report::RunOptions& options, SelectionRows& selection,
                           const PrintRequest& request, DispatchRoad road);
    void drawRun(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, SelectionRows& selection,
                 const PrintRequest& request, DispatchRoad road, int& names);
    // After the routines: tells the run whether it printed anybody; one that printed nobody delivers
    // nothing. One that printed notes whom it left out (noteLeftOut) for its closing message.
    void endRun(qel::report::ReportRun& run, PrintRunContext& context, const PrintRequest& request, int names);
    // Notes on `canvas`, for the run's closing message, the people the request selects that the
    // run leaves out because their household record is missing: every statement joins people to
    // their households, so no routine meets them.
    void noteLeftOut(qel::report::ReportCanvas& canvas, const PrintRequest& request) const;

    void openSelection(SelectionRows& rows, const SelectionOptions& options, const QDate& today);

    qel::db::Connection& connection_;
    widgets::PrintStatusDisplay& display_;
    PrintRunTable table_;
    PrintRunContext* context_ = nullptr;
    qel::report::ReportRun* report_ = nullptr;
    bool abortRequested_ = false;
    std::shared_ptr<const qel::report::ReportDocument> lastDocument_;
};

} // namespace qel::printing

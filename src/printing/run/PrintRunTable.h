#pragma once

#include "printing/outputs/PrintRunChoices.h"
#include "printing/run/OutputDispatch.h"
#include "printing/selection/SelectionStatement.h"

#include "platform/report/PageSetup.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace qel::db {
class Connection;
}

namespace qel::printing {

struct PrintRequest;

// What a window's print run is made of besides the driver's common steps: the statement it
// selects its names with and its table of output forms (the routines, the forms that never reach
// the report, page orientation, the label printer, the address a name prints) with the checks a
// request must pass. "Print Names" has one; the interest file gives its own. A form the table
// has no routine for says it is not built yet.
struct PrintRunTable {
    QString caption;        // of the run's messages
    QString previewTitle;   // of the preview window
    std::function<SelectionStatement(qel::db::Connection&, const SelectionOptions&, const QDate& today)> statement;
    // What the table says of the request's output form (its own list's form: the print-names
    // table reads the request's, another table the form it was built with).
    std::function<std::vector<OutputRoutine>(const PrintRequest&, DispatchRoad)> routines;
    std::function<bool(const PrintRequest&)> isExport;
    std::function<ExportRoutine(const PrintRequest&)> exportRoutine;
    std::function<qel::report::Orientation(const PrintRequest&)> orientation;
    std::function<bool(const PrintRequest&)> usesLabelPrinter;
    std::function<AddressPriority(const PrintRequest&)> addressPriority;
    // The output form's item in the window's list, for the "not built yet" message.
    std::function<QString(const PrintRequest&)> formName;
    // Refusals with their own messages: before the individuals are chosen, after; then a question
    // that may cancel the run once the printer is prepared. Unset: nothing is refused.
    std::function<bool(const PrintRequest&)> refuseBeforeChoosing;
    std::function<bool(const PrintRequest&)> refuseRequest;
    std::function<bool(const PrintRequest&)> cancelRun;
    // A request of the disk destination writes the routine's file instead of an RTF file.
    std::function<bool(const PrintRequest&)> exportsToDisk;
    // A report that prints nobody (its selection holds nobody, or the filters after it pass
    // nobody) shows `nobodyMessage` and delivers no page, unless the form prints something settled
    // for an empty selection (`printsWhenEmpty`).
    QString nobodyMessage;
    std::function<bool(const PrintRequest&)> printsWhenEmpty;
    // The people the request selects whom `statement` leaves out because their household record
    // is missing, of those its output would print ("Goes By Last"); unset: the statement leaves
    // out no one so.
    std::function<QStringList(qel::db::Connection&, const SelectionOptions&, const QDate& today)> withoutHousehold;

    // The table of the print-names window.
    static PrintRunTable PrintNames();
};

} // namespace qel::printing

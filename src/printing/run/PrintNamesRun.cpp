/*
 * Builds the print-names window's PrintRunTable, whose lambdas each answer one question the driver
 * asks of a request: its selection statement, who is left out, its routines, whether it is an
 * export, its orientation and whether it is refused. The driver asks them in order:
 * refuseBeforeChoosing before the individuals chooser, refuseRequest after it, then
 * usesLabelPrinter, then cancelRun, and only then the export and routine questions. Most answers
 * depend only on the request's output form and its choices.
 */
#include "printing/run/PrintRunDriver.h"
#include "printing/run/PrintRunTable.h"

#include "printing/outputs/BulkMailLabels.h"
#include "printing/outputs/Exports.h"
#include "printing/outputs/LandscapeRules.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/params/OutputFormList.h"
#include "printing/selection/SelectionStatement.h"
#include "printing/text/PrintNamesCaption.h"

#include "platform/ui/Prompts.h"

#include <algorithm>

namespace qel::printing {

namespace {

// The orientation of a run's pages by output form (labels on the label printer, pre-stamped
// postcards, landscape envelopes, the visitation roster, wide attendance grids, rotary cards on
// Rolodex stock, a landscape directory, index-card visitation cards, return-address bar codes).
qel::report::Orientation RunOrientation(OutputForm outputForm, const PrintRunChoices& choices)
{
    // Portrait unless the form's case below sets it; forms without a case fall to default and stay
    // portrait.
    bool landscape = false;
    switch (outputForm) {
    case OutputForm::MailingLabels: landscape = LabelsLandscape(choices); break;
    case OutputForm::Postcards: landscape = choices.postcards.stock == PostcardStock::PreStamped; break;
    case OutputForm::Envelopes: landscape = EnvelopesLandscape(choices); break;
    case OutputForm::VisitationReports: landscape = VisitationReportsLandscape(choices); break;
    // More than 15 dates turns the page: 16 dates give landscape, 15 stay portrait.
    case OutputForm::AttendanceGrid: landscape = choices.attendanceGridDates.size() > 15; break;
    case OutputForm::RotaryCards: landscape = choices.rotaryStock == RotaryStock::RolodexLCC35; break;
    case OutputForm::ChurchDirectory: {
        // The pictorial grid fills a portrait letter sheet; the one-family pages are half sheets.
        using enum DirectoryFormat;
        const DirectoryFormat format = choices.directory.format;
        // The landscape tick counts only for formats outside these four, so a Pictorial directory
        // with landscape ticked still prints portrait.
        landscape = choices.directory.landscape
                 && !(format == Pictorial || format == PictorialWithPhone || format == AsciiExport
                      || format == OneFamilyPerPage);
        break;
    }
    case OutputForm::FamilyVisitationCard:
        landscape = choices.visitationCardStock == VisitationCardStock::IndexCard;
        break;
    case OutputForm::BarCodesForAttendance: landscape = choices.barCodeLabelPrinter; break;
    default: break;
    }
    return landscape ? qel::report::Orientation::Landscape : qel::report::Orientation::Portrait;
}

// When this is true, the driver switches to the label printer for this run alone and puts the
// earlier printer back however the run ends.
bool UsesLabelPrinter(OutputForm outputForm, const PrintRunChoices& choices)
{
    return (outputForm == OutputForm::MailingLabels && choices.labelType == LabelType::LabelPrinter)
        || (outputForm == OutputForm::BarCodesForAttendance && choices.barCodeLabelPrinter);
}

} // namespace

PrintRunTable PrintRunTable::PrintNames()
{
    PrintRunTable t;
    t.caption = PrintNamesCaption;
    t.previewTitle = PrintNamesCaption;
    t.statement = [](qel::db::Connection& connection, const SelectionOptions& options, const QDate& today) {
        return BuildSelectionStatement(connection, options, today);
    };
    // Those the selection leaves out for want of a household are named in the run's closing notes.
    // For a directory, only people marked for the directory are looked at.
    t.withoutHousehold = [](qel::db::Connection& connection, const SelectionOptions& options, const QDate& today) {
        // A directory leaves out whoever asked to be left out of it, household or not.
        const bool directory =
            options.outputForm == OutputForm::ChurchDirectory || options.outputForm == OutputForm::EDirectoryExport;
        return SelectedPeopleWithoutHousehold(
            connection, options,
            directory ? qel::db::Filter::where(IndividualsColumn("Include in Directory"), qel::db::Op::Equal, true)
                      : qel::db::Filter(),
            today);
    };
    // The road is passed on, so the same form may give different routines for the report, the RTF
    // writer and each iterative pass.
    t.routines = [](const PrintRequest& request, DispatchRoad road) {
        return OutputRoutinesFor(request.selection.outputForm, request.choices, road);
    };
    t.isExport = [](const PrintRequest& request) { return IsExportForm(request.selection.outputForm); };
    t.exportRoutine = [](const PrintRequest& request) { return ExportRoutineFor(request.selection.outputForm); };
    t.orientation = [](const PrintRequest& request) {
        return RunOrientation(request.selection.outputForm, request.choices);
    };
    t.usesLabelPrinter = [](const PrintRequest& request) {
        return UsesLabelPrinter(request.selection.outputForm, request.choices);
    };
    t.addressPriority = [](const PrintRequest& request) {
        return RunAddressPriority(request.selection.outputForm, request.choices.addressChoice);
    };
    t.formName = [](const PrintRequest& request) {
        // This name appears in the "not built yet" message and is offered as the PDF file name.
        return QString::fromUtf8(OutputFormName(request.selection.outputForm));
    };
    // Returning true stops the run before the individuals chooser opens, so an impossible pairing
    // never costs the user a selection.
    t.refuseBeforeChoosing = [](const PrintRequest& request) {
        if (request.selection.firstStep != FirstStep::Individuals
            || request.selection.outputForm != OutputForm::FamilyNameOnly)
            return false;
        qel::ui::prompts().information(PrintNamesCaption, QStringLiteral("You cannot select the Family Name Only Output \r\n"
                                                                         "form when you want to print  a list of Individuals!"));
        return true;
    };
    // This check runs after individuals are chosen. A true result ends the run with an empty
    // outcome, before any rows are read.
    t.refuseRequest = [](const PrintRequest& request) {
        const OutputForm form = request.selection.outputForm;
        // An export of no fields has nothing to write, so it is stopped here.
        if (form == OutputForm::ASCIIExport && request.choices.asciiFields.isEmpty()) {
            qel::ui::prompts().warning(PrintNamesCaption,
                                       QStringLiteral("You must select the fields you wish to export before you can\r"
                                                      "begin printing. Click the ASCII Fields Select button to make\r"
                                                      "your selections."));
            return true;
        }
        // A merge file of no column would hold nothing but its line ends.
        if (form == OutputForm::MailMerge
            && std::none_of(request.choices.mergeFields.begin(), request.choices.mergeFields.end(),
                            [](bool ticked) { return ticked; })) {
            qel::ui::prompts().warning(PrintNamesCaption, NoMergeFieldsMessage);
            return true;
        }
        return false;
    };
    // Bulk-mail labels on sheet stock need the bulk-mail table accepted. Declining it gives a
    // Cancelled outcome.
    t.cancelRun = [](const PrintRequest& request) {
        return request.selection.outputForm == OutputForm::MailingLabels && request.choices.bulkMail
            && request.choices.labelType != LabelType::LabelPrinter
            && !BulkMailTableAccepted();
    };
    // A directory sent to Disk takes the export path, so its export routine writes the file
    // instead of the RTF writer.
    t.exportsToDisk = [](const PrintRequest& request) {
        return request.selection.outputForm == OutputForm::ChurchDirectory
            && request.destination == PrintDestination::Disk;
    };
    // A non-empty message makes the driver report an empty selection with this text, except for
    // forms that print when empty.
    t.nobodyMessage = QStringLiteral("No names were found with the choices you selected.\rChoose others to print.");
    // The directory of nobody is its headline and one page number.
    t.printsWhenEmpty = [](const PrintRequest& request) {
        return request.selection.outputForm == OutputForm::ChurchDirectory;
    };
    return t;
}

} // namespace qel::printing

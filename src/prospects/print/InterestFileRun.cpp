/*
 * Builds the interest file's print-run table for the shared driver and chooses the routines each
 * output form prints with. The table's callbacks copy the page's selection and form when built,
 * and every request is judged by that form; the driver supplies only the chosen people and the
 * print choices. Report forms map to shared label, envelope, list and visitation routines, while
 * "Address an e-mail", "Mail-merge" and "Name count only" run as exports. The e-mail export
 * gathers the selection's addresses and hands them to the shared delivery with the caller's hooks.
 */
#include "prospects/print/InterestFileRun.h"

#include "prospects/print/InterestFullInformation.h"
#include "prospects/print/InterestVisitationCards.h"

#include "printing/outputs/Envelopes.h"
#include "printing/outputs/Exports.h"
#include "printing/outputs/LandscapeRules.h"
#include "printing/outputs/MailingLabels.h"
#include "printing/outputs/NameLists.h"
#include "printing/outputs/PrintRunContext.h"
#include "printing/outputs/VisitationReports.h"

#include "platform/ui/Prompts.h"

#include <algorithm>

namespace qel::prospects {

using namespace qel::printing;
using namespace qel::widgets;

std::vector<OutputRoutine> InterestOutputRoutines(InterestOutputForm outputForm, const PrintRunChoices& choices,
                                                 DispatchRoad road)
{
    switch (outputForm) {
    case InterestOutputForm::MailingLabels:
        // With a label printer the report road prints through PrintDymoLabels; every other road,
        // and other label types, use PrintMailingLabels.
        if (choices.labelType == LabelType::LabelPrinter)
            return {road == DispatchRoad::Report ? PrintDymoLabels : PrintMailingLabels};
        return {PrintMailingLabels};
    case InterestOutputForm::Envelopes: return {PrintEnvelopes};
    case InterestOutputForm::FullInformation:
        return {choices.fullInfo.byFamily ? PrintInterestFullInfoByFamily : PrintInterestFullInfoByIndividual};
    case InterestOutputForm::NameEMailList: return {PrintNameEMail};
    case InterestOutputForm::NamePhoneList: return {PrintNamePhone};
    case InterestOutputForm::NameAddressPhoneList: return {PrintNameAddressPhone};
    case InterestOutputForm::VisitationForms:
        switch (choices.officesVisits.visitationReport) {
        case VisitationReport::Roster: return {PrintVisitationRoster};
        case VisitationReport::Log: return {PrintVisitationLog};
        case VisitationReport::History: return {PrintVisitationHistory};
        // Cards, and any report value not listed, leave the inner switch and print as interest
        // visitation cards.
        case VisitationReport::Cards: break;
        }
        return {PrintInterestVisitationCards};
    // Forms not listed, among them the three export forms, get no routine.
    default: return {};
    }
}

void InterestMailMerge(PrintRunContext& run)
{
    // One entry per couple names both on the husband's (or first partner's) entry.
    run.OneEntryPerCouple = run.choices().oneEntryPerCouple;
    // The flag is copied onto the run before the shared merge export reads it.
    ExportMailMerge(run);
}

void AddressEMail(PrintRunContext& run, int eMailDestination, const PrintRunHooks& hooks)
{
    PrintStatusDisplay& display = run.display();
    // The count starts from zero each run and ends as the number of addresses gathered, not the
    // number of rows.
    run.ResetNamesPrinted();
    display.setStatusText(QStringLiteral("  Gathering e-mails..."));
    QStringList addresses;
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned(25);
        const QString address = run.RowText(QStringLiteral("EMail Address"));
        // Rows with no address are skipped; the same address on two rows is gathered twice.
        if (!address.isEmpty())
            addresses << address;
    }
    run.NamesPrinted = int(addresses.size());
    display.setCountText(QStringLiteral("  %1").arg(addresses.size()));
    run.ProgressToEnd();
    // When the run is no longer active after the progress step, nothing is delivered.
    if (!run.PrintRunActive)
        return;
    // Any nonzero destination shows the clipboard message while delivering.
    if (eMailDestination != 0)
        display.setStatusText(QStringLiteral("  Sending e-mails to clipboard..."));
    DeliverEMailAddresses(addresses, eMailDestination, hooks, false,
                          EMailDelivery{InterestPrintCaption,
                                        QStringLiteral("E-mail addresses for %1 have been sent to the clipboard."), true});
    display.setStatusText(QStringLiteral("  Finished."));
}

PrintRunTable InterestFileRunTable(const InterestSelection& selection, int eMailDestination, const PrintRunHooks& hooks)
{
    PrintRunTable t;
    t.caption = InterestPrintCaption;
    t.previewTitle = QStringLiteral("Interest File Preview");
    // The driver hands over the chosen people; the rest of the selection is the page's.
    t.statement = [selection](qel::db::Connection& connection, const SelectionOptions& options, const QDate&) {
        InterestSelection s = selection;
        s.chosenIds = options.chosenIndividualIds;
        return BuildInterestFileStatement(connection, s);
    };
    // The form is the page's: a request's selection holds the print-names window's list.
    const InterestOutputForm form = selection.outputForm;
    t.routines = [form](const PrintRequest& request, DispatchRoad road) {
        return InterestOutputRoutines(form, request.choices, road);
    };
    // True for exactly the three forms exportRoutine gives a routine for.
    t.isExport = [form](const PrintRequest&) {
        using enum InterestOutputForm;
        return form == AddressEMail || form == MailMerge || form == NameCountOnly;
    };
    t.exportRoutine = [form, eMailDestination, hooks](const PrintRequest&) -> ExportRoutine {
        switch (form) {
        case InterestOutputForm::AddressEMail:
            return [eMailDestination, hooks](PrintRunContext& run) { AddressEMail(run, eMailDestination, hooks); };
        case InterestOutputForm::MailMerge: return InterestMailMerge;
        case InterestOutputForm::NameCountOnly: return CountNames;
        default: return {};
        }
    };
    t.nobodyMessage = QStringLiteral("No names were found in the Interest File with the choices you selected.\r"
                                     "Choose others to print.");
    // A merge file of no column would hold nothing but its line ends.
    t.refuseRequest = [form](const PrintRequest& request) {
        const auto& ticked = request.choices.mergeFields;
        if (form != InterestOutputForm::MailMerge
            || std::any_of(ticked.begin(), ticked.end(), [](bool b) { return b; }))
            return false;
        qel::ui::prompts().warning(InterestPrintCaption, NoMergeFieldsMessage);
        return true;
    };
    // Only labels, envelopes and visitation forms can turn landscape, each by its own rule; every
    // other form prints portrait.
    t.orientation = [form](const PrintRequest& request) {
        const PrintRunChoices& choices = request.choices;
        bool landscape = false;
        if (form == InterestOutputForm::MailingLabels)
            landscape = LabelsLandscape(choices);
        else if (form == InterestOutputForm::Envelopes)
            landscape = EnvelopesLandscape(choices);
        else if (form == InterestOutputForm::VisitationForms)
            landscape = VisitationReportsLandscape(choices);
        return landscape ? qel::report::Orientation::Landscape : qel::report::Orientation::Portrait;
    };
    t.usesLabelPrinter = [form](const PrintRequest& request) {
        return form == InterestOutputForm::MailingLabels && request.choices.labelType == LabelType::LabelPrinter;
    };
    // The interest file prints the residence address only.
    t.addressPriority = [](const PrintRequest&) { return AddressPriority::Residence; };
    t.formName = [form](const PrintRequest&) {
        // The form's number indexes InterestOutputFormItems, so the array's order must follow the
        // form numbering.
        return QString::fromUtf8(InterestOutputFormItems[size_t(InterestOutputFormNumber(form))]);
    };
    return t;
}

} // namespace qel::prospects

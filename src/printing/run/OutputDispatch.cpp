/*
 * Maps an output form and the run's choices to the routine that produces it. OutputRoutinesFor
 * returns a list holding one print routine, or an empty list when the form has none on the given
 * road. The road narrows the choice: the Report road honours the layout choices, while the RTF
 * road and the passes of an iterative run fall back to plainer layouts or get nothing.
 * IsExportForm and ExportRoutineFor cover the forms written out as files.
 */
#include "printing/run/OutputDispatch.h"

#include "printing/outputs/AttendanceBarCodes.h"
#include "printing/outputs/AttendanceGrid.h"
#include "printing/outputs/BulkMailLabels.h"
#include "printing/outputs/ChildRegistryPages.h"
#include "printing/outputs/ChurchDirectory.h"
#include "printing/outputs/ChurchDirectoryFile.h"
#include "printing/outputs/CommentsOnly.h"
#include "printing/outputs/DatesList.h"
#include "printing/outputs/EDirectoryExport.h"
#include "printing/outputs/Envelopes.h"
#include "printing/outputs/Exports.h"
#include "printing/outputs/FamilyVisitationCards.h"
#include "printing/outputs/FullInformation.h"
#include "printing/outputs/MailingLabels.h"
#include "printing/outputs/NameLists.h"
#include "printing/outputs/OfficesReports.h"
#include "printing/outputs/PhoneTree.h"
#include "printing/outputs/PictorialDirectory.h"
#include "printing/outputs/Postcards.h"
#include "printing/outputs/RotaryCards.h"
#include "printing/outputs/Statistics.h"
#include "printing/outputs/VisitationReports.h"
#include "printing/outputs/ZipBreakdown.h"
#include "printing/params/OutputFormList.h"

namespace qel::printing {

namespace {

// families picks the family routine of each pair, otherwise the individual one.
std::vector<OutputRoutine> nameOnlyRoutines(bool families, const PrintRunChoices& choices, DispatchRoad road)
{
    // The RTF writer and the passes of an iterative run print the list only.
    if (road != DispatchRoad::Report)
        return {families ? PrintFamilyNamesList : PrintIndividualNamesList};
    // Only the Report road honours the chosen name-only layout.
    switch (choices.nameOnlyLayout) {
    case NameOnlyLayout::List: return {families ? PrintFamilyNamesList : PrintIndividualNamesList};
    case NameOnlyLayout::FileLabels: return {families ? PrintFamilyFileLabels : PrintIndividualFileLabels};
    case NameOnlyLayout::MailLabels: return {families ? PrintFamilyMailLabels : PrintIndividualMailLabels};
    case NameOnlyLayout::SignInSheet: return {families ? PrintFamilySignInSheet : PrintIndividualSignInSheet};
    }
    // Reached only for a layout value outside the enumeration.
    return {};
}

// The label printer takes the labels of a report run; the RTF writer and the passes of an
// iterative run lay them out as sheets (a roll's one column of eleven for the label printer).
OutputRoutine mailingLabels(const PrintRunChoices& choices, DispatchRoad road)
{
    // With the label printer chosen, the bulk-mail choice plays no part.
    if (choices.labelType == LabelType::LabelPrinter)
        return road == DispatchRoad::Report ? PrintDymoLabels : PrintMailingLabels;
    return choices.bulkMail ? PrintBulkMailLabels : PrintMailingLabels;
}

// "Offices Reports", "Visitation Reports" and "Statistics" by the choice of their page; the RTF
// writer prints the offices list only.
OutputRoutine officesAndVisits(OutputForm outputForm, const OfficesVisitsChoices& choices, DispatchRoad road)
{
    switch (outputForm) {
    case OutputForm::OfficesReports:
        // The rap sheet is used only when chosen and not on the RTF road; otherwise the
        // name-and-phone list is used.
        return choices.officesRapSheet && road != DispatchRoad::Rtf ? PrintOfficesRapSheet : PrintOfficesNamePhone;
    case OutputForm::VisitationReports:
        switch (choices.visitationReport) {
        case VisitationReport::Roster: return PrintVisitationRoster;
        case VisitationReport::Log: return PrintVisitationLog;
        case VisitationReport::History: return PrintVisitationHistory;
        case VisitationReport::Cards: break;
        }
        // Cards, and any value the switch does not name, print as report cards.
        return PrintVisitationReportCards;
    case OutputForm::Statistics:
        return choices.statisticsFamilyData ? PrintFamilyStatistics : PrintIndividualStatistics;
    // Any other form has no routine here.
    default: return {};
    }
}

} // namespace

// Only these five forms count as exports; ChurchDirectory is not one of them, though
// ExportRoutineFor maps it to a file export.
bool IsExportForm(OutputForm outputForm)
{
    switch (outputForm) {
    case OutputForm::MailMerge:
    case OutputForm::NameCountOnly:
    case OutputForm::ASCIIExport:
    case OutputForm::EDirectoryExport:
    case OutputForm::PhoneTree: return true;
    default: return false;
    }
}

std::vector<OutputRoutine> OutputRoutinesFor(OutputForm outputForm, const PrintRunChoices& choices, DispatchRoad road)
{
    switch (outputForm) {
    case OutputForm::MailingLabels: return {mailingLabels(choices, road)};
    case OutputForm::Postcards:
        // The RTF writer prints every stock as 4 x 6 cards.
        if (road == DispatchRoad::Rtf)
            return {PrintPostcards};
        switch (choices.postcards.stock) {
        case PostcardStock::FourBySix: return {PrintPostcards};
        case PostcardStock::ThreeHalfByFiveHalf: return {PrintPostcards35};
        case PostcardStock::PreStamped: return {PrintPrestampedPostcards};
        }
        // A stock value the switch does not name falls through to the empty list at the end.
        break;
    case OutputForm::Envelopes: return {PrintEnvelopes};
    case OutputForm::FullInformation:
        return {choices.fullInfo.byFamily ? PrintFullInfoByFamily : PrintFullInfoByIndividual};
    case OutputForm::NameAddressPhone: return {PrintNameAddressPhone};
    case OutputForm::NamePhone: return {PrintNamePhone};
    case OutputForm::IndividualNameOnly: return nameOnlyRoutines(false, choices, road);
    case OutputForm::FamilyNameOnly: return nameOnlyRoutines(true, choices, road);
    case OutputForm::OfficesReports: case OutputForm::VisitationReports: case OutputForm::Statistics:
        return {officesAndVisits(outputForm, choices.officesVisits, road)};
    case OutputForm::CommentsOnly: return {PrintCommentsOnly};
    case OutputForm::Dates: return {PrintDatesList};
    case OutputForm::ZipCodeBreakdown: return {PrintZipBreakdown};
    case OutputForm::AttendanceGrid: return {PrintAttendanceGrid};
    case OutputForm::NameEMail: return {PrintNameEMail};
    case OutputForm::RotaryCards: return {PrintRotaryCards};
    case OutputForm::ChurchDirectory:
        // The pictorial formats and the one-family pages have routines of their own.
        switch (choices.directory.format) {
        case DirectoryFormat::A:
        case DirectoryFormat::B:
        case DirectoryFormat::BWithPictures:
        case DirectoryFormat::C:
        case DirectoryFormat::NamesOnly: return {PrintChurchDirectory};
        case DirectoryFormat::Pictorial:
        case DirectoryFormat::PictorialWithPhone: return {PrintPictorialDirectory};
        case DirectoryFormat::OneFamilyPerPage: return {PrintOneFamilyDirectory};
        // The ASCII format gets no print routine; its file comes from ExportRoutineFor.
        case DirectoryFormat::AsciiExport: break;
        }
        break;
    case OutputForm::FamilyVisitationCard:
        // The RTF writer lays out every stock as the sheet of two cards.
        return {choices.visitationCardStock == VisitationCardStock::IndexCard && road != DispatchRoad::Rtf
                    ? PrintVisitationIndexCards
                    : PrintVisitationCards};
    // The registry pages and the bar codes are pictures and bars: the RTF writer has no use for them.
    case OutputForm::ChildRegistryPage:
        // The RTF road gets the empty list for registry pages.
        if (road != DispatchRoad::Rtf)
            return {PrintChildRegistryPage};
        break;
    case OutputForm::BarCodesForAttendance:
        if (road == DispatchRoad::Rtf)
            break;
        // The label printer choice wins over the on-labels choice.
        if (choices.barCodeLabelPrinter)
            return {PrintBarCodeDymo};
        return {choices.barCodeOnLabels ? PrintBarCodeLabels : PrintBarCodeCards};
    default: break;
    }
    // An empty list means the form has nothing to print on this road.
    return {};
}

// Returns an empty routine for every form not listed.
ExportRoutine ExportRoutineFor(OutputForm outputForm)
{
    switch (outputForm) {
    case OutputForm::MailMerge: return ExportMailMerge;
    case OutputForm::NameCountOnly: return CountNames;
    case OutputForm::ASCIIExport: return ExportASCIIFields;
    // Mapped whatever the directory format is, since this function does not see the choices.
    case OutputForm::ChurchDirectory: return ExportChurchDirectoryFile;
    case OutputForm::EDirectoryExport: return ExportEDirectory;
    case OutputForm::PhoneTree: return ExportPhoneTree;
    default: return {};
    }
}

} // namespace qel::printing

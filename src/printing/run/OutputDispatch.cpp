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

#include <QHash>

namespace {

using Chooser = std::function<OutputRoutine(const PrintRunChoices&, DispatchRoad)>;

QHash<int, Chooser>& registered()
{
    static QHash<int, Chooser> routines;
    return routines;
}

std::vector<OutputRoutine> nameOnly(bool families, const PrintRunChoices& choices, DispatchRoad road)
{
    // The RTF writer and the passes of an iterative run print the list only.
    if (road != DispatchRoad::Report)
        return {families ? PrintFamilyNamesList : PrintIndividualNamesList};
    switch (choices.nameOnlyLayout) {
    case NameOnlyLayout::List: return {families ? PrintFamilyNamesList : PrintIndividualNamesList};
    case NameOnlyLayout::FileLabels: return {families ? PrintFamilyFileLabels : PrintIndividualFileLabels};
    case NameOnlyLayout::MailLabels: return {families ? PrintFamilyMailLabels : PrintIndividualMailLabels};
    case NameOnlyLayout::SignInSheet: return {families ? PrintFamilySignInSheet : PrintIndividualSignInSheet};
    }
    return {};
}

// The label printer takes the labels of a report run; the RTF writer and the passes of an
// iterative run lay them out as sheets (a roll's one column of eleven for the label printer).
OutputRoutine mailingLabels(const PrintRunChoices& choices, DispatchRoad road)
{
    if (choices.labelType == 2)
        return road == DispatchRoad::Report ? PrintDymoLabels : PrintMailingLabels;
    return choices.bulkMail ? PrintBulkMailLabels : PrintMailingLabels;
}

// "Offices Reports", "Visitation Reports" and "Statistics" by the choice of their page; the RTF
// writer prints the offices list only.
OutputRoutine officesAndVisits(int outputForm, const OfficesVisitsChoices& choices, DispatchRoad road)
{
    switch (outputForm) {
    case 8:
        return choices.officesRapSheet && road != DispatchRoad::Rtf ? PrintOfficesRapSheet : PrintOfficesNamePhone;
    case 9:
        switch (choices.visitationReport) {
        case 1: return PrintVisitationRoster;
        case 2: return PrintVisitationLog;
        case 3: return PrintVisitationHistory;
        default: return PrintVisitationReportCards;
        }
    case 11: return choices.statisticsFamilyData ? PrintFamilyStatistics : PrintIndividualStatistics;
    default: return {};
    }
}

} // namespace

bool IsExportForm(int outputForm)
{
    switch (outputForm) {
    case 13: case 17: case 18: case 23: case 25: return true;
    default: return false;
    }
}

std::vector<OutputRoutine> OutputRoutinesFor(int outputForm, const PrintRunChoices& choices, DispatchRoad road)
{
    switch (outputForm) {
    case 0: return {mailingLabels(choices, road)};
    case 1:
        // The RTF writer prints every stock as 4 x 6 cards.
        if (road == DispatchRoad::Rtf)
            return {PrintPostcards};
        switch (choices.postcards.stock) {
        case PostcardStock::FourBySix: return {PrintPostcards};
        case PostcardStock::ThreeHalfByFiveHalf: return {PrintPostcards35};
        case PostcardStock::PreStamped: return {PrintPrestampedPostcards};
        }
        break;
    case 2: return {PrintEnvelopes};
    case 3: return {choices.fullInfo.byFamily ? PrintFullInfoByFamily : PrintFullInfoByIndividual};
    case 4: return {PrintNameAddressPhone};
    case 5: return {PrintNamePhone};
    case 6: return nameOnly(false, choices, road);
    case 7: return nameOnly(true, choices, road);
    case 8: case 9: case 11: return {officesAndVisits(outputForm, choices.officesVisits, road)};
    case 10: return {PrintCommentsOnly};
    case 12: return {PrintDatesList};
    case 14: return {PrintZipBreakdown};
    case 15: return {PrintAttendanceGrid};
    case 16: return {PrintNameEMail};
    case 19: return {PrintRotaryCards};
    case 20:
        // The pictorial formats and the one-family pages have routines of their own.
        switch (choices.directory.format) {
        case 0: case 1: case 2: case 3: case 8: return {PrintChurchDirectory};
        case 4: case 5: return {PrintPictorialDirectory};
        case 7: return {PrintOneFamilyDirectory};
        default: break;
        }
        break;
    case 21:
        // The RTF writer lays out every stock as the sheet of two cards.
        return {choices.visitationCardStock == 1 && road != DispatchRoad::Rtf ? PrintVisitationIndexCards
                                                                              : PrintVisitationCards};
    // The registry pages and the bar codes are pictures and bars: the RTF writer has no use for them.
    case 22:
        if (road != DispatchRoad::Rtf)
            return {PrintChildRegistryPage};
        break;
    case 24:
        if (road == DispatchRoad::Rtf)
            break;
        if (choices.barCodeLabelPrinter)
            return {PrintBarCodeDymo};
        return {choices.barCodeOnLabels ? PrintBarCodeLabels : PrintBarCodeCards};
    default: break;
    }
    const auto chooser = registered().constFind(outputForm);
    if (chooser == registered().constEnd())
        return {};
    if (OutputRoutine routine = (*chooser)(choices, road))
        return {routine};
    return {};
}

ExportRoutine ExportRoutineFor(int outputForm)
{
    switch (outputForm) {
    case 13: return ExportMailMerge;
    case 17: return CountNames;
    case 18: return ExportASCIIFields;
    case 20: return ExportChurchDirectoryFile;
    case 23: return ExportEDirectory;
    case 25: return ExportPhoneTree;
    default: return {};
    }
}

void RegisterOutputRoutine(int outputForm, Chooser chooser)
{
    registered().insert(outputForm, std::move(chooser));
}

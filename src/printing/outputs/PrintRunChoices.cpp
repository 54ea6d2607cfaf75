/*
 * Turns the stored print-parameter record into the choices a print run reads. FromPrintParms
 * copies each flag and clamps or caps each stored code before casting it to its enum, so an
 * out-of-range code still gives one of the enum's items. It fills the directory layout through
 * DirectoryChoicesFrom, which takes its phones from DirectoryPhonesOfRun. TrayFeed maps a card
 * feed combo item to the report tray's feed.
 */
#include "printing/outputs/PrintRunChoices.h"

#include "printing/params/tPrintParms.h"

#include "core/ProgramState.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

// The run's merge boxes are the record's, one for one.
static_assert(std::tuple_size_v<decltype(PrintRunChoices::mergeFields)> == tPrintParms::MergeFieldCount);

qel::report::Feed TrayFeed(CardFeed feed)
{
    // Center breaks out to the shared return below, so a value outside the three items also feeds
    // Center.
    switch (feed) {
    case CardFeed::Left: return qel::report::Feed::Left;
    case CardFeed::Right: return qel::report::Feed::Right;
    case CardFeed::Center: break;
    }
    return qel::report::Feed::Center;
}

PrintRunChoices PrintRunChoices::FromPrintParms(const tPrintParms& parms)
{
    PrintRunChoices c;
    c.printDate = parms.PrintDate();
    c.printTotals = parms.PrintTotals();
    c.useTitles = parms.UseTitles();
    c.invertName = parms.InvertName();
    c.includeSpouse = parms.IncludeSpouse();
    c.useLabelText = parms.UseLabelText();
    c.addressEMail = parms.AddressEMail();
    c.oneEntryPerCouple = parms.OneLabelPerCouple();
    // Example: a stored case code of 7 becomes 3, and -1 becomes 0, keeping the cast within the
    // four PrintCaseMode items.
    c.caseMode = PrintCaseMode(std::clamp<int>(parms.CaseMode(), 0, 3));
    c.areaCodeMode = AreaCodeMode(std::clamp<int>(parms.AreaCodeMode(), 0, 2));
    c.addressChoice = AddressPriorityChoice(std::clamp<int>(parms.AddressPriority(), 0, 3));
    // Only code 1 means all six phones; any other stored value gives home, work and cell.
    c.phoneSet = parms.PhoneSet() == 1 ? PhoneSet::All : PhoneSet::HomeWorkCell;
    c.includeEMail = parms.IncludeEMail();
    // A stored code above 2 is capped at LabelPrinter.
    c.labelType = LabelType(std::min<int>(parms.LabelType(), 2));
    c.postcards.stock = PostcardStock(std::clamp<int>(parms.PostcardSize(), 0, 2));
    c.postcards.feed = CardFeed(std::clamp<int>(parms.PostcardFeed(), 0, 2));
    c.postcards.response = parms.PostcardStyle() == 1;
    c.postcards.returnAddress = parms.PostcardReturnAddress();
    c.envelopeReturnAddress = parms.EnvelopeReturnAddress();
    c.envelopeSingleFeed = parms.EnvelopeFeed() == 0;
    // The options in the record's order: offices, talents, activities, User 1, User 2, comments
    // of individuals and of the family, by individuals, by family, one per page.
    FullInfoChoices& f = c.fullInfo;
    f.offices = parms.FullInfoOption(0);
    f.talents = parms.FullInfoOption(1);
    f.activities = parms.FullInfoOption(2);
    f.user1 = parms.FullInfoOption(3);
    f.user2 = parms.FullInfoOption(4);
    f.personComments = parms.FullInfoOption(5);
    f.familyComments = parms.FullInfoOption(6);
    // Index 7 is not read: the by-individuals/by-family radio pair is held by byFamily alone, from
    // option 8.
    f.byFamily = parms.FullInfoOption(8);
    f.onePerPage = parms.FullInfoOption(9);
    OfficesVisitsChoices& v = c.officesVisits;
    v.visitationReport = VisitationReport(std::min<int>(parms.VisitationReport(), 3));
    v.visitationNames = VisitationNames(std::min<int>(parms.VisitationNames(), 2));
    v.dateFormat = DatesListFormat(std::min<int>(parms.DateFormat(), 3));
    v.maskBlankDates = parms.MaskBlankDates();
    v.sortByDate = parms.SortOrder() == 1;
    c.bulkMail = parms.BulkMail();
    c.rotaryStock = RotaryStock(std::min<int>(parms.RotaryStock(), 3));
    // Copies as many boxes as the record keeps, which the static_assert above ties to the array's
    // size.
    for (int i = 0; i < tPrintParms::MergeFieldCount; ++i)
        c.mergeFields[size_t(i)] = parms.MergeField(i);
    c.eMailNames = EMailNames(std::min<int>(parms.EMailNames(), 2));
    // An empty font name or a size of zero or less keeps the defaults, Times New Roman at 12.
    if (!parms.FontName().isEmpty())
        c.fontName = parms.FontName();
    if (parms.FontSize() > 0)
        c.fontSize = parms.FontSize();
    // The directory's phones here already depend on its format, so they are set after the format
    // is read.
    c.directory = DirectoryChoicesFrom(parms);
    for (int i = 0; i < tPrintParms::EDirListCount; ++i)
        c.eDir.lists[size_t(i)] = parms.EDirList(i);
    return c;
}

std::array<bool, 5> DirectoryPhonesOfRun(const tPrintParms& parms, DirectoryFormat directoryFormat)
{
    std::array<bool, 5> phones{};
    // Indexes 0 to 4 are work, fax, cell, pager and other, in the order of
    // DirectoryChoices::phones.
    for (int i = 0; i < 5; ++i)
        phones[i] = parms.DirectoryPhone(i);
    if (directoryFormat == DirectoryFormat::OneFamilyPerPage) {
        phones[0] = true;  // work
        phones[2] = true;  // cell
    }
    return phones;
}

DirectoryChoices DirectoryChoicesFrom(const tPrintParms& parms)
{
    DirectoryChoices d;
    // Nine formats, 0 to 8; a stored code outside them is pulled to the nearest end.
    d.format = DirectoryFormat(std::clamp<int>(parms.DirectoryFormat(), 0, 8));
    d.tabSpaceA = parms.TabSpaceA();
    d.tabSpaceB = parms.TabSpaceB();
    d.tabSpaceC = parms.TabSpaceC();
    d.phones = DirectoryPhonesOfRun(parms, d.format);
    d.homePhoneFirst = parms.HomePhonePosition() == 1;
    d.dependantsOnOneLine = parms.DependantsStyle() == 0;
    d.includeEMail = parms.DirIncludeEMail();
    d.overridePhones = parms.OverridePhoneConfidentiality();
    d.lastNameBold = parms.LastNameBold();
    // A stored code of no item joins a couple with " & " and combines no titles.
    d.coupleSeparator = CoupleSeparatorOf(parms.CoupleSeparator()).value_or(CoupleSeparator::Ampersand);
    d.titleSeparator = TitleSeparatorOf(parms.TitleSeparator());
    // A negative stored count becomes 0 blank lines.
    d.linesBetween = std::max<int>(parms.LinesBetween(), 0);
    // The bound is the shorter of the membership-status pick list and the record's marker count,
    // so at() stays inside the pick list; a status whose marker is empty gets no entry in the
    // hash.
    for (int i = 0; i < std::min<int>(int(Program().MemStatPickList.size()), tPrintParms::MemStatMarkerCount); ++i)
        if (!parms.MemStatMarker(i).isEmpty())
            d.markers.insert(Program().MemStatPickList.at(i), parms.MemStatMarker(i));
    d.marginTop = parms.MarginTop();
    d.marginBottom = parms.MarginBottom();
    d.marginLeft = parms.MarginLeft();
    d.marginRight = parms.MarginRight();
    d.landscape = parms.Orientation() == 1;
    // Any stored value other than 2 gives one column.
    d.columns = parms.Columns() == 2 ? 2 : 1;
    d.newPagePerLetter = parms.NewPagePerLetter();
    d.oddPageNumber = PageNumberPlace(std::clamp<int>(parms.OddPageNumber(), 0, 3));
    d.evenPageNumber = PageNumberPlace(std::clamp<int>(parms.EvenPageNumber(), 0, 3));
    return d;
}

} // namespace qel::printing

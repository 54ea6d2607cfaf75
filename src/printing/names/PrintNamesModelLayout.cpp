// The controls of the print-names window's Print Control page and set-up pages, with their items,
// captions and first values, and the handlers that their clicks and choices run.
#include "printing/names/PrintNamesModel.h"

#include "core/ProgramState.h"
#include "core/settings/tDymoInfo.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesText.h"
#include "printing/outputs/Exports.h"
#include "printing/params/PrintSeparators.h"
#include "printing/text/DateColumn.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

namespace {

// Passes each literal through TableText, in the order given, so the item index of a combo or radio
// group is the literal's position in the list.
QStringList list(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << TableText(t);
    return items;
}

// Items follow OutputFormNames in its own order. The chosen index is turned back into an output
// form by OutputFormOf, so both must keep the same order.
QStringList outputFormItems()
{
    QStringList items;
    for (const char* item : OutputFormNames)
        items << TableText(item);
    return items;
}

// Takes any table of SeparatorItem. It is used for the couple and title separator tables, so a
// combo's index is the item's position in its table.
QStringList separatorTexts(const auto& table)
{
    QStringList items;
    for (const SeparatorItem& item : table)
        items << TableText(item.text);
    return items;
}

} // namespace

// Registers every Print Control and set-up page control with its items, caption and first value,
// and wires change and click handlers to the model's methods. The constructor runs it before the
// selection controls and before loading the default record, so the values set here are only first
// values that PrintParmsToForm and ShowLabelOffsets may overwrite. The handlers capture this; the
// model's copying is deleted, so the pointer they hold stays the model's own.
void PrintNamesModel::addControls()
{
    FormState& f = form_;
    // The last argument, 0, chooses the first item; combos added without it have no item chosen
    // here.
    f.addCombo(pn::OutputFormCombo, outputFormItems(), 0);
    f.onChange(pn::OutputFormCombo, [this] { OutputFormComboChange(); });
    f.addCombo(pn::NameFormalityCombo, list({"Print formal name", "Print informal name"}), 0);
    f.onChange(pn::NameFormalityCombo, [this] { NameFormalityComboChange(); });
    f.addCombo(pn::SortCombo, list({"Alphabetical", "Date", "Zip/Postal Code"}), 0);
    f.onChange(pn::SortCombo, [this] { SortComboChange(); });
    f.addCombo(pn::CaseCombo, list({"Print Info As Is", "Last Name in Upper Case", "Full Name in Upper Case",
                                                  "Name & Address in Upper Case"}), 0);
    f.addCombo(pn::AddressCombo, list({"Default address priority", "Mailing address priority",
                                                     "Residence address priority", "Alternate address priority"}), 0);
    f.addCombo(pn::ACCombo, list({"All Area Codes", "Different Area Codes", "No Area Codes"}), 0);
    // Added with no items; its list is filled elsewhere before RetAddComboChange has anything to
    // react to.
    f.addCombo(pn::RetAddCombo);
    f.onChange(pn::RetAddCombo, [this] { RetAddComboChange(); });
    f.addEdit(pn::HeaderEdit);
    f.addEdit(pn::PrinterEdit);
    f.addEdit(pn::FontEdit);

    // In the order of the run's destinations; the record keeps the first three (see FormToPrintParms).
    f.addRadioGroup(pn::Destination, QStringList{pn::rbPrinter, pn::rbScreen, pn::rbDisk, pn::rbPdf},
                    list({"Printer", "Screen", "Disk", "PDF file"}));
    // The first entry is spelled as std::pair so the braced entries after it take the same type;
    // each caption goes through TableText.
    for (const auto& [name, caption] : {std::pair{pn::cbPrintTotals, "Print Totals"},
                                        {pn::cbPrintDate, "Print Today's Date"},
                                        {pn::cbUseLabelText, "Use Label field info if available"},
                                        {pn::cbNoAddress, "Include names with no address"},
                                        {pn::cbIncludeSpouse, "Include Spouse"},
                                        {pn::cbInvertName, "Invert Name"},
                                        {pn::cbUseTitles, "Use Titles"},
                                        {pn::cbAddressEMail, "Address e-mail if available"},
                                        {pn::cbUseOne, "One label per husband/wife"}})
        f.addCheckBox(name, TableText(caption));

    // Labels.
    f.addRadioGroup(pn::LabelType, QStringList{pn::rbLaser2Up, pn::rbLaser3Up, pn::rbDymo},
                    list({"Laser/Inkjet 2 Up", "Laser/Inkjet 3 Up", "Dymo mailing labels"}));
    // "1" is the lowest position StartingLabel accepts.
    f.addEdit(pn::StartingLabelEdit, QStringLiteral("1"));
    // The stock sets the highest starting label: 20 for 2-up and 30 for 3-up, the clamp bounds
    // StartingLabel uses. startingLabelMax_ starts at 30, matching 3-up.
    f.onClick(pn::rbLaser2Up, [this] { labelStockChosen(20); });
    f.onClick(pn::rbLaser3Up, [this] { labelStockChosen(30); });
    // Dymo stock leaves startingLabelMax_ as it was. It loads the label-printer settings from the
    // system directory and keeps any load message through addMessage rather than showing it here,
    // then shows the address-label panel and not the bar-code one.
    f.onClick(pn::rbDymo, [this] {
        dymoPanelShown_ = true;
        addMessage(Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir));
        showLabelPrinter(true, false);
    });
    // The label printer: address labels on the labels page, bar-code labels on their own page.
    const QStringList sizes = list({"3/4  x  2 inches", "1-1/8  x  3-1/2 inches"});
    const QStringList sources = list({"Automatic", "Left roll", "Right roll"});
    // Each size combo, source combo and printer-name box is made twice, its name being the prefix
    // passed through TableText followed by the base name, so the two label-printer panels keep
    // separate values.
    for (const char* prefix : {"", "al"}) {
        f.addCombo(TableText(prefix) + pn::LabelSizeCombo, sizes);
        f.addCombo(TableText(prefix) + pn::LabelSourceCombo, sources);
        f.addEdit(TableText(prefix) + pn::DymoPrinterNameLabel);
    }
    f.addCheckBox(pn::cbBulkMail, QStringLiteral("Bulk mail preparation"));
    // Both offsets start at "0.0"; ShowLabelOffsets puts the workstation's stored values in their
    // place.
    f.addEdit(pn::FromTopEdit, QStringLiteral("0.0"));
    f.addEdit(pn::FromLeftEdit, QStringLiteral("0.0"));
    // Postcards.
    f.addCombo(pn::PCSizeCombo, list({"4 x 6 (Avery #5389)", "3.5 x 5.5 (BlanksUSA PC5B6)",
                                                    "USPS Pre-stamped (3.5 x 5.5)"}), 0);
    f.addCombo(pn::PCFeedCombo, list({"Center", "Left", "Right"}), 0);
    // The third argument ticks the box from the start.
    f.addCheckBox(pn::cbPCRetAdd, QStringLiteral("Print return address"), true);
    f.addRadioGroup(pn::PostcardStyle, QStringList{pn::rbNormal, pn::rbInverted},
                    list({"Normal postcard", "Response postcard"}));
    // A normal postcard gives the return-address box back and focuses it. A response postcard only
    // disables the box and leaves its tick as it was.
    f.onClick(pn::rbNormal, [this] {
        form_.setEnabled(pn::cbPCRetAdd, true);
        form_.requestFocus(pn::cbPCRetAdd);
    });
    f.onClick(pn::rbInverted, [this] { form_.setEnabled(pn::cbPCRetAdd, false); });
    // Envelopes.
    f.addCheckBox(pn::cbEnvRetAdd, QStringLiteral("Print return address"));
    f.addRadioGroup(pn::EnvelopeFeed, QStringList{pn::rbSingle, pn::rbContinuous},
                    list({"Single Feed", "Continuous"}));
    // Full information.
    for (const auto& [name, caption] : {std::pair{pn::cbFIOffices, "Church Offices"},
                                        {pn::cbFITalents, "Talents"},
                                        {pn::cbFIActivities, "Activities"},
                                        {pn::cbFIUser1, "User 1 Menu"},
                                        {pn::cbFIUser2, "User 2 Menu"},
                                        {pn::cbFIIndComments, "Comments for individuals"},
                                        {pn::cbFIFamComments, "Comments for family"},
                                        {pn::cbOnePerPage, "One individual/family per page"}})
        f.addCheckBox(name, TableText(caption));
    // "By Individuals" and "By Family" are kept in two bytes, so they may show both or neither.
    f.addRadioGroup(pn::FullInfoPrint, QStringList{pn::rbIndividualFIPrint, pn::rbFamilyFIPrint},
                    list({"By Individuals", "By Family"}));
    // Phone lists.
    f.addRadioGroup(pn::PhoneSet, QStringList{pn::rbHomeAndWork, pn::rbAllPhones},
                    list({"Home, Work, && Cell numbers", "All phone numbers"}));
    f.addCheckBox(pn::cbEMailToo, QStringLiteral("Include e-mail address"));
    // Visitation.
    f.addRadioGroup(pn::VisitationReport, QStringList{pn::rbVisCards, pn::rbVisRoster, pn::rbVisLog, pn::rbVisHistory},
                    list({"Visitation report cards", "Visitation roster", "Visitation log", "Visitation history"}));
    f.addRadioGroup(pn::VisitationNames,
                    QStringList{pn::rbVisAllNames, pn::rbNamesInVisFile, pn::rbNamesNotInVisFile},
                    list({"All names", "Names in visitation file", "Names not in visitation file"}));
    // Dates.
    QStringList dateItems;
    // The date items come from DateListItems in its order; a change is handled by
    // DateToPrintComboChange.
    for (const char* item : DateListItems)
        dateItems << TableText(item);
    f.addCombo(pn::DateToPrintCombo, dateItems, 0);
    f.onChange(pn::DateToPrintCombo, [this] { DateToPrintComboChange(); });
    f.addRadioGroup(pn::DateFormat, QStringList{pn::rbDayOnly, pn::rbMonthAndDay, pn::rbDayAndMonth, pn::rbFullDate},
                    list({"Day only", "Month and day", "Day and month", "Full date"}));
    f.addCheckBox(pn::cbMaskBlankDates, QStringLiteral("Mask out names with blank dates"));
    // Mail-merge.
    for (const auto& [name, caption] : {std::pair{pn::cbMergeTitle, "Title"},
                                        {pn::cbMergeFirstName, "First Name"},
                                        {pn::cbMergeGoesBy, "Goes By"},
                                        {pn::cbMergeMiddleName, "Middle Name"},
                                        {pn::cbMergeLastName, "Last Name"},
                                        {pn::cbMergeSuffix, "Suffix"},
                                        {pn::cbMergeAddress, "Address"},
                                        {pn::cbMergeCity, "City"},
                                        {pn::cbMergeState, "State"},
                                        {pn::cbMergeZip, "Zip"},
                                        {pn::cbMergeHomePhone, "Home Phone"},
                                        {pn::cbMergeBirth, "Birth"},
                                        {pn::cbMergeAnniv, "Anniversary"},
                                        {pn::cbMergeIntlAddress, "International Address"}})
        f.addCheckBox(name, TableText(caption));
    // Electronic directory.
    for (const auto& [name, caption] : {std::pair{pn::cbeDirOffices, "Church offices"},
                                        {pn::cbeDirTalents, "Talents"},
                                        {pn::cbeDirActivities, "Activities"},
                                        {pn::cbeDirUser1, "User 1"},
                                        {pn::cbeDirUser2, "User 2"}})
        f.addCheckBox(name, TableText(caption));
    f.addCheckBox(pn::cbMarkNonmembers, QStringLiteral("Mark non-members with *"));
    // Attendance grid.
    f.addCombo(pn::GridIntervalCombo, list({"Weekly", "Daily", "Custom"}), 0);
    // itemIndex can be below 0 while no item is chosen, and std::max turns that into 0 (Weekly),
    // so GridDateList always gets a real interval. Only "Custom" (index 2) moves the focus to the
    // first date box.
    f.onChange(pn::GridIntervalCombo, [this] {
        const int interval = form_.itemIndex(pn::GridIntervalCombo);
        gridDates_.GridIntervalComboChange(GridDateList::Interval(std::max(interval, 0)));
        if (interval == int(GridDateList::Interval::Custom))
            form_.requestFocus(pn::GridDateFromEdit);
    });
    f.addCombo(pn::EventCombo);
    f.addRadioGroup(pn::AttendanceNames, QStringList{pn::rbAttFileNames, pn::rbAttAllNames},
                    list({"Names in Attendance File", "All Names"}));
    // This and the other setGroupValue calls below choose each group's first button. Groups given
    // no setGroupValue here start with no button chosen by this method.
    f.setGroupValue(pn::AttendanceNames, 0);
    // Name and e-mail.
    f.addRadioGroup(pn::EMailNames, QStringList{pn::rbeAllNames, pn::rbNamesWithEMail, pn::rbNamesWithoutEmail},
                    list({"All names", "Names with e-mail", "Names without e-mail"}));
    // ASCII export.
    f.addCombo(pn::DelimiterCombo, list({"Comma", "CR/LF"}), 0);
    // The header line is ticked from the start, unlike the field boxes after it.
    f.addCheckBox(pn::cbFieldsHeader, QStringLiteral("Include fields header line"), true);
    // One box per ASCII field, named as AsciiFieldButton names it; AsciiFields and the "all" and
    // "clear" buttons find the boxes by those names. The caption is a space followed by the table
    // text of AsciiFieldCaptions at the same index, and .at throws if the captions are fewer than
    // AsciiFieldCount.
    for (int field = 0; field < AsciiFieldCount; ++field)
        f.addCheckBox(AsciiFieldButton(field), QLatin1Char(' ') + TableText(AsciiFieldCaptions.at(size_t(field))));
    // Rotary cards.
    f.addRadioGroup(pn::RotaryStock, QStringList{pn::rbRolAvery, pn::rbRolRolodex, pn::rbRolDotSmall,
                                                 pn::rbRolDotLarge},
                    list({"Avery # 5385", "Rolodex # LCC-35", "2 1/6 x 4 dot matrix", "3 x 5 dot matrix"}));
    // Church directory.
    f.addCombo(pn::DirectoryFormatCombo,
               list({"Format A (phone left)", "Format B (phone before/after)", "Format B with pictures",
                     "Format C (phone right)", "Pictorial", "Pictorial with home phone", "ASCII Export",
                     "5.5 x 8.5, one family per page", "Names only"}), 0);
    f.onChange(pn::DirectoryFormatCombo, [this] { DirectoryFormatComboChange(); });
    // Dependents on one line is ticked from the start.
    f.addCheckBox(pn::cbDepStyle, QStringLiteral("List dependents on a single line"), true);
    f.addCheckBox(pn::cbIncludeEMail, QStringLiteral("Include E-Mail address"));
    f.addCheckBox(pn::cbOverridePhones, QStringLiteral("Override phone confidentiality"));
    f.addCheckBox(pn::cbLastNameInBold, QStringLiteral("Print Last Name in Bold"));
    // A tab space of 0.85 inches. FormToPrintParms stops with a message when this text is no
    // number.
    f.addEdit(pn::TabSpaceEdit, QStringLiteral("0.85"));
    f.addEdit(pn::LinesBetweenEdit, QStringLiteral("1"));
    // Index 0 chooses the first entry of each separator table.
    f.addCombo(pn::NameSepCombo, separatorTexts(CoupleSeparatorItems), 0);
    f.addCombo(pn::TitleSepCombo, separatorTexts(TitleSeparatorItems), 0);
    // Offices reports.
    f.addRadioGroup(pn::OfficesReport, QStringList{pn::rbOfficesNamePhone, pn::rbOfficesRapSheet},
                    list({"Offices, name, phone", "Offices rap sheet"}));
    f.setGroupValue(pn::OfficesReport, 0);
    // Name-only lists.
    f.addRadioGroup(pn::NameOnlyLayout,
                    QStringList{pn::rbNameListColumns, pn::rbNameFileLabels, pn::rbNameMailLabels,
                                pn::rbNameSignInSheet},
                    list({"List in columns", "File labels (Avery #6466)", "Mail labels (3-up)", "Sign-in sheet"}));
    f.setGroupValue(pn::NameOnlyLayout, 0);
    // Read by ListColumns, which bounds it to 1 to 3 columns.
    f.addEdit(pn::ListColumnsEdit, QStringLiteral("1"));
    // Statistics.
    f.addRadioGroup(pn::StatisticsData, QStringList{pn::rbFamilyData, pn::rbIndividualsData},
                    list({"Family data", "Individuals data"}));
    f.setGroupValue(pn::StatisticsData, 0);
    // Family visitation cards.
    f.addCombo(pn::VisCardCombo, list({"4 x 6, 2-up (Avery #5389)", "4 x 6 index card"}), 0);
    f.addCombo(pn::VisCardFeedCombo, list({"Center", "Left", "Right"}), 0);
    f.addCheckBox(pn::cbSignInPrintBarCodes, QStringLiteral("Print bar codes"));
    // Bar codes for attendance.
    f.addRadioGroup(pn::BarCodeStock, QStringList{pn::rbBarCodeToBusCard, pn::rbBarCodeToLabel, pn::rbDymoReturnLabel},
                    list({"Business card stock", "Laser/Inkjet 3-up labels", "Dymo return address labels"}));
    // Business card stock is the bar-code stock until the record or the user chooses another.
    f.setGroupValue(pn::BarCodeStock, 0);
    f.addCheckBox(pn::cbPrintRetAddWithCard, QStringLiteral("Include Church Address"));
}

} // namespace qel::printing

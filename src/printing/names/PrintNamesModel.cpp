#include "printing/names/PrintNamesModel.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/Prompts.h"
#include "printing/names/FontEditText.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesText.h"
#include "printing/outputs/Exports.h"
#include "printing/params/PrintSeparators.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"
#include "printing/text/DateColumn.h"
#include "printing/text/PrintNamesCaption.h"
#include "printing/text/PrintedPhones.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

namespace {

QStringList list(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << TableText(t);
    return items;
}

// Check boxes that the record keeps, with their byte.
struct RecordCheck {
    const QString& name;
    int offset;
};
constexpr RecordCheck RecordChecks[] = {
    {pn::cbBulkMail, 10},       {pn::cbUseOne, 11},         {pn::cbPCRetAdd, 12},        {pn::cbEnvRetAdd, 13},
    {pn::cbUseTitles, 14},      {pn::cbInvertName, 15},     {pn::cbIncludeSpouse, 16},   {pn::cbNoAddress, 17},
    {pn::cbUseLabelText, 18},   {pn::cbAddressEMail, 19},   {pn::cbPrintDate, 21},       {pn::cbPrintTotals, 22},
    {pn::cbMergeTitle, 28},     {pn::cbMergeFirstName, 29}, {pn::cbMergeGoesBy, 30},     {pn::cbMergeMiddleName, 31},
    {pn::cbMergeLastName, 32},  {pn::cbMergeSuffix, 33},    {pn::cbMergeAddress, 34},    {pn::cbMergeCity, 35},
    {pn::cbMergeState, 36},     {pn::cbMergeZip, 37},       {pn::cbMergeHomePhone, 38},  {pn::cbMergeBirth, 39},
    {pn::cbMergeAnniv, 40},     {pn::cbMergeIntlAddress, tPrintParms::MergeIntlAddressOffset},
    {pn::cbeDirOffices, 41},    {pn::cbeDirTalents, 42},     {pn::cbeDirActivities, 43},
    {pn::cbeDirUser1, 44},      {pn::cbeDirUser2, 45},      {pn::cbFIOffices, 50},       {pn::cbFITalents, 51},
    {pn::cbFIActivities, 52},   {pn::cbFIUser1, 53},        {pn::cbFIUser2, 54},         {pn::cbFIIndComments, 55},
    {pn::cbFIFamComments, 56},  {pn::rbIndividualFIPrint, 57}, {pn::rbFamilyFIPrint, 58}, {pn::cbOnePerPage, 59},
    {pn::cbMaskBlankDates, 65}, {pn::cbEMailToo, 67},       {pn::cbIncludeEMail, 199},   {pn::cbOverridePhones, 200},
    {pn::cbLastNameInBold, 201},
};

// Radio groups that the record keeps as the value of the checked button.
struct RecordRadio {
    const QString& group;
    int offset;
};
constexpr RecordRadio RecordRadios[] = {
    {pn::LabelType, 47}, {pn::PostcardStyle, 48}, {pn::EnvelopeFeed, 49}, {pn::VisitationReport, 61},
    {pn::VisitationNames, 62}, {pn::DateFormat, 64}, {pn::PhoneSet, 66}, {pn::EMailNames, 68}, {pn::RotaryStock, 159},
    {pn::Destination, 46},
};

QStringList outputFormItems()
{
    QStringList items;
    for (const char* item : OutputFormNames)
        items << TableText(item);
    return items;
}

QStringList separatorTexts(const auto& table)
{
    QStringList items;
    for (const SeparatorItem& item : table)
        items << TableText(item.text);
    return items;
}

// Label offsets and the tab space: inches to four places, typed and shown as every inch box does.
QString inchesText(double value)
{
    return qel::ui::InchesText(value, 4, 0);
}

} // namespace

PrintNamesModel::PrintNamesModel()
{
    addControls();
    addSelectionControls();
    tPrintParms design;
    design.SetDefaults();
    PrintParmsToForm(design);
    form_.setGroupValue(pn::Destination, 0);
    applyDestinationRule(DestinationRule::NoDisk);
}

void PrintNamesModel::addControls()
{
    FormState& f = form_;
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
    f.addCombo(pn::RetAddCombo);
    f.onChange(pn::RetAddCombo, [this] { RetAddComboChange(); });
    f.addEdit(pn::HeaderEdit);
    f.addEdit(pn::PrinterEdit);
    f.addEdit(pn::FontEdit);

    // In the order of the run's destinations; the record keeps the first three (see FormToPrintParms).
    f.addRadioGroup(pn::Destination, QStringList{pn::rbPrinter, pn::rbScreen, pn::rbDisk, pn::rbPdf},
                    list({"Printer", "Screen", "Disk", "PDF file"}));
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
    f.addEdit(pn::StartingLabelEdit, QStringLiteral("1"));
    f.onClick(pn::rbLaser2Up, [this] { labelStockChosen(20); });
    f.onClick(pn::rbLaser3Up, [this] { labelStockChosen(30); });
    f.onClick(pn::rbDymo, [this] {
        dymoPanelShown_ = true;
        addMessage(Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir));
        showLabelPrinter(true, false);
    });
    // The label printer: address labels on the labels page, bar-code labels on their own page.
    const QStringList sizes = list({"3/4  x  2 inches", "1-1/8  x  3-1/2 inches"});
    const QStringList sources = list({"Automatic", "Left roll", "Right roll"});
    for (const char* prefix : {"", "al"}) {
        f.addCombo(TableText(prefix) + pn::LabelSizeCombo, sizes);
        f.addCombo(TableText(prefix) + pn::LabelSourceCombo, sources);
        f.addEdit(TableText(prefix) + pn::DymoPrinterNameLabel);
    }
    f.addCheckBox(pn::cbBulkMail, QStringLiteral("Bulk mail preparation"));
    f.addEdit(pn::FromTopEdit, QStringLiteral("0.0"));
    f.addEdit(pn::FromLeftEdit, QStringLiteral("0.0"));
    // Postcards.
    f.addCombo(pn::PCSizeCombo, list({"4 x 6 (Avery #5389)", "3.5 x 5.5 (BlanksUSA PC5B6)",
                                                    "USPS Pre-stamped (3.5 x 5.5)"}), 0);
    f.addCombo(pn::PCFeedCombo, list({"Center", "Left", "Right"}), 0);
    f.addCheckBox(pn::cbPCRetAdd, QStringLiteral("Print return address"), true);
    f.addRadioGroup(pn::PostcardStyle, QStringList{pn::rbNormal, pn::rbInverted},
                    list({"Normal postcard", "Response postcard"}));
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
    f.onChange(pn::GridIntervalCombo, [this] {
        const int interval = form_.itemIndex(pn::GridIntervalCombo);
        gridDates_.GridIntervalComboChange(GridDateList::Interval(std::max(interval, 0)));
        if (interval == int(GridDateList::Interval::Custom))
            form_.requestFocus(pn::GridDateFromEdit);
    });
    f.addCombo(pn::EventCombo);
    f.addRadioGroup(pn::AttendanceNames, QStringList{pn::rbAttFileNames, pn::rbAttAllNames},
                    list({"Names in Attendance File", "All Names"}));
    f.setGroupValue(pn::AttendanceNames, 0);
    // Name and e-mail.
    f.addRadioGroup(pn::EMailNames, QStringList{pn::rbeAllNames, pn::rbNamesWithEMail, pn::rbNamesWithoutEmail},
                    list({"All names", "Names with e-mail", "Names without e-mail"}));
    // ASCII export.
    f.addCombo(pn::DelimiterCombo, list({"Comma", "CR/LF"}), 0);
    f.addCheckBox(pn::cbFieldsHeader, QStringLiteral("Include fields header line"), true);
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
    f.addCheckBox(pn::cbDepStyle, QStringLiteral("List dependents on a single line"), true);
    f.addCheckBox(pn::cbIncludeEMail, QStringLiteral("Include E-Mail address"));
    f.addCheckBox(pn::cbOverridePhones, QStringLiteral("Override phone confidentiality"));
    f.addCheckBox(pn::cbLastNameInBold, QStringLiteral("Print Last Name in Bold"));
    f.addEdit(pn::TabSpaceEdit, QStringLiteral("0.85"));
    f.addEdit(pn::LinesBetweenEdit, QStringLiteral("1"));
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
    f.setGroupValue(pn::BarCodeStock, 0);
    f.addCheckBox(pn::cbPrintRetAddWithCard, QStringLiteral("Include Church Address"));
}

void PrintNamesModel::labelStockChosen(int lastLabel)
{
    dymoPanelShown_ = false;
    startingLabelMax_ = lastLabel;
    if (form_.editText(pn::StartingLabelEdit).toInt() > lastLabel)
        form_.setText(pn::StartingLabelEdit, QString::number(lastLabel));
}

int PrintNamesModel::StartingLabel() const
{
    return std::clamp(form_.editText(pn::StartingLabelEdit).trimmed().toInt(), 1, startingLabelMax_);
}

QList<int> PrintNamesModel::AsciiFields() const
{
    QList<int> fields;
    for (int field = 0; field < AsciiFieldCount; ++field)
        if (form_.checked(AsciiFieldButton(field)))
            fields << field;
    return fields;
}

void PrintNamesModel::tickAsciiFields(bool ticked)
{
    for (int field = 0; field < AsciiFieldCount; ++field)
        form_.setChecked(AsciiFieldButton(field), ticked);
}

int PrintNamesModel::ListColumns() const
{
    return std::clamp(form_.editText(pn::ListColumnsEdit).trimmed().toInt(), 1, 3);
}

std::optional<QString> PrintNamesModel::SaveOffsets()
{
    double offsets[2] = {};
    const QString edits[2] = {pn::FromTopEdit, pn::FromLeftEdit};
    for (int i = 0; i < 2; ++i) {
        const QString text = form_.editText(edits[i]);
        const std::optional<double> offset = qel::ui::ParseInches(text);
        if (!offset)
            return QStringLiteral("'%1' is not a valid floating point value").arg(text);
        offsets[i] = *offset;
    }
    Program().GlobalLocalPreferences.setLabelOffsetTop(offsets[0]);
    Program().GlobalLocalPreferences.setLabelOffsetLeft(offsets[1]);
    if (const SettingsResult saved = Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir); !saved)
        return saved.message;
    return std::nullopt;
}

void PrintNamesModel::ShowLabelOffsets()
{
    form_.setText(pn::FromTopEdit, inchesText(Program().GlobalLocalPreferences.LabelOffsetTop()));
    form_.setText(pn::FromLeftEdit, inchesText(Program().GlobalLocalPreferences.LabelOffsetLeft()));
}

// ---- opening ------------------------------------------------------------------------------------

QString PrintNamesModel::Open()
{
    const TPreferences& prefs = Program().GlobalPreferences;
    for (int i = 0; i < 4; ++i)
        form_.setButtonCaption(QStringLiteral("cbUser%1").arg(i + 1), prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
    form_.setButtonCaption(pn::cbeDirUser1, prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(pn::cbeDirUser2, prefs.UserFieldCaptions(TPreferences::ufUser2));
    form_.setButtonCaption(pn::cbFIUser1, prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(pn::cbFIUser2, prefs.UserFieldCaptions(TPreferences::ufUser2));
    // The field list names the user fields and dates by the captions this set gives them.
    for (int i = 0; i < 4; ++i) {
        form_.setButtonCaption(AsciiFieldButton(29 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
        form_.setButtonCaption(AsciiFieldButton(49 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i));
    }

    form_.setChecked(pn::rbMultiField, true);
    rbMultiFieldClick();
    form_.setItems(pn::AffCombo, Program().AffiliationPickList);
    form_.setItems(pn::JoinMethodCombo, Program().JoiningPickList);
    form_.setItems(pn::MarStatCombo, Program().MarStatPickList);
    form_.setItems(pn::User4Combo, Program().User4PickList);

    QStringList dates = form_.combo(pn::DateToPrintCombo).items;
    for (int i = 0; i < 4; ++i)
        dates[5 + i] = prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i);
    form_.setItems(pn::DateToPrintCombo, dates);
    form_.setItemIndex(pn::DateToPrintCombo, 0);
    dateColumnName_ = QStringLiteral("Birth");

    ChildFilterNeeded = false;
    SuppressCriterionPrompts = false;

    QStringList firstLines;
    for (int address = 0; address < 3; ++address)
        firstLines << prefs.ReturnAddresses(address, 0);
    form_.setItems(pn::RetAddCombo, firstLines);
    form_.setItemIndex(pn::RetAddCombo, 0);
    RetAddComboChange();

    form_.setItems(pn::EventCombo, Program().AttendanceEventsPickList);
    form_.setItemIndex(pn::EventCombo, 0);
    addMessage(Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir));
    showLabelPrinter(true, true);
    addMessage(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));

    SetUpPrintParms();
    const tPrintParms::LoadResult loaded = LoadPrintParms(Printing().PrintParms, QString());
    if (loaded.loaded())
        PrintParmsToForm(Printing().PrintParms);
    if (!loaded.message.isEmpty())
        messages_ << loaded.message;
    SetFormality();
    // The output form's rules once more, keeping the couple and spouse choices just restored.
    const bool useOne = form_.checked(pn::cbUseOne);
    const bool spouse = form_.checked(pn::cbIncludeSpouse);
    OutputFormComboChange();
    form_.setChecked(pn::cbUseOne, useOne);
    form_.setChecked(pn::cbIncludeSpouse, spouse);
    return std::exchange(messages_, {}).join(QStringLiteral("\r\r"));
}

void PrintNamesModel::addMessage(const SettingsResult& result)
{
    if (!result.message.isEmpty())
        messages_ << result.message;
}

void PrintNamesModel::showLabelPrinter(bool addressLabels, bool barCodeLabels)
{
    const tDymoInfo& dymo = Program().GlobalDymoInfo;
    if (addressLabels) {
        form_.setItemIndex(pn::alLabelSizeCombo, dymo.AddressLabelSize());
        form_.setItemIndex(pn::alLabelSourceCombo, dymo.AddressLabelSource());
        form_.setText(pn::alDymoPrinterNameLabel, dymo.LabelPrinterName());
    }
    if (barCodeLabels) {
        form_.setItemIndex(pn::LabelSizeCombo, dymo.BarCodeLabelSize());
        form_.setItemIndex(pn::LabelSourceCombo, dymo.BarCodeLabelSource());
        form_.setText(pn::DymoPrinterNameLabel, dymo.LabelPrinterName());
    }
}

void PrintNamesModel::SetUpPrintParms()
{
    form_.setText(pn::FontEdit, QStringLiteral("Times New Roman, 12pt "));
    form_.setText(pn::HeaderEdit, QString());
    for (const QString& combo : {pn::OutputFormCombo, pn::NameFormalityCombo, pn::SortCombo, pn::CaseCombo,
                                 pn::AddressCombo, pn::ACCombo})
        form_.setItemIndex(combo, 0);
    SetNotebookPageIndex();

    form_.setChecked(pn::cbPCRetAdd, true);
    form_.setChecked(pn::cbEnvRetAdd, false);
    for (const QString& combo : {pn::PCSizeCombo, pn::PCFeedCombo, pn::VisCardCombo, pn::VisCardFeedCombo})
        form_.setItemIndex(combo, 0);
    Printing().PrintParms.setOneLabelPerCouple(false);
    Printing().PrintParms.setPostcardReturnAddress(true);
    Printing().PrintParms.setEnvelopeReturnAddress(false);

    for (const QString& box : {pn::cbUseTitles, pn::cbInvertName, pn::cbIncludeSpouse, pn::cbAddressEMail,
                               pn::cbBlankAddress})
        form_.setChecked(box, false);
    for (const QString& box : {pn::cbUseLabelText, pn::cbPrintDate, pn::cbPrintTotals, pn::rbLaser3Up, pn::rbPrinter,
                               pn::rbFullDate})
        form_.setChecked(box, true);

    ShowLabelOffsets();

    for (const QString& combo : {pn::DirectoryFormatCombo, pn::NameSepCombo, pn::TitleSepCombo})
        form_.setItemIndex(combo, 0);
    form_.setText(pn::TabSpaceEdit, QStringLiteral("0.85"));
    tabSpaceFormat_ = 0;
    form_.setText(pn::LinesBetweenEdit, QStringLiteral("1"));

    tPrintParms& p = Printing().PrintParms;
    p.setTabSpaceA(0.85);
    p.setTabSpaceB(0.25);
    p.setTabSpaceC(0.25);
    p.setLinesBetween(1);
    p.setDependantsStyle(0);
    p.setNameChoice(0);
    p.setUseSuffix(false);
    p.setCoupleSeparator(0);
    p.setTitleSeparator(0);
    for (int i = 0; i < tPrintParms::MemStatMarkerCount; ++i)
        p.setMemStatMarker(i, QString());
    p.setMarginTop(0.5);
    p.setMarginBottom(0.5);
    p.setMarginLeft(0.5);
    p.setMarginRight(0.5);
    p.setOrientation(0);
    p.setColumns(1);
    p.setNewPagePerLetter(false);
    p.setOddPageNumber(0);
    p.setEvenPageNumber(0);
    p.setRotaryStock(0);
    p.setHomePhonePosition(0);
    for (int i = 0; i < tPrintParms::DirectoryPhoneCount; ++i)
        p.setDirectoryPhone(i, i == 0);
}

// ---- Print Control rules ------------------------------------------------------------------------

void PrintNamesModel::OutputFormComboChange()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (!form)
        return;
    giveBackFormEffects();
    if (showCoupleBox(form))
        forceChoice(pn::cbUseOne, 1);
    if (form == OutputForm::NameAddressPhone || form == OutputForm::NamePhone)
        forceChoice(pn::cbIncludeSpouse, 1);
    const OutputFormRule& rule = RuleOf(*form);
    applyDestinationRule(rule.destinations);
    if (form == OutputForm::FamilyNameOnly)
        forceChoice(pn::SortCombo, 0);
    else if (form == OutputForm::ZipCodeBreakdown)
        forceChoice(pn::SortCombo, 2);
    else if (form == OutputForm::AttendanceGrid)
        forceChoice(pn::GridIntervalCombo, 0);
    helpContext_ = rule.helpContext;
    SetNotebookPageIndex();
    SetFormality();
}

void PrintNamesModel::forceChoice(const QString& control, int value)
{
    const int before = choiceValue(control);
    if (before == value)
        return;
    setChoiceValue(control, value);
    const auto same = std::find_if(formEffects_.begin(), formEffects_.end(),
                                   [&](const FormEffect& e) { return e.control == control; });
    if (same == formEffects_.end())
        formEffects_.push_back({control, before, value});
    else
        same->value = value;
}

int PrintNamesModel::choiceValue(const QString& control) const
{
    if (control == pn::Destination)
        return form_.groupValue(control).value_or(-1);
    if (form_.hasButton(control))
        return form_.checked(control) ? 1 : 0;
    return form_.itemIndex(control);
}

void PrintNamesModel::setChoiceValue(const QString& control, int value)
{
    if (control == pn::Destination) {
        if (value < 0)
            form_.clearGroup(control);
        else
            form_.setGroupValue(control, value);
    } else if (form_.hasButton(control)) {
        form_.setChecked(control, value != 0);
    } else {
        form_.setItemIndex(control, value);
        if (control == pn::SortCombo)
            SortComboChange();
    }
}

void PrintNamesModel::giveBackFormEffects()
{
    for (auto e = formEffects_.rbegin(); e != formEffects_.rend(); ++e)
        if (choiceValue(e->control) == e->value)
            setChoiceValue(e->control, e->before);
    formEffects_.clear();
}

bool PrintNamesModel::showCoupleBox(std::optional<OutputForm> outputForm)
{
    using enum OutputForm;
    QString caption;
    if (outputForm == MailingLabels) {
        caption = TableText("One label per husband/wife");
    } else if (outputForm == Postcards) {
        caption = TableText("One postcard per husband/wife");
    } else if (outputForm == Envelopes) {
        caption = TableText("One envelope per husband/wife");
    } else if (outputForm == NameAddressPhone || outputForm == NamePhone) {
        caption = QStringLiteral("One listing per husband/wife");
    } else {
        form_.setEnabled(pn::cbUseOne, false);
        return false;
    }
    form_.setEnabled(pn::cbUseOne, true);
    form_.setButtonCaption(pn::cbUseOne, caption);
    return true;
}

void PrintNamesModel::applyDestinationRule(DestinationRule rule)
{
    const auto noDisk = [&] {
        if (form_.checked(pn::rbDisk))
            forceChoice(pn::Destination, 0);
        enableReportDestinations(true);
        form_.setEnabled(pn::rbDisk, false);
    };
    const auto diskOnly = [&] {
        enableReportDestinations(false);
        form_.setEnabled(pn::rbDisk, true);
        forceChoice(pn::Destination, 2);
    };
    switch (rule) {
    case DestinationRule::NoDisk:
        noDisk();
        break;
    case DestinationRule::All:
        enableReportDestinations(true);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case DestinationRule::DiskOnly:
        diskOnly();
        break;
    case DestinationRule::Directory: {
        noDisk();
        const int format = form_.itemIndex(pn::DirectoryFormatCombo);
        if (format == 0 || format == 1 || format == 3) {
            form_.setEnabled(pn::rbDisk, true);
            if (Printing().PrintParms.Destination() == 2)
                forceChoice(pn::Destination, 2);
        } else if (format == 6) {
            diskOnly();
        }
        break;
    }
    }
}

void PrintNamesModel::enableReportDestinations(bool enabled)
{
    // The places a report's pages go; "Disk" is the file-writing forms' own.
    for (const QString& name : {pn::rbPrinter, pn::rbScreen, pn::rbPdf})
        form_.setEnabled(name, enabled);
}

void PrintNamesModel::SetFormality()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    int item = 0;
    if (form) {
        const int preference = RuleOf(*form).informalPreference;
        if (preference >= 0 && Program().GlobalPreferences.InformalByOutput(preference))
            item = 1;
    }
    form_.setItemIndex(pn::NameFormalityCombo, item);
    NameFormalityComboChange();
}

void PrintNamesModel::NameFormalityComboChange()
{
    formalNames_ = form_.itemIndex(pn::NameFormalityCombo) == 0;
}

void PrintNamesModel::SetNotebookPageIndex()
{
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (!form)
        return;
    setupPage_ = RuleOf(*form).setupPage;
    if (form == OutputForm::IndividualNameOnly) {
        form_.setEnabled(pn::cbSignInPrintBarCodes, true);
        form_.setChecked(pn::cbSignInPrintBarCodes, false);
    } else if (form == OutputForm::FamilyNameOnly) {
        form_.setEnabled(pn::cbSignInPrintBarCodes, false);
    }
}

void PrintNamesModel::SortComboChange()
{
    if (form_.itemIndex(pn::SortCombo) < 0)
        form_.setItemIndex(pn::SortCombo, 0);
    switch (form_.itemIndex(pn::SortCombo)) {
    case 0: {
        const int formality = form_.itemIndex(pn::NameFormalityCombo);
        if (formality == 0)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"First Name\"");
        else if (formality == 1)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"Goes By\"");
        const std::optional<OutputForm> form = ChosenOutputForm();
        if (form && OrderedByFamily(*form, form_.checked(pn::rbFamilyFIPrint)))
            orderClause_ = QStringLiteral(" Order by 1");
        break;
    }
    case 1:
        dateColumnName_ = SelectedDateFieldName(ChosenOutputForm(), form_.itemIndex(pn::DateToPrintCombo),
                                                dateColumnName_);
        orderClause_ = QStringLiteral(" Order by Individuals.\"%1\", Individuals.\"Last Name\", Individuals.\"Goes By\"")
                           .arg(dateColumnName_);
        break;
    default:
        orderClause_ = QStringLiteral(" Order by FamilyRecords.resZip");
        break;
    }
}

bool PrintNamesModel::SortAndOutputFormCheck()
{
    const int sort = form_.itemIndex(pn::SortCombo);
    const std::optional<OutputForm> form = ChosenOutputForm();
    if (sort == 1 && !(form && HasDateOrder(*form))) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("Date sort order can only be selected with\rVisitation Reports or Dates output forms."));
        return false;
    }
    if (sort == 2 && form == OutputForm::FamilyNameOnly) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("You cannot select Zip sort order with\rthe Output Form that you have selected."));
        form_.setItemIndex(pn::SortCombo, 0);
        SortComboChange();
        return false;
    }
    return true;
}

void PrintNamesModel::RetAddComboChange()
{
    const int address = form_.itemIndex(pn::RetAddCombo);
    if (address < 0 || address > 2)
        return;
    for (int line = 0; line < 4; ++line)
        Program().ReturnAddressLines[line] = Program().GlobalPreferences.ReturnAddresses(address, line);
}

void PrintNamesModel::DateToPrintComboChange()
{
    static const char* const columns[] = {"Birth",       "Anniversary", "Baptism",     "Joining",     "Last Visit",
                                          "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    const int item = form_.itemIndex(pn::DateToPrintCombo);
    if (item >= 0 && item < 10)
        dateColumnName_ = TableText(columns[item]);
}

void PrintNamesModel::DirectoryFormatComboChange()
{
    enableReportDestinations(true);
    const int format = form_.itemIndex(pn::DirectoryFormatCombo);
    // The tab space typed for the format being left stays with that format.
    const std::optional<double> space = qel::ui::ParseInches(form_.editText(pn::TabSpaceEdit));
    if (space && tabSpaceFormat_)
        Printing().PrintParms.setTabSpaceOfFormat(*tabSpaceFormat_, *space);
    if (const std::optional<double> shown = Printing().PrintParms.TabSpaceOfFormat(format)) {
        form_.setText(pn::TabSpaceEdit, inchesText(*shown));
        tabSpaceFormat_ = format;
    }
    switch (format) {
    case 0:
    case 3:
        form_.setControlEnabled(pn::PhoneSetupButton, false);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case 1:
        form_.setControlEnabled(pn::PhoneSetupButton, true);
        form_.setEnabled(pn::rbDisk, true);
        break;
    case 6:
        form_.setControlEnabled(pn::PhoneSetupButton, false);
        enableReportDestinations(false);
        form_.setEnabled(pn::rbDisk, true);
        form_.setChecked(pn::rbDisk, true);
        break;
    default:
        // The formats that cannot be written to disk, the last two included: the disk choice of
        // an earlier format must not stay behind.
        form_.setControlEnabled(pn::PhoneSetupButton, format == 2);
        if (form_.checked(pn::rbDisk))
            form_.setChecked(pn::rbScreen, true);
        form_.setEnabled(pn::rbDisk, false);
        break;
    }
}

void PrintNamesModel::SetPage(PrintNamesPage page)
{
    if (PresetApplied && page != page_)
        ClearSelectionChoices();
    page_ = page;
    if (page == PrintNamesPage::Selection) {
        // The chosen first step stays: only field-based selections use the criterion boxes.
        if (FirstStepMode() == FirstStep::FieldBased)
            EnableCriterionBoxes();
        form_.requestFocus(pn::rbMultiField);
    }
}

// ---- record -------------------------------------------------------------------------------------

bool PrintNamesModel::FormToPrintParms(tPrintParms& p, QString* error)
{
    p.setOutputForm(qint16(form_.itemIndex(pn::OutputFormCombo)));
    p.setSortOrder(qint16(form_.itemIndex(pn::SortCombo)));
    p.setCaseMode(qint16(form_.itemIndex(pn::CaseCombo)));
    p.setAddressPriority(qint16(form_.itemIndex(pn::AddressCombo)));
    p.setAreaCodeMode(qint16(form_.itemIndex(pn::ACCombo)));
    for (const RecordCheck& check : RecordChecks)
        p.record().setFlag(check.offset, form_.checked(check.name));
    p.setPostcardSize(qint16(form_.itemIndex(pn::PCSizeCombo)));
    p.setPostcardFeed(qint16(form_.itemIndex(pn::PCFeedCombo)));
    for (const RecordRadio& radio : RecordRadios)
        if (const std::optional<int> value = form_.groupValue(radio.group))
            p.record().setByte(radio.offset, quint8(*value));
    // The record knows the printer, the screen and the disk: a PDF file is kept as the screen,
    // whose preview also saves one.
    if (PdfChosen())
        p.setDestination(1);
    const int dateField = form_.itemIndex(pn::DateToPrintCombo);
    if (dateField >= 0 && dateField <= 9)
        p.setDateField(quint8(dateField));
    if (const std::optional<FontEditText> font = ParseFontEditText(form_.editText(pn::FontEdit))) {
        p.setFontName(font->family);
        p.setFontSize(qint16(font->pointSize));
    }
    const int format = form_.itemIndex(pn::DirectoryFormatCombo);
    p.setDirectoryFormat(qint16(format));
    p.setDependantsStyle(form_.checked(pn::cbDepStyle) ? 0 : 1);
    if (p.TabSpaceOfFormat(format)) {
        const QString text = form_.editText(pn::TabSpaceEdit);
        const std::optional<double> space = qel::ui::ParseInches(text);
        if (!space) {
            if (error)
                *error = QStringLiteral("'%1' is not a valid floating point value").arg(text);
            return false;
        }
        p.setTabSpaceOfFormat(format, *space);
    }
    if (const auto code = separatorCode(CoupleSeparatorItems, form_.itemIndex(pn::NameSepCombo)))
        p.setCoupleSeparator(quint8(*code));
    if (const auto code = separatorCode(TitleSeparatorItems, form_.itemIndex(pn::TitleSepCombo)))
        p.setTitleSeparator(quint8(*code));
    p.setLinesBetween(qint16(form_.editText(pn::LinesBetweenEdit).toInt()));
    return true;
}

void PrintNamesModel::PrintParmsToForm(const tPrintParms& p)
{
    form_.setItemIndex(pn::OutputFormCombo, p.OutputForm());
    SetNotebookPageIndex();
    // The couple box speaks of the loaded form's items; its tick comes from the record below.
    showCoupleBox(ChosenOutputForm());
    form_.setItemIndex(pn::SortCombo, p.SortOrder());
    form_.setItemIndex(pn::CaseCombo, p.CaseMode());
    form_.setItemIndex(pn::AddressCombo, p.AddressPriority());
    form_.setItemIndex(pn::ACCombo, p.AreaCodeMode());
    for (const RecordCheck& check : RecordChecks)
        if (check.offset < 28)
            form_.setChecked(check.name, p.record().flag(check.offset));
    form_.setItemIndex(pn::PCSizeCombo, p.PostcardSize());
    form_.setItemIndex(pn::PCFeedCombo, p.PostcardFeed());
    if (!p.FontName().isEmpty())
        form_.setText(pn::FontEdit, QStringLiteral("%1, %2pt ").arg(p.FontName()).arg(p.FontSize()));
    for (const RecordRadio& radio : RecordRadios) {
        const QString& group = radio.group;
        if (group == pn::Destination || group == pn::RotaryStock
            || group == pn::EMailNames || group == pn::PhoneSet)
            continue;  // later in the order below
        form_.setGroupValue(group, p.record().byte(radio.offset));
    }
    for (const RecordCheck& check : RecordChecks)
        if (check.offset >= 50 && check.offset <= 59)
            form_.setChecked(check.name, p.record().flag(check.offset));
    if (p.DateField() <= 9)
        form_.setItemIndex(pn::DateToPrintCombo, p.DateField());
    form_.setChecked(pn::cbMaskBlankDates, p.MaskBlankDates());
    form_.setChecked(pn::rbHomeAndWork, p.PhoneSet() == 0);
    form_.setChecked(pn::rbAllPhones, p.PhoneSet() == 1);
    form_.setChecked(pn::cbEMailToo, p.IncludeEMail());
    for (const RecordCheck& check : RecordChecks)
        if (check.offset >= 28 && check.offset <= 45)
            form_.setChecked(check.name, p.record().flag(check.offset));
    form_.setGroupValue(pn::EMailNames, p.EMailNames());
    form_.setGroupValue(pn::RotaryStock, p.RotaryStock());
    const int format = p.DirectoryFormat();
    form_.setItemIndex(pn::DirectoryFormatCombo, format);
    form_.setChecked(pn::cbDepStyle, p.DependantsStyle() == 0);
    form_.setChecked(pn::cbIncludeEMail, p.DirIncludeEMail());
    form_.setChecked(pn::cbOverridePhones, p.OverridePhoneConfidentiality());
    form_.setChecked(pn::cbLastNameInBold, p.LastNameBold());
    tabSpaceFormat_.reset();  // what the box shows now belongs to no format of the record
    if (const std::optional<double> space = p.TabSpaceOfFormat(format)) {
        form_.setText(pn::TabSpaceEdit, inchesText(*space));
        tabSpaceFormat_ = format;
    }
    if (format == 1 || format == 2)
        form_.setControlEnabled(pn::PhoneSetupButton, true);
    else if (format == 0 || format == 3)
        form_.setControlEnabled(pn::PhoneSetupButton, false);
    if (const auto index = separatorIndex(CoupleSeparatorItems, p.CoupleSeparator()))
        form_.setItemIndex(pn::NameSepCombo, *index);
    if (const auto index = separatorIndex(TitleSeparatorItems, p.TitleSeparator()))
        form_.setItemIndex(pn::TitleSepCombo, *index);
    form_.setText(pn::LinesBetweenEdit, QString::number(p.LinesBetween()));
    form_.setGroupValue(pn::Destination, p.Destination());
    // A loaded record never leaves a destination that its output form does not allow.
    if (const std::optional<OutputForm> form = ChosenOutputForm())
        applyDestinationRule(RuleOf(*form).destinations);
    KeepOutputFormEffects();
}

std::optional<QString> PrintNamesModel::SaveParameters()
{
    QString error;
    if (!FormToPrintParms(Printing().PrintParms, &error))
        return error;
    const tPrintParms::SaveResult saved = SavePrintParms(Printing().PrintParms, QString());
    // A choice another workstation changed meanwhile keeps its stored value: shown again.
    if (saved.refused)
        PrintParmsToForm(Printing().PrintParms);
    if (!saved)
        return saved.message;
    return std::nullopt;
}

} // namespace qel::printing

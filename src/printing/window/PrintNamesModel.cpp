/*
 * Backs a print-names window with a form of named combos, edits, check boxes and radio groups, and
 * moves their values to and from a tPrintParms record. The constructor builds every control, wires
 * the change handlers and fills the form from a default record. Open() then sets captions and pick
 * lists from the global preferences, resets to defaults, loads the saved record and applies the
 * output form's rules again. Picking an output form forces some controls to fixed values and logs
 * each one in formEffects_, so the next pick can give back any value the user has not changed
 * since. FormToPrintParms and PrintParmsToForm map controls to record fields, partly through the
 * RecordChecks and RecordRadios offset tables, and SaveParameters writes the record back.
 */
#include "printing/window/PrintNamesModel.h"

#include "core/Core.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "platform/ui/InchEdit.h"
#include "platform/ui/Prompts.h"
#include "printing/outputs/Exports.h"
#include "printing/params/PrintSeparators.h"
#include "printing/params/tPrintParms.h"
#include "printing/text/PrintTextHelpers.h"
#include "printing/window/FontEditText.h"


#include <algorithm>

using namespace qel::core;

namespace {

// Turns a UTF-8 literal into a QString; each literal table in this file goes through it.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Keeps the literals in the order given, which matters because combo indexes and radio group
// values are positions in these lists.
QStringList list(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << S(t);
    return items;
}

// Check boxes that the record keeps, with their byte.
struct RecordCheck {
    // Control name passed to form_.checked and form_.setChecked.
    const char* name;
    // Byte index in the record, used with record().setFlag and record().flag.
    int offset;
};
// FormToPrintParms writes every entry, but PrintParmsToForm reads them back only by ranges (below
// 28, 28–45, 50–59); the five entries at 65 and above are restored through named getters instead.
// The two FI radio buttons at 57 and 58 are stored as separate flags.
constexpr RecordCheck RecordChecks[] = {
    {"cbBulkMail", 10},       {"cbUseOne", 11},         {"cbPCRetAdd", 12},        {"cbEnvRetAdd", 13},
    {"cbUseTitles", 14},      {"cbInvertName", 15},     {"cbIncludeSpouse", 16},   {"cbNoAddress", 17},
    {"cbUseLabelText", 18},   {"cbAddressEMail", 19},   {"cbPrintDate", 21},       {"cbPrintTotals", 22},
    {"cbMergeTitle", 28},     {"cbMergeFirstName", 29}, {"cbMergeGoesBy", 30},     {"cbMergeMiddleName", 31},
    {"cbMergeLastName", 32},  {"cbMergeSuffix", 33},    {"cbMergeAddress", 34},    {"cbMergeCity", 35},
    {"cbMergeState", 36},     {"cbMergeZip", 37},       {"cbMergeHomePhone", 38},  {"cbMergeBirth", 39},
    {"cbMergeAnniv", 40},     {"cbeDirOffices", 41},    {"cbeDirTalents", 42},     {"cbeDirActivities", 43},
    {"cbeDirUser1", 44},      {"cbeDirUser2", 45},      {"cbFIOffices", 50},       {"cbFITalents", 51},
    {"cbFIActivities", 52},   {"cbFIUser1", 53},        {"cbFIUser2", 54},         {"cbFIIndComments", 55},
    {"cbFIFamComments", 56},  {"rbIndividualFIPrint", 57}, {"rbFamilyFIPrint", 58}, {"cbOnePerPage", 59},
    {"cbMaskBlankDates", 65}, {"cbEMailToo", 67},       {"cbIncludeEMail", 199},   {"cbOverridePhones", 200},
    {"cbLastNameInBold", 201},
};

// Radio groups that the record keeps as the value of the checked button.
struct RecordRadio {
    // Radio group name passed to groupValue and setGroupValue.
    const char* group;
    // Byte holding the index of the checked button, e.g. 2 for the third button.
    int offset;
};
// PrintParmsToForm skips Destination, RotaryStock, EMailNames and PhoneSet in its loop and sets
// them later through named getters, so their order here does not govern the load.
constexpr RecordRadio RecordRadios[] = {
    {"LabelType", 47}, {"PostcardStyle", 48}, {"EnvelopeFeed", 49}, {"VisitationReport", 61},
    {"VisitationNames", 62}, {"DateFormat", 64}, {"PhoneSet", 66}, {"EMailNames", 68}, {"RotaryStock", 159},
    {"Destination", 46},
};

// Items follow OutputFormNames, so a combo index is the same number as the of* constants and the
// index into OutputForms.
QStringList outputFormItems()
{
    QStringList items;
    for (const char* item : OutputFormNames)
        items << S(item);
    return items;
}

// Shows only each separator's text; the combo position is turned into the stored code by
// separatorCode and back by separatorIndex.
QStringList separatorTexts(const auto& table)
{
    QStringList items;
    for (const SeparatorItem& item : table)
        items << S(item.text);
    return items;
}

// Label offsets and the tab space: inches to four places, typed and shown as every inch box does.
QString inchesText(double value)
{
    return qel::ui::InchesText(value, 4, 0);
}

} // namespace

// Controls must exist before PrintParmsToForm can set them, so both builders run first.
PrintNamesModel::PrintNamesModel()
{
    addControls();
    addSelectionControls();
    // A record holding only its defaults, so a new model shows the same values a fresh record
    // would.
    tPrintParms design;
    design.SetDefaults();
    PrintParmsToForm(design);
    // Starts on Printer (button 0) whatever the default record held, then disables Disk until an
    // output form allows it.
    form_.setGroupValue(QStringLiteral("Destination"), 0);
    applyDestinationRule(DestinationRule::NoDisk);
}

// Registers each control under the name the other methods use; item and button order are the
// values stored in the record, so reordering a list changes what saved records mean.
void PrintNamesModel::addControls()
{
    FormState& f = form_;
    f.addCombo(QStringLiteral("OutputFormCombo"), outputFormItems(), 0);
    // Change handlers run the matching rule methods below, so a pick here reapplies output-form,
    // formality or sort rules.
    f.onChange(QStringLiteral("OutputFormCombo"), [this] { OutputFormComboChange(); });
    f.addCombo(QStringLiteral("NameFormalityCombo"), list({"Print formal name", "Print informal name"}), 0);
    f.onChange(QStringLiteral("NameFormalityCombo"), [this] { NameFormalityComboChange(); });
    f.addCombo(QStringLiteral("SortCombo"), list({"Alphabetical", "Date", "Zip/Postal Code"}), 0);
    f.onChange(QStringLiteral("SortCombo"), [this] { SortComboChange(); });
    f.addCombo(QStringLiteral("CaseCombo"), list({"Print Info As Is", "Last Name in Upper Case", "Full Name in Upper Case",
                                                  "Name & Address in Upper Case"}), 0);
    f.addCombo(QStringLiteral("AddressCombo"), list({"Default address priority", "Mailing address priority",
                                                     "Residence address priority", "Alternate address priority"}), 0);
    f.addCombo(QStringLiteral("ACCombo"), list({"All Area Codes", "Different Area Codes", "No Area Codes"}), 0);
    // Left empty here; Open fills it with the first line of each return address.
    f.addCombo(QStringLiteral("RetAddCombo"));
    f.onChange(QStringLiteral("RetAddCombo"), [this] { RetAddComboChange(); });
    f.addEdit(QStringLiteral("HeaderEdit"));
    f.addEdit(QStringLiteral("PrinterEdit"));
    f.addEdit(QStringLiteral("FontEdit"));

    // In the order of the run's destinations; the record keeps the first three (see FormToPrintParms).
    f.addRadioGroup(QStringLiteral("Destination"), list({"rbPrinter", "rbScreen", "rbDisk", "rbPdf"}),
                    list({"Printer", "Screen", "Disk", "PDF file"}));
    // Labels for the run's general options; their ticks are stored through RecordChecks.
    for (const auto& [name, caption] : {std::pair{"cbPrintTotals", "Print Totals"},
                                        {"cbPrintDate", "Print Today's Date"},
                                        {"cbUseLabelText", "Use Label field info if available"},
                                        {"cbNoAddress", "Include names with no address"},
                                        {"cbIncludeSpouse", "Include Spouse"},
                                        {"cbInvertName", "Invert Name"},
                                        {"cbUseTitles", "Use Titles"},
                                        {"cbAddressEMail", "Address e-mail if available"},
                                        {"cbUseOne", "One label per husband/wife"}})
        f.addCheckBox(S(name), S(caption));

    // Labels.
    f.addRadioGroup(QStringLiteral("LabelType"), list({"rbLaser2Up", "rbLaser3Up", "rbDymo"}),
                    list({"Laser/Inkjet 2 Up", "Laser/Inkjet 3 Up", "Dymo mailing labels"}));
    // StartingLabel clamps this text to 1..startingLabelMax_.
    f.addEdit(QStringLiteral("StartingLabelEdit"), QStringLiteral("1"));
    // Each stock caps the starting label: up to 20 for 2-up sheets and 30 for 3-up sheets.
    f.onClick(QStringLiteral("rbLaser2Up"), [this] { labelStockChosen(20); });
    f.onClick(QStringLiteral("rbLaser3Up"), [this] { labelStockChosen(30); });
    // Dymo stock leaves startingLabelMax_ as it was, reloads the Dymo settings (keeping any load
    // message) and refreshes only the address-label controls.
    f.onClick(QStringLiteral("rbDymo"), [this] {
        dymoPanelShown_ = true;
        addMessage(GlobalDymoInfo.LoadDymoInfo());
        showLabelPrinter(true, false);
    });
    // The label printer: address labels on the labels page, bar-code labels on their own page.
    const QStringList sizes = list({"3/4  x  2 inches", "1-1/8  x  3-1/2 inches"});
    const QStringList sources = list({"Automatic", "Left roll", "Right roll"});
    // Builds two sets: the unprefixed controls for bar-code labels and the "al" ones for address
    // labels, as showLabelPrinter fills them.
    for (const char* prefix : {"", "al"}) {
        f.addCombo(S(prefix) + QStringLiteral("LabelSizeCombo"), sizes);
        f.addCombo(S(prefix) + QStringLiteral("LabelSourceCombo"), sources);
        f.addEdit(S(prefix) + QStringLiteral("DymoPrinterNameLabel"));
    }
    f.addCheckBox(QStringLiteral("cbBulkMail"), QStringLiteral("Bulk mail preparation"));
    // ShowLabelOffsets replaces these texts with the stored offsets.
    f.addEdit(QStringLiteral("FromTopEdit"), QStringLiteral("0.0"));
    f.addEdit(QStringLiteral("FromLeftEdit"), QStringLiteral("0.0"));
    // Postcards.
    f.addCombo(QStringLiteral("PCSizeCombo"), list({"4 x 6 (Avery #5389)", "3.5 x 5.5 (BlanksUSA PC5B6)",
                                                    "USPS Pre-stamped (3.5 x 5.5)"}), 0);
    f.addCombo(QStringLiteral("PCFeedCombo"), list({"Center", "Left", "Right"}), 0);
    // The return address starts ticked for postcards.
    f.addCheckBox(QStringLiteral("cbPCRetAdd"), QStringLiteral("Print return address"), true);
    f.addRadioGroup(QStringLiteral("PostcardStyle"), list({"rbNormal", "rbInverted"}),
                    list({"Normal postcard", "Response postcard"}));
    // A normal postcard re-enables the return-address box; a response postcard disables it but
    // leaves its tick as it was.
    f.onClick(QStringLiteral("rbNormal"), [this] {
        form_.setEnabled(QStringLiteral("cbPCRetAdd"), true);
        form_.requestFocus(QStringLiteral("cbPCRetAdd"));
    });
    f.onClick(QStringLiteral("rbInverted"), [this] { form_.setEnabled(QStringLiteral("cbPCRetAdd"), false); });
    // Envelopes.
    f.addCheckBox(QStringLiteral("cbEnvRetAdd"), QStringLiteral("Print return address"));
    f.addRadioGroup(QStringLiteral("EnvelopeFeed"), list({"rbSingle", "rbContinuous"}),
                    list({"Single Feed", "Continuous"}));
    // Full information.
    for (const auto& [name, caption] : {std::pair{"cbFIOffices", "Church Offices"},
                                        {"cbFITalents", "Talents"},
                                        {"cbFIActivities", "Activities"},
                                        {"cbFIUser1", "User 1 Menu"},
                                        {"cbFIUser2", "User 2 Menu"},
                                        {"cbFIIndComments", "Comments for individuals"},
                                        {"cbFIFamComments", "Comments for family"},
                                        {"cbOnePerPage", "One individual/family per page"}})
        f.addCheckBox(S(name), S(caption));
    // "By Individuals" and "By Family" are kept in two bytes, so they may show both or neither.
    f.addRadioGroup(QStringLiteral("FullInfoPrint"), list({"rbIndividualFIPrint", "rbFamilyFIPrint"}),
                    list({"By Individuals", "By Family"}));
    // Phone lists.
    f.addRadioGroup(QStringLiteral("PhoneSet"), list({"rbHomeAndWork", "rbAllPhones"}),
                    list({"Home, Work, && Cell numbers", "All phone numbers"}));
    // Not in RecordChecks' named group above; it is restored by PrintParmsToForm from
    // IncludeEMail.
    f.addCheckBox(QStringLiteral("cbEMailToo"), QStringLiteral("Include e-mail address"));
    // Visitation.
    f.addRadioGroup(QStringLiteral("VisitationReport"), list({"rbVisCards", "rbVisRoster", "rbVisLog", "rbVisHistory"}),
                    list({"Visitation report cards", "Visitation roster", "Visitation log", "Visitation history"}));
    f.addRadioGroup(QStringLiteral("VisitationNames"),
                    list({"rbVisAllNames", "rbNamesInVisFile", "rbNamesNotInVisFile"}),
                    list({"All names", "Names in visitation file", "Names not in visitation file"}));
    // Dates.
    QStringList dateItems;
    // Open replaces items 5–8 with the user date captions, and DateToPrintComboChange maps indexes
    // 0–9 to column names, so the list needs at least nine items in this order.
    for (const char* item : DateListItems)
        dateItems << S(item);
    f.addCombo(QStringLiteral("DateToPrintCombo"), dateItems, 0);
    // Keeps dateColumnName_ in step with the chosen date.
    f.onChange(QStringLiteral("DateToPrintCombo"), [this] { DateToPrintComboChange(); });
    f.addRadioGroup(QStringLiteral("DateFormat"), list({"rbDayOnly", "rbMonthAndDay", "rbDayAndMonth", "rbFullDate"}),
                    list({"Day only", "Month and day", "Day and month", "Full date"}));
    f.addCheckBox(QStringLiteral("cbMaskBlankDates"), QStringLiteral("Mask out names with blank dates"));
    // Mail-merge.
    for (const auto& [name, caption] : {std::pair{"cbMergeTitle", "Title"},
                                        {"cbMergeFirstName", "First Name"},
                                        {"cbMergeGoesBy", "Goes By"},
                                        {"cbMergeMiddleName", "Middle Name"},
                                        {"cbMergeLastName", "Last Name"},
                                        {"cbMergeSuffix", "Suffix"},
                                        {"cbMergeAddress", "Address"},
                                        {"cbMergeCity", "City"},
                                        {"cbMergeState", "State"},
                                        {"cbMergeZip", "Zip"},
                                        {"cbMergeHomePhone", "Home Phone"},
                                        {"cbMergeBirth", "Birth"},
                                        {"cbMergeAnniv", "Anniversary"}})
        f.addCheckBox(S(name), S(caption));
    // Electronic directory.
    for (const auto& [name, caption] : {std::pair{"cbeDirOffices", "Church offices"},
                                        {"cbeDirTalents", "Talents"},
                                        {"cbeDirActivities", "Activities"},
                                        {"cbeDirUser1", "User 1"},
                                        {"cbeDirUser2", "User 2"}})
        f.addCheckBox(S(name), S(caption));
    // Not in RecordChecks, so FormToPrintParms does not store its tick.
    f.addCheckBox(QStringLiteral("cbMarkNonmembers"), QStringLiteral("Mark non-members with *"));
    // Attendance grid.
    f.addCombo(QStringLiteral("GridIntervalCombo"), list({"Weekly", "Daily", "Custom"}), 0);
    // With no item chosen (-1) the grid is given the first interval; Custom also moves the focus
    // to the start-date box.
    f.onChange(QStringLiteral("GridIntervalCombo"), [this] {
        const int interval = form_.itemIndex(QStringLiteral("GridIntervalCombo"));
        gridDates_.GridIntervalComboChange(GridDateList::Interval(std::max(interval, 0)));
        if (interval == int(GridDateList::Interval::Custom))
            form_.requestFocus(QStringLiteral("GridDateFromEdit"));
    });
    f.addCombo(QStringLiteral("EventCombo"));
    f.addRadioGroup(QStringLiteral("AttendanceNames"), list({"rbAttFileNames", "rbAttAllNames"}),
                    list({"Names in Attendance File", "All Names"}));
    // This group has no record byte, so its default is set here and nothing restores it on load.
    f.setGroupValue(QStringLiteral("AttendanceNames"), 0);
    // Name and e-mail.
    f.addRadioGroup(QStringLiteral("EMailNames"), list({"rbeAllNames", "rbNamesWithEMail", "rbNamesWithoutEmail"}),
                    list({"All names", "Names with e-mail", "Names without e-mail"}));
    // ASCII export.
    f.addCombo(QStringLiteral("DelimiterCombo"), list({"Comma", "CR/LF"}), 0);
    // The header line starts ticked; no record field keeps it.
    f.addCheckBox(QStringLiteral("cbFieldsHeader"), QStringLiteral("Include fields header line"), true);
    // One box per field, named by AsciiFieldButton; the leading space matches the captions that
    // Open sets on fields 29–32 and 49–52.
    for (int field = 0; field < AsciiFieldCount; ++field)
        f.addCheckBox(AsciiFieldButton(field), QLatin1Char(' ') + S(AsciiFieldCaptions.at(size_t(field))));
    // Rotary cards.
    f.addRadioGroup(QStringLiteral("RotaryStock"), list({"rbRolAvery", "rbRolRolodex", "rbRolDotSmall", "rbRolDotLarge"}),
                    list({"Avery # 5385", "Rolodex # LCC-35", "2 1/6 x 4 dot matrix", "3 x 5 dot matrix"}));
    // Church directory.
    f.addCombo(QStringLiteral("DirectoryFormatCombo"),
               list({"Format A (phone left)", "Format B (phone before/after)", "Format B with pictures",
                     "Format C (phone right)", "Pictorial", "Pictorial with home phone", "ASCII Export",
                     "5.5 x 8.5, one family per page", "Names only"}), 0);
    f.onChange(QStringLiteral("DirectoryFormatCombo"), [this] { DirectoryFormatComboChange(); });
    f.addCheckBox(QStringLiteral("cbDepStyle"), QStringLiteral("List dependents on a single line"), true);
    f.addCheckBox(QStringLiteral("cbIncludeEMail"), QStringLiteral("Include E-Mail address"));
    f.addCheckBox(QStringLiteral("cbOverridePhones"), QStringLiteral("Override phone confidentiality"));
    f.addCheckBox(QStringLiteral("cbLastNameInBold"), QStringLiteral("Print Last Name in Bold"));
    // Matches the 0.85 that SetUpPrintParms gives TabSpaceA.
    f.addEdit(QStringLiteral("TabSpaceEdit"), QStringLiteral("0.85"));
    f.addEdit(QStringLiteral("LinesBetweenEdit"), QStringLiteral("1"));
    // Separator combos show texts only; codes are looked up when saving and loading.
    f.addCombo(QStringLiteral("NameSepCombo"), separatorTexts(CoupleSeparatorItems), 0);
    f.addCombo(QStringLiteral("TitleSepCombo"), separatorTexts(TitleSeparatorItems), 0);
    // Offices reports.
    f.addRadioGroup(QStringLiteral("OfficesReport"), list({"rbOfficesNamePhone", "rbOfficesRapSheet"}),
                    list({"Offices, name, phone", "Offices rap sheet"}));
    // Like the other groups set here, it has no record byte, so this default is what each run
    // starts with.
    f.setGroupValue(QStringLiteral("OfficesReport"), 0);
    // Name-only lists.
    f.addRadioGroup(QStringLiteral("NameOnlyLayout"),
                    list({"rbNameListColumns", "rbNameFileLabels", "rbNameMailLabels", "rbNameSignInSheet"}),
                    list({"List in columns", "File labels (Avery #6466)", "Mail labels (3-up)", "Sign-in sheet"}));
    f.setGroupValue(QStringLiteral("NameOnlyLayout"), 0);
    // ListColumns clamps this text to 1..3.
    f.addEdit(QStringLiteral("ListColumnsEdit"), QStringLiteral("1"));
    // Statistics.
    f.addRadioGroup(QStringLiteral("StatisticsData"), list({"rbFamilyData", "rbIndividualsData"}),
                    list({"Family data", "Individuals data"}));
    f.setGroupValue(QStringLiteral("StatisticsData"), 0);
    // Family visitation cards.
    f.addCombo(QStringLiteral("VisCardCombo"), list({"4 x 6, 2-up (Avery #5389)", "4 x 6 index card"}), 0);
    f.addCombo(QStringLiteral("VisCardFeedCombo"), list({"Center", "Left", "Right"}), 0);
    // SetNotebookPageIndex enables and clears this box for individual name-only lists and disables
    // it for family ones.
    f.addCheckBox(QStringLiteral("cbSignInPrintBarCodes"), QStringLiteral("Print bar codes"));
    // Bar codes for attendance.
    f.addRadioGroup(QStringLiteral("BarCodeStock"), list({"rbBarCodeToBusCard", "rbBarCodeToLabel", "rbDymoReturnLabel"}),
                    list({"Business card stock", "Laser/Inkjet 3-up labels", "Dymo return address labels"}));
    f.setGroupValue(QStringLiteral("BarCodeStock"), 0);
    f.addCheckBox(QStringLiteral("cbPrintRetAddWithCard"), QStringLiteral("Include Church Address"));
}

// Leaves Dymo mode and lowers a starting label above the new cap; e.g. text "25" with 2-up stock
// becomes "20". Text that does not parse reads as 0 and is left unchanged.
void PrintNamesModel::labelStockChosen(int lastLabel)
{
    dymoPanelShown_ = false;
    startingLabelMax_ = lastLabel;
    if (form_.editText(QStringLiteral("StartingLabelEdit")).toInt() > lastLabel)
        form_.setText(QStringLiteral("StartingLabelEdit"), QString::number(lastLabel));
}

// Blank or non-numeric text parses as 0 and comes back as 1; "45" with 3-up stock comes back as
// 30.
int PrintNamesModel::StartingLabel() const
{
    return std::clamp(form_.editText(QStringLiteral("StartingLabelEdit")).trimmed().toInt(), 1, startingLabelMax_);
}

// Indexes of the ticked fields, in ascending order; empty when none is ticked.
QList<int> PrintNamesModel::AsciiFields() const
{
    QList<int> fields;
    for (int field = 0; field < AsciiFieldCount; ++field)
        if (form_.checked(AsciiFieldButton(field)))
            fields << field;
    return fields;
}

// Ticks or clears every field box at once.
void PrintNamesModel::tickAsciiFields(bool ticked)
{
    for (int field = 0; field < AsciiFieldCount; ++field)
        form_.setChecked(AsciiFieldButton(field), ticked);
}

// "5" gives 3, and empty or non-numeric text gives 1.
int PrintNamesModel::ListColumns() const
{
    return std::clamp(form_.editText(QStringLiteral("ListColumnsEdit")).trimmed().toInt(), 1, 3);
}

// Both texts are parsed before anything is written, so a bad value in either box leaves both
// stored offsets untouched. Returns the error text or nullopt on success. If the save itself
// fails, the in-memory preferences already hold the new offsets.
std::optional<QString> PrintNamesModel::SaveOffsets()
{
    double offsets[2] = {};
    const char* const edits[2] = {"FromTopEdit", "FromLeftEdit"};
    for (int i = 0; i < 2; ++i) {
        const QString text = form_.editText(S(edits[i]));
        const std::optional<double> offset = qel::ui::ParseInches(text);
        if (!offset)
            return QStringLiteral("'%1' is not a valid floating point value").arg(text);
        offsets[i] = *offset;
    }
    GlobalLocalPreferences.setLabelOffsetTop(offsets[0]);
    GlobalLocalPreferences.setLabelOffsetLeft(offsets[1]);
    if (const SettingsResult saved = GlobalLocalPreferences.SaveLocalPreferences(); !saved)
        return saved.message;
    return std::nullopt;
}

// Shows the stored offsets in the same inch format the boxes accept.
void PrintNamesModel::ShowLabelOffsets()
{
    form_.setText(QStringLiteral("FromTopEdit"), inchesText(GlobalLocalPreferences.LabelOffsetTop()));
    form_.setText(QStringLiteral("FromLeftEdit"), inchesText(GlobalLocalPreferences.LabelOffsetLeft()));
}

// ---- opening ------------------------------------------------------------------------------------

QString PrintNamesModel::Open()
{
    // Captions first: the user-field buttons take the names this set of preferences gives them,
    // counting from ufUser1 on the assumption that the four user captions are consecutive.
    const TPreferences& prefs = GlobalPreferences;
    for (int i = 0; i < 4; ++i)
        form_.setButtonCaption(QStringLiteral("cbUser%1").arg(i + 1), prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
    form_.setButtonCaption(QStringLiteral("cbeDirUser1"), prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(QStringLiteral("cbeDirUser2"), prefs.UserFieldCaptions(TPreferences::ufUser2));
    form_.setButtonCaption(QStringLiteral("cbFIUser1"), prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(QStringLiteral("cbFIUser2"), prefs.UserFieldCaptions(TPreferences::ufUser2));
    // The field list names the user fields and dates by the captions this set gives them.
    for (int i = 0; i < 4; ++i) {
        // Fields 29–32 are the four user fields and 49–52 the four user dates.
        form_.setButtonCaption(AsciiFieldButton(29 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
        form_.setButtonCaption(AsciiFieldButton(49 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i));
    }

    // Starts the selection page in multi-field mode and runs that button's handler directly.
    form_.setChecked(QStringLiteral("rbMultiField"), true);
    rbMultiFieldClick();
    form_.setItems(QStringLiteral("AffCombo"), AffiliationPickList);
    form_.setItems(QStringLiteral("JoinMethodCombo"), JoiningPickList);
    form_.setItems(QStringLiteral("MarStatCombo"), MarStatPickList);
    form_.setItems(QStringLiteral("User4Combo"), User4PickList);

    // Copies the present items, overwrites entries 5–8 with the user date captions and selects the
    // first item; dateColumnName_ is reset to match that item.
    QStringList dates = form_.combo(QStringLiteral("DateToPrintCombo")).items;
    for (int i = 0; i < 4; ++i)
        dates[5 + i] = prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i);
    form_.setItems(QStringLiteral("DateToPrintCombo"), dates);
    form_.setItemIndex(QStringLiteral("DateToPrintCombo"), 0);
    dateColumnName_ = QStringLiteral("Birth");

    ChildFilterNeeded = false;
    SuppressCriterionPrompts = false;

    // The first line of each of the three return addresses; choosing the first one fills
    // ReturnAddressLines through RetAddComboChange.
    QStringList firstLines;
    for (int address = 0; address < 3; ++address)
        firstLines << prefs.ReturnAddresses(address, 0);
    form_.setItems(QStringLiteral("RetAddCombo"), firstLines);
    form_.setItemIndex(QStringLiteral("RetAddCombo"), 0);
    RetAddComboChange();

    form_.setItems(QStringLiteral("EventCombo"), AttendanceEventsPickList);
    form_.setItemIndex(QStringLiteral("EventCombo"), 0);
    // Both label-printer sets are refreshed here, unlike the Dymo button, which refreshes only the
    // address labels.
    addMessage(GlobalDymoInfo.LoadDymoInfo());
    showLabelPrinter(true, true);
    addMessage(GlobalEnvDef.LoadEnvDef());

    // Defaults go in before loading, so any control the record does not cover keeps its default,
    // and a failed load still leaves a complete form.
    SetUpPrintParms();
    const tPrintParms::LoadResult loaded = LoadPrintParms(PrintParms, QString());
    // The message is kept even when the record loaded.
    if (loaded.loaded())
        PrintParmsToForm(PrintParms);
    if (!loaded.message.isEmpty())
        messages_ << loaded.message;
    // The loaded output form may prefer informal names, so formality is set again after the load.
    SetFormality();
    // The output form's rules once more, keeping the couple and spouse choices just restored.
    const bool useOne = form_.checked(QStringLiteral("cbUseOne"));
    const bool spouse = form_.checked(QStringLiteral("cbIncludeSpouse"));
    OutputFormComboChange();
    form_.setChecked(QStringLiteral("cbUseOne"), useOne);
    form_.setChecked(QStringLiteral("cbIncludeSpouse"), spouse);
    // Returns all messages separated by blank lines and empties messages_, so a later Open starts
    // with none.
    return std::exchange(messages_, {}).join(QStringLiteral("\r\r"));
}

// Empty messages count as success and are dropped.
void PrintNamesModel::addMessage(const SettingsResult& result)
{
    if (!result.message.isEmpty())
        messages_ << result.message;
}

// Both sets show the same printer name; only sizes and sources differ between address and bar-code
// labels.
void PrintNamesModel::showLabelPrinter(bool addressLabels, bool barCodeLabels)
{
    const tDymoInfo& dymo = GlobalDymoInfo;
    if (addressLabels) {
        form_.setItemIndex(QStringLiteral("alLabelSizeCombo"), dymo.AddressLabelSize());
        form_.setItemIndex(QStringLiteral("alLabelSourceCombo"), dymo.AddressLabelSource());
        form_.setText(QStringLiteral("alDymoPrinterNameLabel"), dymo.LabelPrinterName());
    }
    if (barCodeLabels) {
        form_.setItemIndex(QStringLiteral("LabelSizeCombo"), dymo.BarCodeLabelSize());
        form_.setItemIndex(QStringLiteral("LabelSourceCombo"), dymo.BarCodeLabelSource());
        form_.setText(QStringLiteral("DymoPrinterNameLabel"), dymo.LabelPrinterName());
    }
}

// Resets the form and PrintParms to their defaults; Open relies on this before loading.
void PrintNamesModel::SetUpPrintParms()
{
    form_.setText(QStringLiteral("FontEdit"), QStringLiteral("Times New Roman, 12pt "));
    form_.setText(QStringLiteral("HeaderEdit"), QString());
    for (const char* combo : {"OutputFormCombo", "NameFormalityCombo", "SortCombo", "CaseCombo", "AddressCombo", "ACCombo"})
        form_.setItemIndex(S(combo), 0);
    // Run after the output form is back at 0, so the setup page follows the first form.
    SetNotebookPageIndex();

    form_.setChecked(QStringLiteral("cbPCRetAdd"), true);
    form_.setChecked(QStringLiteral("cbEnvRetAdd"), false);
    for (const char* combo : {"PCSizeCombo", "PCFeedCombo", "VisCardCombo", "VisCardFeedCombo"})
        form_.setItemIndex(S(combo), 0);
    PrintParms.setOneLabelPerCouple(false);
    PrintParms.setPostcardReturnAddress(true);
    PrintParms.setEnvelopeReturnAddress(false);

    for (const char* box : {"cbUseTitles", "cbInvertName", "cbIncludeSpouse", "cbAddressEMail", "cbBlankAddress"})
        form_.setChecked(S(box), false);
    // Ticking rbLaser3Up, rbPrinter and rbFullDate also picks them in their radio groups.
    for (const char* box : {"cbUseLabelText", "cbPrintDate", "cbPrintTotals", "rbLaser3Up", "rbPrinter", "rbFullDate"})
        form_.setChecked(S(box), true);

    ShowLabelOffsets();

    for (const char* combo : {"DirectoryFormatCombo", "NameSepCombo", "TitleSepCombo"})
        form_.setItemIndex(S(combo), 0);
    form_.setText(QStringLiteral("TabSpaceEdit"), QStringLiteral("0.85"));
    // Marks the 0.85 in the box as format 0's, so the next DirectoryFormatComboChange stores it
    // for format 0.
    tabSpaceFormat_ = 0;
    form_.setText(QStringLiteral("LinesBetweenEdit"), QStringLiteral("1"));

    // Record-only defaults for settings not shown as controls on this page.
    tPrintParms& p = PrintParms;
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
    // Only the first directory phone is turned on.
    for (int i = 0; i < tPrintParms::DirectoryPhoneCount; ++i)
        p.setDirectoryPhone(i, i == 0);
}

// ---- Print Control rules ------------------------------------------------------------------------

void PrintNamesModel::OutputFormComboChange()
{
    // No valid form chosen (e.g. -1): nothing is changed, and the previous form's effects stay in
    // place.
    const int index = OutputForm();
    if (index < 0 || index >= OutputFormCount)
        return;
    // The previous form's forced values are given back first so effects do not stack: labels tick
    // cbUseOne (was 0), and moving to a form without the couple box sets it back to 0 unless the
    // user changed it meanwhile.
    giveBackFormEffects();
    // True for the five forms that show the couple box, which this form then ticks.
    if (showCoupleBox(index))
        forceChoice(QStringLiteral("cbUseOne"), 1);
    if (index == ofNameAddressPhone || index == ofNamePhone)
        forceChoice(QStringLiteral("cbIncludeSpouse"), 1);
    // The rule supplies the allowed destinations, help context, setup page and formality
    // preference.
    const OutputFormRule& rule = OutputForms[index];
    applyDestinationRule(rule.destinations);
    // Family name-only lists sort alphabetically (0) and the zip breakdown by zip (2); both go
    // through forceChoice, so they are given back later.
    if (index == ofFamilyNameOnly)
        forceChoice(QStringLiteral("SortCombo"), 0);
    else if (index == ofZipCodeBreakdown)
        forceChoice(QStringLiteral("SortCombo"), 2);
    else if (index == ofAttendanceGrid)
        forceChoice(QStringLiteral("GridIntervalCombo"), 0);
    helpContext_ = rule.helpContext;
    SetNotebookPageIndex();
    // Run last so formality follows the newly chosen form.
    SetFormality();
}

// Logs only real changes, so give-back never touches a control the form left alone. A control
// forced twice keeps its first before and its latest value: Destination 2 forced to 0 and then to
// 2 logs {Destination, 2, 2}.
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

// Destination gives the checked button's index or -1 when none is checked; other buttons give 1 or
// 0; combos give their item index.
int PrintNamesModel::choiceValue(const QString& control) const
{
    if (control == QLatin1String("Destination"))
        return form_.groupValue(control).value_or(-1);
    if (form_.hasButton(control))
        return form_.checked(control) ? 1 : 0;
    return form_.itemIndex(control);
}

// A value of -1 clears the Destination group. A new sort order runs SortComboChange so the order
// clause matches.
void PrintNamesModel::setChoiceValue(const QString& control, int value)
{
    if (control == QLatin1String("Destination")) {
        if (value < 0)
            form_.clearGroup(control);
        else
            form_.setGroupValue(control, value);
    } else if (form_.hasButton(control)) {
        form_.setChecked(control, value != 0);
    } else {
        form_.setItemIndex(control, value);
        if (control == QLatin1String("SortCombo"))
            SortComboChange();
    }
}

// Undoes effects newest first, and only where the control still holds the forced value, so the
// user's own changes since then are kept.
void PrintNamesModel::giveBackFormEffects()
{
    for (auto e = formEffects_.rbegin(); e != formEffects_.rend(); ++e)
        if (choiceValue(e->control) == e->value)
            setChoiceValue(e->control, e->before);
    formEffects_.clear();
}

// captions[] is indexed by the form number, which requires the three label-like forms to be 0, 1
// and 2. Disabling the box keeps its tick.
bool PrintNamesModel::showCoupleBox(int outputForm)
{
    const QString useOne = QStringLiteral("cbUseOne");
    QString caption;
    switch (outputForm) {
    case ofMailingLabels:
    case ofPostcards:
    case ofEnvelopes: {
        static const char* const captions[] = {"One label per husband/wife", "One postcard per husband/wife",
                                               "One envelope per husband/wife"};
        caption = S(captions[outputForm]);
        break;
    }
    case ofNameAddressPhone:
    case ofNamePhone:
        caption = QStringLiteral("One listing per husband/wife");
        break;
    default:
        form_.setEnabled(useOne, false);
        return false;
    }
    form_.setEnabled(useOne, true);
    form_.setButtonCaption(useOne, caption);
    return true;
}

// Destination changes go through forceChoice, so they are given back when the form changes again.
void PrintNamesModel::applyDestinationRule(DestinationRule rule)
{
    const QString disk = QStringLiteral("rbDisk");
    const QString destination = QStringLiteral("Destination");
    // A ticked Disk is moved to Printer (0) before Disk is disabled, so the group is never left on
    // a disabled button.
    const auto noDisk = [&] {
        if (form_.checked(disk))
            forceChoice(destination, 0);
        enableReportDestinations(true);
        form_.setEnabled(disk, false);
    };
    // Leaves Disk as the only enabled and chosen destination (2).
    const auto diskOnly = [&] {
        enableReportDestinations(false);
        form_.setEnabled(disk, true);
        forceChoice(destination, 2);
    };
    switch (rule) {
    case DestinationRule::NoDisk:
        noDisk();
        break;
    case DestinationRule::All:
        enableReportDestinations(true);
        form_.setEnabled(disk, true);
        break;
    case DestinationRule::DiskOnly:
        diskOnly();
        break;
    // Directories start as no-disk. Formats 0, 1 and 3 re-enable Disk and go back to it when the
    // record's destination is 2; format 6 is disk-only; other formats keep Disk disabled.
    case DestinationRule::Directory: {
        noDisk();
        const int format = form_.itemIndex(QStringLiteral("DirectoryFormatCombo"));
        if (format == 0 || format == 1 || format == 3) {
            form_.setEnabled(disk, true);
            if (PrintParms.Destination() == 2)
                forceChoice(destination, 2);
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
    for (const char* name : {"rbPrinter", "rbScreen", "rbPdf"})
        form_.setEnabled(S(name), enabled);
}

// A form with a negative preference prints formal names. orderClause_ is not rebuilt here; it
// picks up the formality at the next SortComboChange.
void PrintNamesModel::SetFormality()
{
    const int index = OutputForm();
    int item = 0;
    if (index >= 0 && index < OutputFormCount) {
        const int preference = OutputForms[index].informalPreference;
        if (preference >= 0 && GlobalPreferences.InformalByOutput(preference))
            item = 1;
    }
    form_.setItemIndex(QStringLiteral("NameFormalityCombo"), item);
    NameFormalityComboChange();
}

void PrintNamesModel::NameFormalityComboChange()
{
    // True only for item 0, so no selection (-1) counts as informal.
    formalNames_ = form_.itemIndex(QStringLiteral("NameFormalityCombo")) == 0;
}

// Invalid forms leave the page as it was. Forms other than the two name-only ones leave the
// bar-code box as it was.
void PrintNamesModel::SetNotebookPageIndex()
{
    const int index = OutputForm();
    if (index < 0 || index >= OutputFormCount)
        return;
    setupPage_ = OutputForms[index].setupPage;
    const QString barCodes = QStringLiteral("cbSignInPrintBarCodes");
    if (index == ofIndividualNameOnly) {
        form_.setEnabled(barCodes, true);
        form_.setChecked(barCodes, false);
    } else if (index == ofFamilyNameOnly) {
        form_.setEnabled(barCodes, false);
    }
}

// A missing sort (-1) becomes alphabetical before the clause is built.
void PrintNamesModel::SortComboChange()
{
    const QString sort = QStringLiteral("SortCombo");
    if (form_.itemIndex(sort) < 0)
        form_.setItemIndex(sort, 0);
    switch (form_.itemIndex(sort)) {
    case 0: {
        const int formality = form_.itemIndex(QStringLiteral("NameFormalityCombo"));
        // With no formality chosen, neither assignment runs and the old clause stays unless a
        // family form replaces it.
        if (formality == 0)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"First Name\"");
        else if (formality == 1)
            orderClause_ = QStringLiteral(" Order by Individuals.\"Last Name\", Individuals.\"Goes By\"");
        const int index = OutputForm();
        // Family-based forms, and full information printed by family, order by the first selected
        // column instead of by name.
        const bool byFamily = index == ofFamilyNameOnly || index == ofStatistics || index == ofRotaryCards
                              || index == ofChurchDirectory || index == ofFamilyVisitationCard
                              || index == ofEDirectoryExport
                              || (index == ofFullInformation && form_.checked(QStringLiteral("rbFamilyFIPrint")));
        if (byFamily)
            orderClause_ = QStringLiteral(" Order by 1");
        break;
    }
    case 1:
        // With "Birth" this gives " Order by Individuals."Birth", Individuals."Last Name",
        // Individuals."Goes By"".
        dateColumnName_ = SelectedDateFieldName(OutputForm(), form_.itemIndex(QStringLiteral("DateToPrintCombo")),
                                                dateColumnName_);
        orderClause_ = QStringLiteral(" Order by Individuals.\"%1\", Individuals.\"Last Name\", Individuals.\"Goes By\"")
                           .arg(dateColumnName_);
        break;
    default:
        // Any index other than 0 or 1 sorts by residence zip.
        orderClause_ = QStringLiteral(" Order by FamilyRecords.resZip");
        break;
    }
}

// Returns false when the sort does not suit the form. A date sort is reported and left as it is; a
// zip sort on family name-only lists is reported and reset to alphabetical.
bool PrintNamesModel::SortAndOutputFormCheck()
{
    const int sort = form_.itemIndex(QStringLiteral("SortCombo"));
    const int index = OutputForm();
    if (sort == 1 && index != ofVisitationReports && index != ofDates) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("Date sort order can only be selected with\rVisitation Reports or Dates output forms."));
        return false;
    }
    if (sort == 2 && index == ofFamilyNameOnly) {
        qel::ui::prompts().information(
            PrintNamesCaption, QStringLiteral("You cannot select Zip sort order with\rthe Output Form that you have selected."));
        form_.setItemIndex(QStringLiteral("SortCombo"), 0);
        SortComboChange();
        return false;
    }
    return true;
}

// Only indexes 0–2 are addresses; anything else leaves ReturnAddressLines as it was. Four lines
// are copied from the chosen address.
void PrintNamesModel::RetAddComboChange()
{
    const int address = form_.itemIndex(QStringLiteral("RetAddCombo"));
    if (address < 0 || address > 2)
        return;
    for (int line = 0; line < 4; ++line)
        ReturnAddressLines[line] = GlobalPreferences.ReturnAddresses(address, line);
}

void PrintNamesModel::DateToPrintComboChange()
{
    // Column names in the same order as DateListItems; SortComboChange quotes the chosen one as an
    // Individuals column.
    static const char* const columns[] = {"Birth",       "Anniversary", "Baptism",     "Joining",     "Last Visit",
                                          "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    const int item = form_.itemIndex(QStringLiteral("DateToPrintCombo"));
    // An index outside 0–9 keeps the previous column.
    if (item >= 0 && item < 10)
        dateColumnName_ = S(columns[item]);
}

// All report destinations are enabled first; the format's case below narrows them again.
void PrintNamesModel::DirectoryFormatComboChange()
{
    const QString screen = QStringLiteral("rbScreen"), disk = QStringLiteral("rbDisk"),
                  phones = QStringLiteral("PhoneSetupButton");
    enableReportDestinations(true);
    const int format = form_.itemIndex(QStringLiteral("DirectoryFormatCombo"));
    // The tab space typed for the format being left stays with that format.
    const std::optional<double> space = qel::ui::ParseInches(form_.editText(QStringLiteral("TabSpaceEdit")));
    // Stored only when the text parses and the box is known to belong to a format. If the new
    // format keeps no tab space, tabSpaceFormat_ still names the old one, so later edits go to
    // that format.
    if (space && tabSpaceFormat_)
        PrintParms.setTabSpaceOfFormat(*tabSpaceFormat_, *space);
    // E.g. leaving format 0 with "1.0" typed stores 1.0 for format 0 and shows format 3's own
    // value.
    if (const std::optional<double> shown = PrintParms.TabSpaceOfFormat(format)) {
        form_.setText(QStringLiteral("TabSpaceEdit"), inchesText(*shown));
        tabSpaceFormat_ = format;
    }
    switch (format) {
    case 0:
    case 3:
        form_.setControlEnabled(phones, false);
        form_.setEnabled(disk, true);
        break;
    case 1:
        form_.setControlEnabled(phones, true);
        form_.setEnabled(disk, true);
        break;
    // ASCII Export: disk is the only destination and is chosen at once.
    case 6:
        form_.setControlEnabled(phones, false);
        enableReportDestinations(false);
        form_.setEnabled(disk, true);
        form_.setChecked(disk, true);
        break;
    default:
        // The formats that cannot be written to disk, the last two included: the disk choice of
        // an earlier format must not stay behind.
        form_.setControlEnabled(phones, format == 2);
        if (form_.checked(disk))
            form_.setChecked(screen, true);
        form_.setEnabled(disk, false);
        break;
    }
}

void PrintNamesModel::SetPage(PrintNamesPage page)
{
    // Leaving a page after a preset was applied drops the preset's selection choices.
    if (PresetApplied && page != page_)
        ClearSelectionChoices();
    page_ = page;
    if (page == PrintNamesPage::Selection) {
        // The chosen first step stays: only field-based selections use the criterion boxes.
        if (FirstStepMode() == FirstStep::FieldBased)
            EnableCriterionBoxes();
        form_.requestFocus(QStringLiteral("rbMultiField"));
    }
}

// ---- record -------------------------------------------------------------------------------------

bool PrintNamesModel::FormToPrintParms(tPrintParms& p, QString* error)
{
    // Combo indexes are stored as they are, so a combo with no selection stores -1.
    p.setOutputForm(qint16(form_.itemIndex(QStringLiteral("OutputFormCombo"))));
    p.setSortOrder(qint16(form_.itemIndex(QStringLiteral("SortCombo"))));
    p.setCaseMode(qint16(form_.itemIndex(QStringLiteral("CaseCombo"))));
    p.setAddressPriority(qint16(form_.itemIndex(QStringLiteral("AddressCombo"))));
    p.setAreaCodeMode(qint16(form_.itemIndex(QStringLiteral("ACCombo"))));
    // Every check box in the table writes its flag byte.
    for (const RecordCheck& check : RecordChecks)
        p.record().setFlag(check.offset, form_.checked(S(check.name)));
    p.setPostcardSize(qint16(form_.itemIndex(QStringLiteral("PCSizeCombo"))));
    p.setPostcardFeed(qint16(form_.itemIndex(QStringLiteral("PCFeedCombo"))));
    // A group with no checked button leaves its byte as it was in p.
    for (const RecordRadio& radio : RecordRadios)
        if (const std::optional<int> value = form_.groupValue(S(radio.group)))
            p.record().setByte(radio.offset, quint8(*value));
    // The record knows the printer, the screen and the disk: a PDF file is kept as the screen,
    // whose preview also saves one.
    if (PdfChosen())
        p.setDestination(1);
    // Indexes outside 0–9 keep the record's previous date field.
    const int dateField = form_.itemIndex(QStringLiteral("DateToPrintCombo"));
    if (dateField >= 0 && dateField <= 9)
        p.setDateField(quint8(dateField));
    // Unparseable font text keeps the record's font name and size.
    if (const std::optional<FontEditText> font = ParseFontEditText(form_.editText(QStringLiteral("FontEdit")))) {
        p.setFontName(font->family);
        p.setFontSize(qint16(font->pointSize));
    }
    const int format = form_.itemIndex(QStringLiteral("DirectoryFormatCombo"));
    p.setDirectoryFormat(qint16(format));
    // Stored inverted: a ticked box is style 0.
    p.setDependantsStyle(form_.checked(QStringLiteral("cbDepStyle")) ? 0 : 1);
    // Only formats that keep a tab space check the box. A bad value returns false with the
    // message, and p already holds every field written above.
    if (p.TabSpaceOfFormat(format)) {
        const QString text = form_.editText(QStringLiteral("TabSpaceEdit"));
        const std::optional<double> space = qel::ui::ParseInches(text);
        if (!space) {
            if (error)
                *error = QStringLiteral("'%1' is not a valid floating point value").arg(text);
            return false;
        }
        p.setTabSpaceOfFormat(format, *space);
    }
    // An index with no separator code keeps the previous code.
    if (const auto code = separatorCode(CoupleSeparatorItems, form_.itemIndex(QStringLiteral("NameSepCombo"))))
        p.setCoupleSeparator(quint8(*code));
    if (const auto code = separatorCode(TitleSeparatorItems, form_.itemIndex(QStringLiteral("TitleSepCombo"))))
        p.setTitleSeparator(quint8(*code));
    // Non-numeric text is stored as 0; the value is not clamped.
    p.setLinesBetween(qint16(form_.editText(QStringLiteral("LinesBetweenEdit")).toInt()));
    return true;
}

void PrintNamesModel::PrintParmsToForm(const tPrintParms& p)
{
    // Output form first, so the setup page and the couple caption follow the loaded form.
    form_.setItemIndex(QStringLiteral("OutputFormCombo"), p.OutputForm());
    SetNotebookPageIndex();
    // The couple box speaks of the loaded form's items; its tick comes from the record below.
    showCoupleBox(OutputForm());
    form_.setItemIndex(QStringLiteral("SortCombo"), p.SortOrder());
    form_.setItemIndex(QStringLiteral("CaseCombo"), p.CaseMode());
    form_.setItemIndex(QStringLiteral("AddressCombo"), p.AddressPriority());
    form_.setItemIndex(QStringLiteral("ACCombo"), p.AreaCodeMode());
    // The general flags below byte 28.
    for (const RecordCheck& check : RecordChecks)
        if (check.offset < 28)
            form_.setChecked(S(check.name), p.record().flag(check.offset));
    form_.setItemIndex(QStringLiteral("PCSizeCombo"), p.PostcardSize());
    form_.setItemIndex(QStringLiteral("PCFeedCombo"), p.PostcardFeed());
    // An empty name keeps the box's text; otherwise it is shown as "Family, 12pt ".
    if (!p.FontName().isEmpty())
        form_.setText(QStringLiteral("FontEdit"), QStringLiteral("%1, %2pt ").arg(p.FontName()).arg(p.FontSize()));
    for (const RecordRadio& radio : RecordRadios) {
        const QString group = S(radio.group);
        if (group == QLatin1String("Destination") || group == QLatin1String("RotaryStock")
            || group == QLatin1String("EMailNames") || group == QLatin1String("PhoneSet"))
            continue;  // later in the order below
        // Bytes are set as stored; the skipped groups are set further down.
        form_.setGroupValue(group, p.record().byte(radio.offset));
    }
    // Full-information flags, including both print-by buttons.
    for (const RecordCheck& check : RecordChecks)
        if (check.offset >= 50 && check.offset <= 59)
            form_.setChecked(S(check.name), p.record().flag(check.offset));
    // Values above 9 leave the date choice as it was.
    if (p.DateField() <= 9)
        form_.setItemIndex(QStringLiteral("DateToPrintCombo"), p.DateField());
    form_.setChecked(QStringLiteral("cbMaskBlankDates"), p.MaskBlankDates());
    // A phone set other than 0 or 1 leaves both buttons unticked.
    form_.setChecked(QStringLiteral("rbHomeAndWork"), p.PhoneSet() == 0);
    form_.setChecked(QStringLiteral("rbAllPhones"), p.PhoneSet() == 1);
    form_.setChecked(QStringLiteral("cbEMailToo"), p.IncludeEMail());
    // Mail-merge and electronic directory flags.
    for (const RecordCheck& check : RecordChecks)
        if (check.offset >= 28 && check.offset <= 45)
            form_.setChecked(S(check.name), p.record().flag(check.offset));
    form_.setGroupValue(QStringLiteral("EMailNames"), p.EMailNames());
    form_.setGroupValue(QStringLiteral("RotaryStock"), p.RotaryStock());
    const int format = p.DirectoryFormat();
    form_.setItemIndex(QStringLiteral("DirectoryFormatCombo"), format);
    form_.setChecked(QStringLiteral("cbDepStyle"), p.DependantsStyle() == 0);
    form_.setChecked(QStringLiteral("cbIncludeEMail"), p.DirIncludeEMail());
    form_.setChecked(QStringLiteral("cbOverridePhones"), p.OverridePhoneConfidentiality());
    form_.setChecked(QStringLiteral("cbLastNameInBold"), p.LastNameBold());
    tabSpaceFormat_.reset();  // what the box shows now belongs to no format of the record
    if (const std::optional<double> space = p.TabSpaceOfFormat(format)) {
        form_.setText(QStringLiteral("TabSpaceEdit"), inchesText(*space));
        tabSpaceFormat_ = format;
    }
    // Formats 1 and 2 enable phone setup and 0 and 3 disable it; other formats leave the button as
    // it was.
    if (format == 1 || format == 2)
        form_.setControlEnabled(QStringLiteral("PhoneSetupButton"), true);
    else if (format == 0 || format == 3)
        form_.setControlEnabled(QStringLiteral("PhoneSetupButton"), false);
    // A code with no matching item leaves the combo as it was.
    if (const auto index = separatorIndex(CoupleSeparatorItems, p.CoupleSeparator()))
        form_.setItemIndex(QStringLiteral("NameSepCombo"), *index);
    if (const auto index = separatorIndex(TitleSeparatorItems, p.TitleSeparator()))
        form_.setItemIndex(QStringLiteral("TitleSepCombo"), *index);
    form_.setText(QStringLiteral("LinesBetweenEdit"), QString::number(p.LinesBetween()));
    // Destination comes last, so the output form's rule below can correct it.
    form_.setGroupValue(QStringLiteral("Destination"), p.Destination());
    // A loaded record never leaves a destination that its output form does not allow.
    const int index = OutputForm();
    if (index >= 0 && index < OutputFormCount)
        applyDestinationRule(OutputForms[index].destinations);
    // Runs after the destination rule has made its forced changes.
    KeepOutputFormEffects();
}

std::optional<QString> PrintNamesModel::SaveParameters()
{
    // Writes the form into PrintParms and saves it under the empty name that Open loads from.
    // Returns the error text, or nullopt on success.
    QString error;
    if (!FormToPrintParms(PrintParms, &error))
        return error;
    const tPrintParms::SaveResult saved = SavePrintParms(PrintParms, QString());
    if (!saved)
        return saved.message;
    return std::nullopt;
}

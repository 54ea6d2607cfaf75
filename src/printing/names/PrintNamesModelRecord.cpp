// The print-names window's choices to and from the print-parameter record, and "Save Parameters".
#include "printing/names/PrintNamesModel.h"

#include "platform/ui/InchEdit.h"
#include "printing/names/FontEditText.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/params/PrintSeparators.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include <span>

namespace qel::printing {

namespace {

using qel::text::FieldType;
// A short alias used to build the tables below.
constexpr const auto& Parms = PrintParmsLayout;

// Check boxes that the record keeps, with their field.
struct RecordCheck {
    // Refers to one of the control-name constants in pn, which must outlive these tables.
    const QString& name;
    qel::text::FieldOf<FieldType::Flag> field;
    // The index within a field that holds several flags; 0 for a field with one flag.
    int element = 0;
};
// The Print Control page's.
constexpr RecordCheck ControlChecks[] = {
    {pn::cbBulkMail, Parms[PrintParm::BulkMail]},
    {pn::cbUseOne, Parms[PrintParm::OneLabelPerCouple]},
    {pn::cbPCRetAdd, Parms[PrintParm::PostcardReturnAddress]},
    {pn::cbEnvRetAdd, Parms[PrintParm::EnvelopeReturnAddress]},
    {pn::cbUseTitles, Parms[PrintParm::UseTitles]},
    {pn::cbInvertName, Parms[PrintParm::InvertName]},
    {pn::cbIncludeSpouse, Parms[PrintParm::IncludeSpouse]},
    {pn::cbNoAddress, Parms[PrintParm::IncludeNoAddress]},
    {pn::cbUseLabelText, Parms[PrintParm::UseLabelText]},
    {pn::cbAddressEMail, Parms[PrintParm::AddressEMail]},
    {pn::cbPrintDate, Parms[PrintParm::PrintDate]},
    {pn::cbPrintTotals, Parms[PrintParm::PrintTotals]},
};
// The full-information page's, in the order of its field.
constexpr RecordCheck FullInfoChecks[] = {
    {pn::cbFIOffices, Parms[PrintParm::FullInfoOptions], 0},
    {pn::cbFITalents, Parms[PrintParm::FullInfoOptions], 1},
    {pn::cbFIActivities, Parms[PrintParm::FullInfoOptions], 2},
    {pn::cbFIUser1, Parms[PrintParm::FullInfoOptions], 3},
    {pn::cbFIUser2, Parms[PrintParm::FullInfoOptions], 4},
    {pn::cbFIIndComments, Parms[PrintParm::FullInfoOptions], 5},
    {pn::cbFIFamComments, Parms[PrintParm::FullInfoOptions], 6},
    {pn::rbIndividualFIPrint, Parms[PrintParm::FullInfoOptions], 7},
    {pn::rbFamilyFIPrint, Parms[PrintParm::FullInfoOptions], 8},
    {pn::cbOnePerPage, Parms[PrintParm::FullInfoOptions], 9},
};
// The mail-merge and electronic-directory pages', in the order of their fields.
constexpr RecordCheck MergeChecks[] = {
    {pn::cbMergeTitle, Parms[PrintParm::MergeFields], 0},
    {pn::cbMergeFirstName, Parms[PrintParm::MergeFields], 1},
    {pn::cbMergeGoesBy, Parms[PrintParm::MergeFields], 2},
    {pn::cbMergeMiddleName, Parms[PrintParm::MergeFields], 3},
    {pn::cbMergeLastName, Parms[PrintParm::MergeFields], 4},
    {pn::cbMergeSuffix, Parms[PrintParm::MergeFields], 5},
    {pn::cbMergeAddress, Parms[PrintParm::MergeFields], 6},
    {pn::cbMergeCity, Parms[PrintParm::MergeFields], 7},
    {pn::cbMergeState, Parms[PrintParm::MergeFields], 8},
    {pn::cbMergeZip, Parms[PrintParm::MergeFields], 9},
    {pn::cbMergeHomePhone, Parms[PrintParm::MergeFields], 10},
    {pn::cbMergeBirth, Parms[PrintParm::MergeFields], 11},
    {pn::cbMergeAnniv, Parms[PrintParm::MergeFields], 12},
    {pn::cbMergeIntlAddress, Parms[PrintParm::MergeLaterFields], 0},
    {pn::cbeDirOffices, Parms[PrintParm::EDirLists], 0},
    {pn::cbeDirTalents, Parms[PrintParm::EDirLists], 1},
    {pn::cbeDirActivities, Parms[PrintParm::EDirLists], 2},
    {pn::cbeDirUser1, Parms[PrintParm::EDirLists], 3},
    {pn::cbeDirUser2, Parms[PrintParm::EDirLists], 4},
};
// Those that the record shows one by one, among the other choices of their pages.
constexpr RecordCheck OtherChecks[] = {
    {pn::cbMaskBlankDates, Parms[PrintParm::MaskBlankDates]},
    {pn::cbEMailToo, Parms[PrintParm::IncludeEMail]},
    {pn::cbIncludeEMail, Parms[PrintParm::DirIncludeEMail]},
    {pn::cbOverridePhones, Parms[PrintParm::OverridePhoneConfidentiality]},
    {pn::cbLastNameInBold, Parms[PrintParm::LastNameBold]},
};
// FormToPrintParms writes all four groups. PrintParmsToForm shows them one group at a time, in its
// own order.
constexpr std::span<const RecordCheck> RecordChecks[] = {ControlChecks, MergeChecks, FullInfoChecks, OtherChecks};

// Radio groups that the record keeps as the value of the checked button.
struct RecordRadio {
    const QString& group;
    qel::text::FieldOf<FieldType::Byte> field;
};
// Each group's checked-button value is stored as one byte.
constexpr RecordRadio RecordRadios[] = {
    {pn::LabelType, Parms[PrintParm::LabelType]},
    {pn::PostcardStyle, Parms[PrintParm::PostcardStyle]},
    {pn::EnvelopeFeed, Parms[PrintParm::EnvelopeFeed]},
    {pn::VisitationReport, Parms[PrintParm::VisitationReport]},
    {pn::VisitationNames, Parms[PrintParm::VisitationNames]},
    {pn::DateFormat, Parms[PrintParm::DateFormat]},
    {pn::PhoneSet, Parms[PrintParm::PhoneSet]},
    {pn::EMailNames, Parms[PrintParm::EMailNames]},
    {pn::RotaryStock, Parms[PrintParm::RotaryStock]},
    {pn::Destination, Parms[PrintParm::Destination]},
};

void showChecks(FormState& form, const tPrintParms& p, std::span<const RecordCheck> checks)
{
    for (const RecordCheck& check : checks)
        form.setChecked(check.name, p.record().flag(check.field, check.element));
}

} // namespace

// Copies the form's choices into p. It returns false, and puts the message in error when that
// pointer is given, only when the tab space text cannot be parsed. Everything written before that
// point stays written in p.
bool PrintNamesModel::FormToPrintParms(tPrintParms& p, QString* error)
{
    p.setOutputForm(qint16(form_.itemIndex(pn::OutputFormCombo)));
    p.setSortOrder(qint16(form_.itemIndex(pn::SortCombo)));
    p.setCaseMode(qint16(form_.itemIndex(pn::CaseCombo)));
    p.setAddressPriority(qint16(form_.itemIndex(pn::AddressCombo)));
    p.setAreaCodeMode(qint16(form_.itemIndex(pn::ACCombo)));
    for (const std::span<const RecordCheck> checks : RecordChecks)
        for (const RecordCheck& check : checks)
            p.record().setFlag(check.field, form_.checked(check.name), check.element);
    p.setPostcardSize(qint16(form_.itemIndex(pn::PCSizeCombo)));
    p.setPostcardFeed(qint16(form_.itemIndex(pn::PCFeedCombo)));
    // A group with no checked button leaves its byte unchanged.
    for (const RecordRadio& radio : RecordRadios)
        if (const std::optional<int> value = form_.groupValue(radio.group))
            p.record().setByte(radio.field, quint8(*value));
    // The record knows the printer, the screen and the disk: a PDF file is kept as the screen,
    // whose preview also saves one.
    if (PdfChosen())
        p.setDestination(1);
    // A date index outside 0 to 9, including -1 for no selection, leaves the stored date field
    // unchanged.
    const int dateField = form_.itemIndex(pn::DateToPrintCombo);
    if (dateField >= 0 && dateField <= 9)
        p.setDateField(quint8(dateField));
    // Text that does not parse as a font leaves both the stored name and the stored size
    // unchanged.
    if (const std::optional<FontEditText> font = ParseFontEditText(form_.editText(pn::FontEdit))) {
        p.setFontName(font->family);
        p.setFontSize(qint16(font->pointSize));
    }
    const int format = form_.itemIndex(pn::DirectoryFormatCombo);
    p.setDirectoryFormat(qint16(format));
    // The stored value is the inverse of the box: checked gives 0.
    p.setDependantsStyle(form_.checked(pn::cbDepStyle) ? 0 : 1);
    // Only formats that have a tab space take the box's value. For example, format 0 with "0.85"
    // stores 0.85 for that format.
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
    // An index that maps to no separator code leaves the stored separator unchanged.
    if (const auto code = separatorCode(CoupleSeparatorItems, form_.itemIndex(pn::NameSepCombo)))
        p.setCoupleSeparator(quint8(*code));
    if (const auto code = separatorCode(TitleSeparatorItems, form_.itemIndex(pn::TitleSepCombo)))
        p.setTitleSeparator(quint8(*code));
    // toInt gives 0 for text that is not a number, so "abc" stores 0.
    p.setLinesBetween(qint16(form_.editText(pn::LinesBetweenEdit).toInt()));
    return true;
}

// Shows p in the form. The output form is set first, so the notebook page and the couple caption
// follow it. Destination is set last and then checked against the output form's destination rule.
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
    showChecks(form_, p, ControlChecks);
    form_.setItemIndex(pn::PCSizeCombo, p.PostcardSize());
    form_.setItemIndex(pn::PCFeedCombo, p.PostcardFeed());
    if (!p.FontName().isEmpty())
        form_.setText(pn::FontEdit, QStringLiteral("%1, %2pt ").arg(p.FontName()).arg(p.FontSize()));
    // The four skipped groups are set later. PhoneSet is shown through its two radio buttons.
    // EMailNames and RotaryStock follow the merge checks, and Destination comes last so the
    // destination rule is applied after it.
    for (const RecordRadio& radio : RecordRadios) {
        const QString& group = radio.group;
        if (group == pn::Destination || group == pn::RotaryStock
            || group == pn::EMailNames || group == pn::PhoneSet)
            continue;  // later in the order below
        form_.setGroupValue(group, p.record().byte(radio.field));
    }
    showChecks(form_, p, FullInfoChecks);
    // A stored date field above 9 leaves the combo's current item.
    if (p.DateField() <= 9)
        form_.setItemIndex(pn::DateToPrintCombo, p.DateField());
    form_.setChecked(pn::cbMaskBlankDates, p.MaskBlankDates());
    form_.setChecked(pn::rbHomeAndWork, p.PhoneSet() == 0);
    form_.setChecked(pn::rbAllPhones, p.PhoneSet() == 1);
    form_.setChecked(pn::cbEMailToo, p.IncludeEMail());
    showChecks(form_, p, MergeChecks);
    form_.setGroupValue(pn::EMailNames, p.EMailNames());
    form_.setGroupValue(pn::RotaryStock, p.RotaryStock());
    const int format = p.DirectoryFormat();
    form_.setItemIndex(pn::DirectoryFormatCombo, format);
    form_.setChecked(pn::cbDepStyle, p.DependantsStyle() == 0);
    form_.setChecked(pn::cbIncludeEMail, p.DirIncludeEMail());
    form_.setChecked(pn::cbOverridePhones, p.OverridePhoneConfidentiality());
    form_.setChecked(pn::cbLastNameInBold, p.LastNameBold());
    // If the new format has no tab space, DirectoryFormatComboChange will then write the box's
    // text into no format.
    tabSpaceFormat_.reset();  // what the box shows now belongs to no format of the record
    if (const std::optional<double> space = p.TabSpaceOfFormat(format)) {
        form_.setText(pn::TabSpaceEdit, inchesText(*space));
        tabSpaceFormat_ = format;
    }
    // Formats 1 and 2 enable the phone setup button and 0 and 3 disable it. Any other format
    // leaves the button as it was.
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

// Returns no value on success. Otherwise it returns the tab space parse message, with nothing
// saved, or the save's message.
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

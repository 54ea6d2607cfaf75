// The print-names window's choices to and from the print-parameter record, and "Save Parameters".
#include "printing/names/PrintNamesModel.h"

#include "platform/ui/InchEdit.h"
#include "printing/names/FontEditText.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/params/PrintSeparators.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

namespace qel::printing {

namespace {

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

} // namespace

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
        if ((check.offset >= 28 && check.offset <= 45) || check.offset == tPrintParms::MergeIntlAddressOffset)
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

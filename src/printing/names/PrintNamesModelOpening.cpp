// The print-names window's set-up when it is first shown: captions and lists from the preferences
// and pick lists, the label printer, and the defaults before the default parameter file.
#include "printing/names/PrintNamesModel.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "core/settings/tEnvDef.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"

#include <utility>

using namespace qel::core;

namespace qel::printing {

// Fills the window in a fixed order and returns every non-empty message gathered on the way,
// joined by "\r\r", or an empty string. The label printer is shown only after the label printer
// information is loaded. Defaults are set before the default parameter file is read, so any choice
// the file does not restore keeps its default. Formality and the output form's rules are applied
// last, over what was loaded.
QString PrintNamesModel::Open()
{
    const TPreferences& prefs = Program().GlobalPreferences;
    // The four user captions are taken as ufUser1 + 0 to ufUser1 + 3, so those four preference
    // slots must be consecutive.
    for (int i = 0; i < 4; ++i)
        form_.setButtonCaption(QStringLiteral("cbUser%1").arg(i + 1), prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
    form_.setButtonCaption(pn::cbeDirUser1, prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(pn::cbeDirUser2, prefs.UserFieldCaptions(TPreferences::ufUser2));
    form_.setButtonCaption(pn::cbFIUser1, prefs.UserFieldCaptions(TPreferences::ufUser1));
    form_.setButtonCaption(pn::cbFIUser2, prefs.UserFieldCaptions(TPreferences::ufUser2));
    // The field list names the user fields and dates by the captions this set gives them.
    for (int i = 0; i < 4; ++i) {
        // Field-list buttons 29 to 32 get the user field captions and 49 to 52 get the user date
        // captions, each with a leading space.
        form_.setButtonCaption(AsciiFieldButton(29 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUser1 + i));
        form_.setButtonCaption(AsciiFieldButton(49 + i), QLatin1Char(' ') + prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i));
    }

    form_.setChecked(pn::rbMultiField, true);
    rbMultiFieldClick();
    form_.setItems(pn::AffCombo, Program().AffiliationPickList);
    form_.setItems(pn::JoinMethodCombo, Program().JoiningPickList);
    form_.setItems(pn::MarStatCombo, Program().MarStatPickList);
    form_.setItems(pn::User4Combo, Program().User4PickList);

    // Items 5 to 8 of the date combo's existing list are replaced by the user date captions. The
    // list must already hold at least nine items.
    QStringList dates = form_.combo(pn::DateToPrintCombo).items;
    for (int i = 0; i < 4; ++i)
        dates[5 + i] = prefs.UserFieldCaptions(TPreferences::ufUserDate1 + i);
    form_.setItems(pn::DateToPrintCombo, dates);
    form_.setItemIndex(pn::DateToPrintCombo, 0);
    // "Birth" is the column of item 0, which was just selected. It matches the first entry of the
    // table that DateToPrintComboChange uses.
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
    // Each load's message, if any, is added to the text that Open returns.
    addMessage(Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir));
    showLabelPrinter(true, true);
    addMessage(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));

    SetUpPrintParms();
    // The empty name asks for the default parameter file. Its message is kept even when the load
    // succeeded, and the form is overwritten only when something was loaded.
    const tPrintParms::LoadResult loaded = LoadPrintParms(Printing().PrintParms, QString());
    if (loaded.loaded())
        PrintParmsToForm(Printing().PrintParms);
    if (!loaded.message.isEmpty())
        messages_ << loaded.message;
    // Formality comes from the preferences for the loaded output form, not from the record.
    SetFormality();
    // The output form's rules once more, keeping the couple and spouse choices just restored.
    const bool useOne = form_.checked(pn::cbUseOne);
    const bool spouse = form_.checked(pn::cbIncludeSpouse);
    OutputFormComboChange();
    form_.setChecked(pn::cbUseOne, useOne);
    form_.setChecked(pn::cbIncludeSpouse, spouse);
    // Exchanging the list empties messages_, so the next Open starts with no messages.
    return std::exchange(messages_, {}).join(QStringLiteral("\r\r"));
}

void PrintNamesModel::addMessage(const SettingsResult& result)
{
    if (!result.message.isEmpty())
        messages_ << result.message;
}

// Each flag refreshes one page's size, source and printer name from the loaded label printer
// information. Both pages show the same printer name.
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

// Resets both the form and the shared print-parameter record to their defaults. Open calls it
// before any parameter file is read.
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
    // Ties the 0.85 shown in the box to directory format 0, so DirectoryFormatComboChange writes a
    // later edit back to that format.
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
    // Only directory phone 0 starts on.
    for (int i = 0; i < tPrintParms::DirectoryPhoneCount; ++i)
        p.setDirectoryPhone(i, i == 0);
}

} // namespace qel::printing

/*
 * Gives every fixed component of the print-names window a single QString constant, grouped by page
 * and by set-up notebook page, along with the keys of the window's button-less radio groups and
 * the names of its menus and menu items. Code reaches a control by passing one of these to
 * FormState, as the presets do with setChecked, setItemIndex and setText, and as Request does with
 * checked, itemIndex, editText, comboText and groupValue. SetupPages lists the set-up pages by
 * position, so the integer setupPage in each output form's rule picks its page by index into that
 * array. The page numbers in the group comments have to stay in step with that array.
 */
#pragma once

#include <QString>

#include <array>

namespace qel::printing {

// The component names of the print-names window, one constant each, so that a misspelt name does
// not build. They are the widgets' object names and the keys of the window's FormState, by which
// the model, the presets, the wizard, the macros and the tests reach a control; a name is spelt
// as the constant is called. The check boxes of the export field list ("ASCIIField0" to
// "ASCIIField53", PrintNamesModel::AsciiFieldButton) and the month items of the presets menu are
// named at run time and have none; the parts of the shared print column (printer box,
// destination group, status row, Begin) carry the column's own names.
namespace pn {

// The window and its two pages.
inline const QString PageControl1 = QStringLiteral("PageControl1");
inline const QString TabSheet1 = QStringLiteral("TabSheet1");
inline const QString TabSheet2 = QStringLiteral("TabSheet2");

// Selection page: the first step.
inline const QString GroupBox1 = QStringLiteral("GroupBox1");
// Request takes the first step from the selection options and copies the iterative items only when
// that step is FirstStep::IterativeReport.
inline const QString rbMultiField = QStringLiteral("rbMultiField");
inline const QString rbQuickList = QStringLiteral("rbQuickList");
inline const QString rbAllNames = QStringLiteral("rbAllNames");
inline const QString rbIterativeReports = QStringLiteral("rbIterativeReports");
inline const QString rbIndividuals = QStringLiteral("rbIndividuals");
inline const QString rbSQL = QStringLiteral("rbSQL");
inline const QString VideoButton = QStringLiteral("VideoButton");

// Selection page: its buttons.
inline const QString GetMacroButton = QStringLiteral("GetMacroButton");
inline const QString ClearChoicesButton = QStringLiteral("ClearChoicesButton");
inline const QString WizardsButton = QStringLiteral("WizardsButton");
inline const QString PresetsButton = QStringLiteral("PresetsButton");
inline const QString HotListButton1 = QStringLiteral("HotListButton1");
inline const QString PrintControlButton = QStringLiteral("PrintControlButton");
inline const QString SelectionHelpButton = QStringLiteral("SelectionHelpButton");
inline const QString SelectionCloseButton = QStringLiteral("SelectionCloseButton");

// Selection page: the criterion boxes, each followed by its input.
inline const QString CriteriaBox = QStringLiteral("CriteriaBox");
// The newsletter preset ticks this box straight after ClearSelectionChoices and does not suppress
// criterion prompts while doing so.
inline const QString cbNews = QStringLiteral("cbNews");
inline const QString cbHouseholds = QStringLiteral("cbHouseholds");
inline const QString HouseholdsCombo = QStringLiteral("HouseholdsCombo");
inline const QString cbCity = QStringLiteral("cbCity");
inline const QString CityEdit = QStringLiteral("CityEdit");
inline const QString cbState = QStringLiteral("cbState");
inline const QString StateEdit = QStringLiteral("StateEdit");
inline const QString cbZip = QStringLiteral("cbZip");
inline const QString ZipEdit = QStringLiteral("ZipEdit");
inline const QString cbMap = QStringLiteral("cbMap");
inline const QString MapEdit = QStringLiteral("MapEdit");
inline const QString cbBlankAddress = QStringLiteral("cbBlankAddress");
inline const QString cbEMailOK = QStringLiteral("cbEMailOK");
inline const QString EMailOKCombo = QStringLiteral("EMailOKCombo");
// Request reads these edits only while their boxes are ticked, and trims the text. For example, a
// ticked area-code box over " 555 " gives "555", while an unticked box gives no value at all. The
// exchange box and edit work the same way.
inline const QString cbAreaCode = QStringLiteral("cbAreaCode");
inline const QString AreaCodeEdit = QStringLiteral("AreaCodeEdit");
inline const QString cbExchange = QStringLiteral("cbExchange");
inline const QString ExchangeEdit = QStringLiteral("ExchangeEdit");
// This is only a name. The PhoneBoxes() that Request calls without qualification is a separate
// function that returns a list of box names, which Request reads by position.
inline const QString PhoneBoxes = QStringLiteral("PhoneBoxes");
// Each of these phone boxes sets one entry of the phone criterion's kinds in Request. It does so
// through its position in the list PhoneBoxes() returns, not through its name.
inline const QString cbHomePh = QStringLiteral("cbHomePh");
inline const QString cbWorkPh = QStringLiteral("cbWorkPh");
inline const QString cbFaxPh = QStringLiteral("cbFaxPh");
inline const QString cbCellPh = QStringLiteral("cbCellPh");
inline const QString cbPagerPh = QStringLiteral("cbPagerPh");
inline const QString cbOtherPh = QStringLiteral("cbOtherPh");
inline const QString cbMemStat = QStringLiteral("cbMemStat");
inline const QString MemStatCombo = QStringLiteral("MemStatCombo");
// Request copies the offices, talents, activities, user1 and user2 items, together with the date
// criterion, from the selection criteria into the run's secondary criteria, whatever boxes are
// ticked.
inline const QString cbOffices = QStringLiteral("cbOffices");
inline const QString OfficesCombo = QStringLiteral("OfficesCombo");
inline const QString cbSS = QStringLiteral("cbSS");
inline const QString SSCombo = QStringLiteral("SSCombo");
inline const QString cbTalents = QStringLiteral("cbTalents");
inline const QString TalentsCombo = QStringLiteral("TalentsCombo");
inline const QString cbActivities = QStringLiteral("cbActivities");
inline const QString ActivitiesCombo = QStringLiteral("ActivitiesCombo");
inline const QString cbUser1 = QStringLiteral("cbUser1");
inline const QString User1Combo = QStringLiteral("User1Combo");
inline const QString cbUser2 = QStringLiteral("cbUser2");
inline const QString User2Combo = QStringLiteral("User2Combo");
inline const QString cbAffiliation = QStringLiteral("cbAffiliation");
inline const QString AffCombo = QStringLiteral("AffCombo");
// The directory preset ticks this box with prompts suppressed, then sets the combo beside it to
// index 2.
inline const QString cbDirectory = QStringLiteral("cbDirectory");
inline const QString DirectoryCombo = QStringLiteral("DirectoryCombo");
inline const QString cbRegAtt = QStringLiteral("cbRegAtt");
inline const QString RegAttCombo = QStringLiteral("RegAttCombo");
// The attendance criterion from the dialog reaches the run only while this box is ticked. If it is
// an absence count, the grid dates are replaced by the program's list.
inline const QString cbAttendance = QStringLiteral("cbAttendance");
inline const QString SelectAttendanceButton = QStringLiteral("SelectAttendanceButton");
inline const QString cbJoinMethod = QStringLiteral("cbJoinMethod");
inline const QString JoinMethodCombo = QStringLiteral("JoinMethodCombo");
inline const QString cbJoinSpecifics = QStringLiteral("cbJoinSpecifics");
inline const QString JoinSpecificsEdit = QStringLiteral("JoinSpecificsEdit");
inline const QString cbUser3 = QStringLiteral("cbUser3");
inline const QString User3Edit = QStringLiteral("User3Edit");
inline const QString cbOccupation = QStringLiteral("cbOccupation");
inline const QString OccEdit = QStringLiteral("OccEdit");
// The visits criterion from the dialog reaches the run only while this box is ticked.
inline const QString cbVisitation = QStringLiteral("cbVisitation");
inline const QString SelectVisitationButton = QStringLiteral("SelectVisitationButton");
inline const QString cbMarStat = QStringLiteral("cbMarStat");
inline const QString MarStatCombo = QStringLiteral("MarStatCombo");
inline const QString cbFamStat = QStringLiteral("cbFamStat");
inline const QString FamStatCombo = QStringLiteral("FamStatCombo");
inline const QString cbGender = QStringLiteral("cbGender");
inline const QString GenderCombo = QStringLiteral("GenderCombo");
inline const QString cbUser4 = QStringLiteral("cbUser4");
inline const QString User4Combo = QStringLiteral("User4Combo");
inline const QString cbRetired = QStringLiteral("cbRetired");
inline const QString RetiredCombo = QStringLiteral("RetiredCombo");
inline const QString cbAgeGroup = QStringLiteral("cbAgeGroup");
inline const QString AgeFromEdit = QStringLiteral("AgeFromEdit");
inline const QString AgeToEdit = QStringLiteral("AgeToEdit");
// The birthday and anniversary presets tick this box with prompts suppressed and fill
// DatesCriterion directly, so the date dialog is not opened.
inline const QString cbDates1 = QStringLiteral("cbDates1");
inline const QString GetDate1Button = QStringLiteral("GetDate1Button");

// Print Control page.
inline const QString NameFormalityCombo = QStringLiteral("NameFormalityCombo");
// Date lists sort by index 1, and the directory and newsletter presets sort by index 0. Each
// preset then calls SortComboChange.
inline const QString SortCombo = QStringLiteral("SortCombo");
inline const QString CaseCombo = QStringLiteral("CaseCombo");
inline const QString AddressCombo = QStringLiteral("AddressCombo");
inline const QString ACCombo = QStringLiteral("ACCombo");
inline const QString RetAddCombo = QStringLiteral("RetAddCombo");
// Request keeps the first 50 characters of this edit as the headline. The date presets write
// "<month> Birthday List" or "<month> Anniversary List" into it, and the other presets clear it.
inline const QString HeaderEdit = QStringLiteral("HeaderEdit");
inline const QString PrinterEdit = QStringLiteral("PrinterEdit");
inline const QString FontEdit = QStringLiteral("FontEdit");
// Every preset ends by checking rbScreen. Request sends the run to PDF when PdfChosen() is true;
// otherwise it uses the saved destination capped at 2.
inline const QString rbPrinter = QStringLiteral("rbPrinter");
inline const QString rbScreen = QStringLiteral("rbScreen");
inline const QString rbPdf = QStringLiteral("rbPdf");
inline const QString rbDisk = QStringLiteral("rbDisk");
inline const QString cbPrintTotals = QStringLiteral("cbPrintTotals");
inline const QString cbPrintDate = QStringLiteral("cbPrintDate");
// The presets set these boxes in blocks. Date lists clear titles, spouse, label text and address
// e-mail, and tick invert name and no address. Newsletter labels tick titles, spouse and label
// text, and clear invert name, no address and address e-mail.
inline const QString cbUseLabelText = QStringLiteral("cbUseLabelText");
inline const QString cbNoAddress = QStringLiteral("cbNoAddress");
inline const QString cbIncludeSpouse = QStringLiteral("cbIncludeSpouse");
inline const QString cbInvertName = QStringLiteral("cbInvertName");
inline const QString cbUseTitles = QStringLiteral("cbUseTitles");
inline const QString cbAddressEMail = QStringLiteral("cbAddressEMail");
// In the newsletter preset this box always takes the opposite value of cbBulkMail.
inline const QString cbUseOne = QStringLiteral("cbUseOne");
inline const QString SaveParmsButton = QStringLiteral("SaveParmsButton");
inline const QString SaveMacroButton = QStringLiteral("SaveMacroButton");
inline const QString PrintControlCloseButton = QStringLiteral("PrintControlCloseButton");
inline const QString PrintControlHelpButton = QStringLiteral("PrintControlHelpButton");
inline const QString OutputFormsBox = QStringLiteral("OutputFormsBox");
// The item index is OutputFormNumber of the form, the same number RuleOf uses to index
// OutputForms, so the item order has to follow the output-form list. The directory and newsletter
// presets call OutputFormComboChange after setting it.
inline const QString OutputFormCombo = QStringLiteral("OutputFormCombo");
inline const QString ofHelpButton = QStringLiteral("ofHelpButton");
inline const QString SetupNotebook = QStringLiteral("SetupNotebook");
inline const QString QLCaption = QStringLiteral("QLCaption");
inline const QString QuickListCombo = QStringLiteral("QuickListCombo");
inline const QString PreferencesButton = QStringLiteral("PreferencesButton");
inline const QString HotListButton2 = QStringLiteral("HotListButton2");
inline const QString pcVideoButton = QStringLiteral("pcVideoButton");

// Set-up page 0: Comments Only, Zip Code Breakdown, Name Count Only, Child Registry Page, Phone Tree.
inline const QString Page1 = QStringLiteral("Page1");

// Set-up page 1: Mailing Labels.
inline const QString LabelPage = QStringLiteral("LabelPage");
inline const QString rbLaser2Up = QStringLiteral("rbLaser2Up");
// The newsletter preset checks this button and then calls labelStockChosen(30).
inline const QString rbLaser3Up = QStringLiteral("rbLaser3Up");
inline const QString rbDymo = QStringLiteral("rbDymo");
inline const QString StartingLabelEdit = QStringLiteral("StartingLabelEdit");
// This is ticked by the bulk newsletter preset and cleared by the alphabetical one.
inline const QString cbBulkMail = QStringLiteral("cbBulkMail");
inline const QString FromTopEdit = QStringLiteral("FromTopEdit");
inline const QString FromLeftEdit = QStringLiteral("FromLeftEdit");
inline const QString SaveOffsetsButton = QStringLiteral("SaveOffsetsButton");
inline const QString DymoSetupPanel = QStringLiteral("DymoSetupPanel");
// Every output form except bar codes for attendance reads its label size here. Index 0, or no item
// chosen, gives three-quarter by two, and any other index gives one-eighth by three-half.
inline const QString alLabelSizeCombo = QStringLiteral("alLabelSizeCombo");
// The index, with no item read as 0, is cast straight to LabelSource, so the item order has to
// follow that enum. The bar-code form reads LabelSourceCombo instead.
inline const QString alLabelSourceCombo = QStringLiteral("alLabelSourceCombo");
inline const QString alDymoPrinterNameLabel = QStringLiteral("alDymoPrinterNameLabel");
inline const QString DymoPrinterSetupButton = QStringLiteral("DymoPrinterSetupButton");
inline const QString DymoPrinterSaveButton = QStringLiteral("DymoPrinterSaveButton");

// Set-up page 2: Postcards.
inline const QString PostcardPage = QStringLiteral("PostcardPage");
inline const QString PCSizeCombo = QStringLiteral("PCSizeCombo");
inline const QString PCFeedCombo = QStringLiteral("PCFeedCombo");
inline const QString rbNormal = QStringLiteral("rbNormal");
inline const QString rbInverted = QStringLiteral("rbInverted");
inline const QString cbPCRetAdd = QStringLiteral("cbPCRetAdd");

// Set-up page 3: Envelopes.
inline const QString EnvPage = QStringLiteral("EnvPage");
inline const QString cbEnvRetAdd = QStringLiteral("cbEnvRetAdd");
inline const QString rbSingle = QStringLiteral("rbSingle");
inline const QString rbContinuous = QStringLiteral("rbContinuous");
inline const QString EnvDefButton = QStringLiteral("EnvDefButton");

// Set-up page 4: Full Information.
inline const QString Page2 = QStringLiteral("Page2");
inline const QString cbFIOffices = QStringLiteral("cbFIOffices");
inline const QString cbFITalents = QStringLiteral("cbFITalents");
inline const QString cbFIActivities = QStringLiteral("cbFIActivities");
inline const QString cbFIUser1 = QStringLiteral("cbFIUser1");
inline const QString cbFIUser2 = QStringLiteral("cbFIUser2");
inline const QString cbFIIndComments = QStringLiteral("cbFIIndComments");
inline const QString cbFIFamComments = QStringLiteral("cbFIFamComments");
inline const QString rbIndividualFIPrint = QStringLiteral("rbIndividualFIPrint");
inline const QString rbFamilyFIPrint = QStringLiteral("rbFamilyFIPrint");
inline const QString cbOnePerPage = QStringLiteral("cbOnePerPage");

// Set-up page 5: Name, Address, & Phone, Name & Phone.
inline const QString Page3 = QStringLiteral("Page3");
inline const QString rbHomeAndWork = QStringLiteral("rbHomeAndWork");
inline const QString rbAllPhones = QStringLiteral("rbAllPhones");
inline const QString cbEMailToo = QStringLiteral("cbEMailToo");

// Set-up page 6: Offices Reports.
inline const QString Page10 = QStringLiteral("Page10");
// The page holding these two buttons, Page10, is at index 6 of SetupPages, and Page4 is at index
// 7. The digit in a PageN name is not its set-up page number.
inline const QString rbOfficesNamePhone = QStringLiteral("rbOfficesNamePhone");
inline const QString rbOfficesRapSheet = QStringLiteral("rbOfficesRapSheet");

// Set-up page 7: Visitation Reports.
inline const QString Page4 = QStringLiteral("Page4");
inline const QString rbVisCards = QStringLiteral("rbVisCards");
inline const QString rbVisRoster = QStringLiteral("rbVisRoster");
inline const QString rbVisLog = QStringLiteral("rbVisLog");
inline const QString rbVisHistory = QStringLiteral("rbVisHistory");
inline const QString rbVisAllNames = QStringLiteral("rbVisAllNames");
inline const QString rbNamesInVisFile = QStringLiteral("rbNamesInVisFile");
inline const QString rbNamesNotInVisFile = QStringLiteral("rbNamesNotInVisFile");

// Set-up page 8: Dates.
inline const QString Page5 = QStringLiteral("Page5");
// The date presets set this index to the integer value of the DateField they test, so the item
// order has to follow DateField.
inline const QString DateToPrintCombo = QStringLiteral("DateToPrintCombo");
// The date presets check this button and tick cbMaskBlankDates alongside it.
inline const QString rbDayOnly = QStringLiteral("rbDayOnly");
inline const QString rbMonthAndDay = QStringLiteral("rbMonthAndDay");
inline const QString rbDayAndMonth = QStringLiteral("rbDayAndMonth");
inline const QString rbFullDate = QStringLiteral("rbFullDate");
inline const QString cbMaskBlankDates = QStringLiteral("cbMaskBlankDates");

// Set-up page 9: Mail-merge.
inline const QString Page6 = QStringLiteral("Page6");
inline const QString cbMergeTitle = QStringLiteral("cbMergeTitle");
inline const QString cbMergeFirstName = QStringLiteral("cbMergeFirstName");
inline const QString cbMergeGoesBy = QStringLiteral("cbMergeGoesBy");
inline const QString cbMergeMiddleName = QStringLiteral("cbMergeMiddleName");
inline const QString cbMergeLastName = QStringLiteral("cbMergeLastName");
inline const QString cbMergeSuffix = QStringLiteral("cbMergeSuffix");
inline const QString cbMergeAddress = QStringLiteral("cbMergeAddress");
inline const QString cbMergeCity = QStringLiteral("cbMergeCity");
inline const QString cbMergeState = QStringLiteral("cbMergeState");
inline const QString cbMergeZip = QStringLiteral("cbMergeZip");
inline const QString cbMergeHomePhone = QStringLiteral("cbMergeHomePhone");
inline const QString cbMergeBirth = QStringLiteral("cbMergeBirth");
inline const QString cbMergeAnniv = QStringLiteral("cbMergeAnniv");
inline const QString cbMergeIntlAddress = QStringLiteral("cbMergeIntlAddress");

// Set-up page 10: Attendance Grid.
inline const QString Page7 = QStringLiteral("Page7");
inline const QString GridIntervalCombo = QStringLiteral("GridIntervalCombo");
// Request passes the combo's shown text, not its index, as the attendance event.
inline const QString EventCombo = QStringLiteral("EventCombo");
inline const QString rbAttFileNames = QStringLiteral("rbAttFileNames");
// The checked state of this button becomes attendanceAllNames in the run.
inline const QString rbAttAllNames = QStringLiteral("rbAttAllNames");
inline const QString GridDateFromEdit = QStringLiteral("GridDateFromEdit");
inline const QString GridDateToEdit = QStringLiteral("GridDateToEdit");
inline const QString GridListBox = QStringLiteral("GridListBox");
inline const QString GridFillButton = QStringLiteral("GridFillButton");
inline const QString DateAddButton = QStringLiteral("DateAddButton");
inline const QString DateRemoveButton = QStringLiteral("DateRemoveButton");
inline const QString GridClearButton = QStringLiteral("GridClearButton");
inline const QString GridSaveButton = QStringLiteral("GridSaveButton");

// Set-up page 11: Name & E-mail.
inline const QString Page8 = QStringLiteral("Page8");
inline const QString rbeAllNames = QStringLiteral("rbeAllNames");
inline const QString rbNamesWithEMail = QStringLiteral("rbNamesWithEMail");
inline const QString rbNamesWithoutEmail = QStringLiteral("rbNamesWithoutEmail");

// Set-up page 12: ASCII Export.
inline const QString Page9 = QStringLiteral("Page9");
// Index 1 turns on one line per value. Index 0, no item, or any other index leaves it off.
inline const QString DelimiterCombo = QStringLiteral("DelimiterCombo");
// Whether this box is ticked becomes asciiHeader in the run.
inline const QString cbFieldsHeader = QStringLiteral("cbFieldsHeader");
inline const QString ASCIIListBox = QStringLiteral("ASCIIListBox");
inline const QString ASCIISetAllButton = QStringLiteral("ASCIISetAllButton");
inline const QString ASCIIClearAllButton = QStringLiteral("ASCIIClearAllButton");

// Set-up page 13: Rotary Cards.
inline const QString RolodexDefinition = QStringLiteral("RolodexDefinition");
inline const QString rbRolAvery = QStringLiteral("rbRolAvery");
inline const QString rbRolRolodex = QStringLiteral("rbRolRolodex");
inline const QString rbRolDotSmall = QStringLiteral("rbRolDotSmall");
inline const QString rbRolDotLarge = QStringLiteral("rbRolDotLarge");
inline const QString TrackBar = QStringLiteral("TrackBar");
inline const QString NumRolLabel = QStringLiteral("NumRolLabel");

// Set-up page 14: Church Directory.
inline const QString ChurchDirectoryDefinition = QStringLiteral("ChurchDirectoryDefinition");
// The directory preset sets this index to the integer value of the chosen DirectoryPreset and then
// calls DirectoryFormatComboChange, so the item order has to follow that enum.
inline const QString DirectoryFormatCombo = QStringLiteral("DirectoryFormatCombo");
// The directory preset ticks dependants style, include e-mail and last name in bold, clears
// override phones, and sets the separator combos to index 0.
inline const QString cbDepStyle = QStringLiteral("cbDepStyle");
inline const QString cbIncludeEMail = QStringLiteral("cbIncludeEMail");
inline const QString cbOverridePhones = QStringLiteral("cbOverridePhones");
inline const QString cbLastNameInBold = QStringLiteral("cbLastNameInBold");
inline const QString TabSpaceEdit = QStringLiteral("TabSpaceEdit");
inline const QString NameSepCombo = QStringLiteral("NameSepCombo");
inline const QString TitleSepCombo = QStringLiteral("TitleSepCombo");
// This is a text edit, so the directory preset writes the string "1" into it rather than a number.
inline const QString LinesBetweenEdit = QStringLiteral("LinesBetweenEdit");
inline const QString PhoneSetupButton = QStringLiteral("PhoneSetupButton");
inline const QString PageSetupButton = QStringLiteral("PageSetupButton");
inline const QString StatMarkersButton = QStringLiteral("StatMarkersButton");

// Set-up page 15: Statistics.
inline const QString StatisticsDefinition = QStringLiteral("StatisticsDefinition");
inline const QString rbFamilyData = QStringLiteral("rbFamilyData");
inline const QString rbIndividualsData = QStringLiteral("rbIndividualsData");

// Set-up page 16: eDirectory Export.
inline const QString eDirDefinition = QStringLiteral("eDirDefinition");
inline const QString cbeDirOffices = QStringLiteral("cbeDirOffices");
inline const QString cbeDirTalents = QStringLiteral("cbeDirTalents");
inline const QString cbeDirActivities = QStringLiteral("cbeDirActivities");
inline const QString cbeDirUser1 = QStringLiteral("cbeDirUser1");
inline const QString cbeDirUser2 = QStringLiteral("cbeDirUser2");
// Whether this box is ticked becomes eDir.markNonMembers in the run.
inline const QString cbMarkNonmembers = QStringLiteral("cbMarkNonmembers");

// Set-up page 17: Bar Codes for Attendance.
inline const QString AttendanceBarCodeDefinition = QStringLiteral("AttendanceBarCodeDefinition");
// Only the bar-codes-for-attendance form reads this combo and LabelSourceCombo. The index rule is
// the same as for the address-label combos.
inline const QString LabelSizeCombo = QStringLiteral("LabelSizeCombo");
inline const QString LabelSourceCombo = QStringLiteral("LabelSourceCombo");
inline const QString DymoPrinterNameLabel = QStringLiteral("DymoPrinterNameLabel");
inline const QString rbBarCodeToBusCard = QStringLiteral("rbBarCodeToBusCard");
// The checked state of this button becomes barCodeOnLabels. rbDymoReturnLabel becomes
// barCodeLabelPrinter, and cbPrintRetAddWithCard becomes barCodeChurchAddress.
inline const QString rbBarCodeToLabel = QStringLiteral("rbBarCodeToLabel");
inline const QString rbDymoReturnLabel = QStringLiteral("rbDymoReturnLabel");
inline const QString cbPrintRetAddWithCard = QStringLiteral("cbPrintRetAddWithCard");
inline const QString DymoBCPrinterSetupButton = QStringLiteral("DymoBCPrinterSetupButton");
inline const QString DymoBCSaveButton = QStringLiteral("DymoBCSaveButton");

// Set-up page 18: Family Visitation Card.
inline const QString VisitationCardDefinition = QStringLiteral("VisitationCardDefinition");
// Index 1 gives index-card stock. Index 0, no item, or any other index gives two-up.
inline const QString VisCardCombo = QStringLiteral("VisCardCombo");
// The index, with no item read as 0, is cast straight to CardFeed, so the item order has to follow
// that enum.
inline const QString VisCardFeedCombo = QStringLiteral("VisCardFeedCombo");

// Set-up page 19: Individual Name Only, Family Name Only.
inline const QString IndivAndFamNameDefinition = QStringLiteral("IndivAndFamNameDefinition");
inline const QString rbNameListColumns = QStringLiteral("rbNameListColumns");
inline const QString ListColumnsEdit = QStringLiteral("ListColumnsEdit");
inline const QString rbNameFileLabels = QStringLiteral("rbNameFileLabels");
inline const QString rbNameMailLabels = QStringLiteral("rbNameMailLabels");
inline const QString rbNameSignInSheet = QStringLiteral("rbNameSignInSheet");
// Whether this box is ticked becomes printBarCodes in the run.
inline const QString cbSignInPrintBarCodes = QStringLiteral("cbSignInPrintBarCodes");

// The set-up notebook's pages, by the page number the output forms' rules give them.
inline const std::array SetupPages{Page1, LabelPage, PostcardPage, EnvPage, Page2, Page3, Page10, Page4, Page5, Page6,
                                   Page7, Page8, Page9, RolodexDefinition, ChurchDirectoryDefinition,
                                   StatisticsDefinition, eDirDefinition, AttendanceBarCodeDefinition,
                                   VisitationCardDefinition, IndivAndFamNameDefinition};

// The radio groups of the model, which have no widget of their own; a group's value is the
// position of its checked button. In the order of the pages.
inline const QString FirstStep = QStringLiteral("FirstStep");
inline const QString Destination = QStringLiteral("Destination");
inline const QString LabelType = QStringLiteral("LabelType");
inline const QString PostcardStyle = QStringLiteral("PostcardStyle");
inline const QString EnvelopeFeed = QStringLiteral("EnvelopeFeed");
inline const QString FullInfoPrint = QStringLiteral("FullInfoPrint");
inline const QString PhoneSet = QStringLiteral("PhoneSet");
// Request treats a value of 1 as the rap sheet. Any other value, and the 0 used when no button is
// checked, means the other report.
inline const QString OfficesReport = QStringLiteral("OfficesReport");
inline const QString VisitationReport = QStringLiteral("VisitationReport");
inline const QString VisitationNames = QStringLiteral("VisitationNames");
inline const QString DateFormat = QStringLiteral("DateFormat");
inline const QString AttendanceNames = QStringLiteral("AttendanceNames");
inline const QString EMailNames = QStringLiteral("EMailNames");
inline const QString RotaryStock = QStringLiteral("RotaryStock");
inline const QString StatisticsData = QStringLiteral("StatisticsData");
inline const QString BarCodeStock = QStringLiteral("BarCodeStock");
// Request casts this group's value to the NameOnlyLayout enum and uses 0 when no button is
// checked.
inline const QString NameOnlyLayout = QStringLiteral("NameOnlyLayout");

// The menus and their items.
inline const QString vPopup = QStringLiteral("vPopup");
inline const QString pnWizardsPopUp = QStringLiteral("pnWizardsPopUp");
inline const QString pnPresetsPopUp = QStringLiteral("pnPresetsPopUp");
inline const QString PreferencesMenu = QStringLiteral("PreferencesMenu");
inline const QString pcVideoPopup = QStringLiteral("pcVideoPopup");
inline const QString vPrintNames = QStringLiteral("vPrintNames");
inline const QString vUsingSelectionPage = QStringLiteral("vUsingSelectionPage");
inline const QString vNewsList = QStringLiteral("vNewsList");
inline const QString vChurchBoard = QStringLiteral("vChurchBoard");
inline const QString vChurchDir = QStringLiteral("vChurchDir");
inline const QString vBirthdayList = QStringLiteral("vBirthdayList");
inline const QString vShutIns = QStringLiteral("vShutIns");
inline const QString vAttendance = QStringLiteral("vAttendance");
inline const QString vDates = QStringLiteral("vDates");
inline const QString vMailMerge = QStringLiteral("vMailMerge");
inline const QString vUsingEMail = QStringLiteral("vUsingEMail");
inline const QString vIterativeLists = QStringLiteral("vIterativeLists");
inline const QString vPresets = QStringLiteral("vPresets");
inline const QString vWizards = QStringLiteral("vWizards");
inline const QString vMacros = QStringLiteral("vMacros");
inline const QString wNewsletterLabels = QStringLiteral("wNewsletterLabels");
inline const QString cdPhoneLeft = QStringLiteral("cdPhoneLeft");
inline const QString cdPhoneCenter = QStringLiteral("cdPhoneCenter");
inline const QString cdPhoneCenterWithPics = QStringLiteral("cdPhoneCenterWithPics");
inline const QString cdPhoneRight = QStringLiteral("cdPhoneRight");
inline const QString cdPictorialDirectory = QStringLiteral("cdPictorialDirectory");
inline const QString cdPictorialWithPhone = QStringLiteral("cdPictorialWithPhone");
// The model's plNewsAlphaClick and plNewsBulkClick apply the newsletter-labels preset without and
// with bulk mail.
inline const QString plNewsAlpha = QStringLiteral("plNewsAlpha");
inline const QString plNewsBulk = QStringLiteral("plNewsBulk");
inline const QString pcvUseEMail = QStringLiteral("pcvUseEMail");
inline const QString pcvOutputFormsParameters = QStringLiteral("pcvOutputFormsParameters");
inline const QString pcvPreviewReports = QStringLiteral("pcvPreviewReports");
inline const QString pcvPrintersAndFonts = QStringLiteral("pcvPrintersAndFonts");

} // namespace pn

} // namespace qel::printing

#pragma once

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

#include <map>
#include <optional>

namespace qel::printing {

enum class PrintParm { OutputForm, SortOrder, CaseMode, AddressPriority, AreaCodeMode, BulkMail, OneLabelPerCouple,
                       PostcardReturnAddress, EnvelopeReturnAddress, UseTitles, InvertName, IncludeSpouse,
                       IncludeNoAddress, UseLabelText, AddressEMail, PrintDate, PrintTotals, PostcardSize, PostcardFeed,
                       MergeFields, EDirLists, Destination, LabelType, PostcardStyle, EnvelopeFeed, FullInfoOptions,
                       VisitationReport, VisitationNames, DateField, DateFormat, MaskBlankDates, PhoneSet, IncludeEMail,
                       EMailNames, FontName, FontSize, MergeLaterFields, RotaryStock, DirectoryFormat, TabSpaceA,
                       TabSpaceB, TabSpaceC, DirectoryPhones, HomePhonePosition, DependantsStyle, DirIncludeEMail,
                       OverridePhoneConfidentiality, LastNameBold, NameChoice, UseSuffix, CoupleSeparator,
                       TitleSeparator, LinesBetween, MemStatMarkers, MarginTop, MarginBottom, MarginLeft, MarginRight,
                       Orientation, Columns, NewPagePerLetter, OddPageNumber, EvenPageNumber, Count };

// The mail-merge check boxes; International Address came later and lies after the font, where
// older records leave 0, so that their merge files keep their columns.
inline constexpr const char* MergeFieldNames[] = {"Title",    "First Name", "Goes By", "Middle Name", "Last Name",
                                                  "Suffix",   "Address",    "City",    "State",       "Zip",
                                                  "Home Phone", "Birth",    "Anniversary"};
inline constexpr const char* MergeLaterFieldNames[] = {"International Address"};
// The electronic-directory lists.
inline constexpr const char* EDirListNames[] = {"Offices", "Talents", "Activities", "User 1", "User 2"};
// The full-information choices.
inline constexpr const char* FullInfoOptionNames[] = {"Church Offices",
                                                      "Talents",
                                                      "Activities",
                                                      "User 1 Menu",
                                                      "User 2 Menu",
                                                      "Comments for individuals",
                                                      "Comments for family",
                                                      "Individual print",
                                                      "Family print",
                                                      "One individual/family per page"};
// The directory's phones.
inline constexpr const char* DirectoryPhoneNames[] = {"work", "fax", "cell", "pager", "other"};

// The choices as the window and its dialogs name them, and what they can store in each; anything
// else is damage.
inline constexpr qel::text::RecordLayout<PrintParm> PrintParmsLayout{
    2056,
    {{
        qel::text::FieldRow::int16(PrintParm::OutputForm, 0, "Output form", 0, 25),
        qel::text::FieldRow::int16(PrintParm::SortOrder, 2, "Sort order", 0, 2),
        qel::text::FieldRow::int16(PrintParm::CaseMode, 4, "Case", 0, 3),
        qel::text::FieldRow::int16(PrintParm::AddressPriority, 6, "Address priority", 0, 3),
        qel::text::FieldRow::int16(PrintParm::AreaCodeMode, 8, "Area codes", 0, 2),
        qel::text::FieldRow::flag(PrintParm::BulkMail, 10, "Bulk mail"),
        qel::text::FieldRow::flag(PrintParm::OneLabelPerCouple, 11, "One label per husband/wife"),
        qel::text::FieldRow::flag(PrintParm::PostcardReturnAddress, 12, "Postcard return address"),
        qel::text::FieldRow::flag(PrintParm::EnvelopeReturnAddress, 13, "Envelope return address"),
        qel::text::FieldRow::flag(PrintParm::UseTitles, 14, "Use Titles"),
        qel::text::FieldRow::flag(PrintParm::InvertName, 15, "Invert Name"),
        qel::text::FieldRow::flag(PrintParm::IncludeSpouse, 16, "Include Spouse"),
        qel::text::FieldRow::flag(PrintParm::IncludeNoAddress, 17, "Include names with no address"),
        qel::text::FieldRow::flag(PrintParm::UseLabelText, 18, "Use Label field info if available"),
        qel::text::FieldRow::flag(PrintParm::AddressEMail, 19, "Address e-mail if available"),
        qel::text::FieldRow::flag(PrintParm::PrintDate, 21, "Print Today's Date"),
        qel::text::FieldRow::flag(PrintParm::PrintTotals, 22, "Print Totals"),
        qel::text::FieldRow::int16(PrintParm::PostcardSize, 24, "Postcard stock", 0, 2),
        qel::text::FieldRow::int16(PrintParm::PostcardFeed, 26, "Postcard feed", 0, 2),
        qel::text::FieldRow::flag(PrintParm::MergeFields, 28, "Mail-merge field %1").named(MergeFieldNames),
        qel::text::FieldRow::flag(PrintParm::EDirLists, 41, "Electronic directory list %1").named(EDirListNames),
        qel::text::FieldRow::byte(PrintParm::Destination, 46, "Destination", 0, 2),
        qel::text::FieldRow::byte(PrintParm::LabelType, 47, "Label type", 0, 2),
        qel::text::FieldRow::byte(PrintParm::PostcardStyle, 48, "Postcard style", 0, 1),
        qel::text::FieldRow::byte(PrintParm::EnvelopeFeed, 49, "Envelope feed", 0, 1),
        qel::text::FieldRow::flag(PrintParm::FullInfoOptions, 50, "Full information: %1").named(FullInfoOptionNames),
        qel::text::FieldRow::byte(PrintParm::VisitationReport, 61, "Visitation report", 0, 3),
        qel::text::FieldRow::byte(PrintParm::VisitationNames, 62, "Visitation names", 0, 2),
        qel::text::FieldRow::byte(PrintParm::DateField, 63, "Date to print", 0, 9),
        qel::text::FieldRow::byte(PrintParm::DateFormat, 64, "Date format", 0, 3),
        qel::text::FieldRow::flag(PrintParm::MaskBlankDates, 65, "Mask blank dates"),
        qel::text::FieldRow::byte(PrintParm::PhoneSet, 66, "Phone set", 0, 1),
        qel::text::FieldRow::flag(PrintParm::IncludeEMail, 67, "Include e-mail"),
        qel::text::FieldRow::byte(PrintParm::EMailNames, 68, "E-mail names", 0, 2),
        qel::text::FieldRow::text(PrintParm::FontName, 70, 30, "Font"),
        // In points; 0 is none chosen.
        qel::text::FieldRow::int16(PrintParm::FontSize, 102, "Font size", 0, 72),
        qel::text::FieldRow::flag(PrintParm::MergeLaterFields, 104, "Mail-merge field %1").named(MergeLaterFieldNames),
        qel::text::FieldRow::byte(PrintParm::RotaryStock, 159, "Rotary stock", 0, 3),
        qel::text::FieldRow::int16(PrintParm::DirectoryFormat, 160, "Directory format", 0, 8),
        qel::text::FieldRow::real(PrintParm::TabSpaceA, 168, "Tab space (inches) of the first directory format", 0, 8),
        qel::text::FieldRow::real(PrintParm::TabSpaceB, 176,
                                   "Tab space (inches) of the second and third directory formats", 0, 8),
        qel::text::FieldRow::real(PrintParm::TabSpaceC, 184, "Tab space (inches) of the fourth directory format", 0, 8),
        qel::text::FieldRow::flag(PrintParm::DirectoryPhones, 192, "Directory %1 phone").named(DirectoryPhoneNames),
        qel::text::FieldRow::byte(PrintParm::HomePhonePosition, 197, "Home phone position", 0, 1),
        qel::text::FieldRow::byte(PrintParm::DependantsStyle, 198, "Dependants", 0, 1),
        qel::text::FieldRow::flag(PrintParm::DirIncludeEMail, 199, "Directory e-mail"),
        qel::text::FieldRow::flag(PrintParm::OverridePhoneConfidentiality, 200, "Override phone confidentiality"),
        qel::text::FieldRow::flag(PrintParm::LastNameBold, 201, "Last name in bold"),
        qel::text::FieldRow::byte(PrintParm::NameChoice, 202, "Name choice", 0, 2),
        qel::text::FieldRow::flag(PrintParm::UseSuffix, 203, "Use suffix"),
        qel::text::FieldRow::byte(PrintParm::CoupleSeparator, 204, "Couples", 0, 4),
        qel::text::FieldRow::byte(PrintParm::TitleSeparator, 205, "Titles", 0, 3),
        qel::text::FieldRow::int16(PrintParm::LinesBetween, 206, "Blank lines between", 0, 5),
        // One per row of the membership-status pick list.
        qel::text::FieldRow::text(PrintParm::MemStatMarkers, 208, 5, "Status marker %1").times(300),
        // Inches: none beyond the longest side of the paper.
        qel::text::FieldRow::real(PrintParm::MarginTop, 2008, "Top margin", 0, 11),
        qel::text::FieldRow::real(PrintParm::MarginBottom, 2016, "Bottom margin", 0, 11),
        qel::text::FieldRow::real(PrintParm::MarginLeft, 2024, "Left margin", 0, 11),
        qel::text::FieldRow::real(PrintParm::MarginRight, 2032, "Right margin", 0, 11),
        qel::text::FieldRow::byte(PrintParm::Orientation, 2040, "Orientation", 0, 1),
        // 0 from a record older than the choice.
        qel::text::FieldRow::int32(PrintParm::Columns, 2044, "Columns", 0, 2),
        qel::text::FieldRow::flag(PrintParm::NewPagePerLetter, 2048, "New page for each letter"),
        qel::text::FieldRow::byte(PrintParm::OddPageNumber, 2049, "Odd page numbers", 0, 3),
        qel::text::FieldRow::byte(PrintParm::EvenPageNumber, 2050, "Even page numbers", 0, 3),
    }}};

// Every choice of the print-names window's Print Control page and of the output-form setup pages,
// kept as one 2056-byte record and stored as a one-record file in the data folder: the default
// "QELPrintNamesPrintParams.ZRV" and one "PrintNamesPrintParamsMacro<n>.ZRV" per saved selection.
// The record is held as raw bytes so that reserved bytes written by other versions round-trip.
class tPrintParms {
public:
    static constexpr int RecordSize = PrintParmsLayout.size;
    static constexpr const char* DefaultFileName = "QELPrintNamesPrintParams.ZRV";
    static constexpr int MemStatMarkerCount = PrintParmsLayout[PrintParm::MemStatMarkers].count;

    // A fresh record is all zeros; SetDefaults() gives what an untouched window saves.
    tPrintParms();
    void SetDefaults();

    // The file of a saved selection, derived from its "Macro ID Num".
    static QString MacroFileName(int macroId);
    // The file a stored name stands for: empty means the default file; otherwise only the default
    // name or a macro file name ("PrintNamesPrintParamsMacro<digits>.ZRV") is accepted, so that no
    // stored name reaches a file elsewhere.
    static std::optional<QString> FileTitleFor(const QString& name);

    using LoadOutcome = qel::core::ParmsLoadOutcome;
    using LoadResult = qel::core::ParmsLoadResult;
    using SaveResult = qel::core::ParmsSaveResult;

    // Reads `folder` + the file of `name`. Only a whole record is taken: a missing, short or
    // unreadable file leaves the record as it was, and the file itself is never created, emptied
    // or truncated by loading. A longer file gives its first record.
    LoadResult Load(const QString& folder, const QString& name);
    // Writes the choices changed since the window last showed this file's record (read or saved
    // by this holder) onto the file as it is now; a choice another workstation changed meanwhile
    // keeps its stored value, and the record then holds what is stored. A file this holder never
    // read whole (missing, damaged, another file's choices) is written whole. The old file is
    // replaced at once, never left half written.
    SaveResult Save(const qel::core::SharedFolder& folder, const QString& name);

    qint16 OutputForm() const { return r_.int16(L[F::OutputForm]); }
    void setOutputForm(qint16 v) { r_.setInt16(L[F::OutputForm], v); }
    qint16 SortOrder() const { return r_.int16(L[F::SortOrder]); }
    void setSortOrder(qint16 v) { r_.setInt16(L[F::SortOrder], v); }
    qint16 CaseMode() const { return r_.int16(L[F::CaseMode]); }
    void setCaseMode(qint16 v) { r_.setInt16(L[F::CaseMode], v); }
    qint16 AddressPriority() const { return r_.int16(L[F::AddressPriority]); }
    void setAddressPriority(qint16 v) { r_.setInt16(L[F::AddressPriority], v); }
    qint16 AreaCodeMode() const { return r_.int16(L[F::AreaCodeMode]); }
    void setAreaCodeMode(qint16 v) { r_.setInt16(L[F::AreaCodeMode], v); }

    bool BulkMail() const { return r_.flag(L[F::BulkMail]); }
    void setBulkMail(bool v) { r_.setFlag(L[F::BulkMail], v); }
    bool OneLabelPerCouple() const { return r_.flag(L[F::OneLabelPerCouple]); }
    void setOneLabelPerCouple(bool v) { r_.setFlag(L[F::OneLabelPerCouple], v); }
    bool PostcardReturnAddress() const { return r_.flag(L[F::PostcardReturnAddress]); }
    void setPostcardReturnAddress(bool v) { r_.setFlag(L[F::PostcardReturnAddress], v); }
    bool EnvelopeReturnAddress() const { return r_.flag(L[F::EnvelopeReturnAddress]); }
    void setEnvelopeReturnAddress(bool v) { r_.setFlag(L[F::EnvelopeReturnAddress], v); }
    bool UseTitles() const { return r_.flag(L[F::UseTitles]); }
    void setUseTitles(bool v) { r_.setFlag(L[F::UseTitles], v); }
    bool InvertName() const { return r_.flag(L[F::InvertName]); }
    void setInvertName(bool v) { r_.setFlag(L[F::InvertName], v); }
    bool IncludeSpouse() const { return r_.flag(L[F::IncludeSpouse]); }
    void setIncludeSpouse(bool v) { r_.setFlag(L[F::IncludeSpouse], v); }
    bool IncludeNoAddress() const { return r_.flag(L[F::IncludeNoAddress]); }
    void setIncludeNoAddress(bool v) { r_.setFlag(L[F::IncludeNoAddress], v); }
    bool UseLabelText() const { return r_.flag(L[F::UseLabelText]); }
    void setUseLabelText(bool v) { r_.setFlag(L[F::UseLabelText], v); }
    bool AddressEMail() const { return r_.flag(L[F::AddressEMail]); }
    void setAddressEMail(bool v) { r_.setFlag(L[F::AddressEMail], v); }
    bool PrintDate() const { return r_.flag(L[F::PrintDate]); }
    void setPrintDate(bool v) { r_.setFlag(L[F::PrintDate], v); }
    bool PrintTotals() const { return r_.flag(L[F::PrintTotals]); }
    void setPrintTotals(bool v) { r_.setFlag(L[F::PrintTotals], v); }

    qint16 PostcardSize() const { return r_.int16(L[F::PostcardSize]); }
    void setPostcardSize(qint16 v) { r_.setInt16(L[F::PostcardSize], v); }
    qint16 PostcardFeed() const { return r_.int16(L[F::PostcardFeed]); }
    void setPostcardFeed(qint16 v) { r_.setInt16(L[F::PostcardFeed], v); }

    // The mail-merge boxes, in the order of MergeFieldNames and then MergeLaterFieldNames.
    static constexpr qel::text::FieldOf<qel::text::FieldType::Flag> MergeFieldRuns[] = {
        PrintParmsLayout[PrintParm::MergeFields], PrintParmsLayout[PrintParm::MergeLaterFields]};
    static constexpr int MergeFieldCount = qel::text::ElementCount<qel::text::FieldType::Flag>(MergeFieldRuns);
    bool MergeField(int i) const;
    void setMergeField(int i, bool v);
    // Electronic-directory lists: offices, talents, activities, User 1, User 2.
    static constexpr int EDirListCount = PrintParmsLayout[PrintParm::EDirLists].count;
    bool EDirList(int i) const { return r_.flag(L[F::EDirLists], i); }
    void setEDirList(int i, bool v) { r_.setFlag(L[F::EDirLists], v, i); }

    quint8 Destination() const { return r_.byte(L[F::Destination]); }
    void setDestination(quint8 v) { r_.setByte(L[F::Destination], v); }
    quint8 LabelType() const { return r_.byte(L[F::LabelType]); }
    void setLabelType(quint8 v) { r_.setByte(L[F::LabelType], v); }
    quint8 PostcardStyle() const { return r_.byte(L[F::PostcardStyle]); }
    void setPostcardStyle(quint8 v) { r_.setByte(L[F::PostcardStyle], v); }
    quint8 EnvelopeFeed() const { return r_.byte(L[F::EnvelopeFeed]); }
    void setEnvelopeFeed(quint8 v) { r_.setByte(L[F::EnvelopeFeed], v); }

    // Full-information choices: offices, talents, activities, User 1, User 2, individual comments,
    // family comments, individual print, family print, one per page.
    static constexpr int FullInfoOptionCount = PrintParmsLayout[PrintParm::FullInfoOptions].count;
    bool FullInfoOption(int i) const { return r_.flag(L[F::FullInfoOptions], i); }
    void setFullInfoOption(int i, bool v) { r_.setFlag(L[F::FullInfoOptions], v, i); }

    quint8 VisitationReport() const { return r_.byte(L[F::VisitationReport]); }
    void setVisitationReport(quint8 v) { r_.setByte(L[F::VisitationReport], v); }
    quint8 VisitationNames() const { return r_.byte(L[F::VisitationNames]); }
    void setVisitationNames(quint8 v) { r_.setByte(L[F::VisitationNames], v); }
    quint8 DateField() const { return r_.byte(L[F::DateField]); }
    void setDateField(quint8 v) { r_.setByte(L[F::DateField], v); }
    quint8 DateFormat() const { return r_.byte(L[F::DateFormat]); }
    void setDateFormat(quint8 v) { r_.setByte(L[F::DateFormat], v); }
    bool MaskBlankDates() const { return r_.flag(L[F::MaskBlankDates]); }
    void setMaskBlankDates(bool v) { r_.setFlag(L[F::MaskBlankDates], v); }
    quint8 PhoneSet() const { return r_.byte(L[F::PhoneSet]); }
    void setPhoneSet(quint8 v) { r_.setByte(L[F::PhoneSet], v); }
    bool IncludeEMail() const { return r_.flag(L[F::IncludeEMail]); }
    void setIncludeEMail(bool v) { r_.setFlag(L[F::IncludeEMail], v); }
    quint8 EMailNames() const { return r_.byte(L[F::EMailNames]); }
    void setEMailNames(quint8 v) { r_.setByte(L[F::EMailNames], v); }

    // Cut to 30 characters.
    QString FontName() const { return r_.text(L[F::FontName]); }
    void setFontName(const QString& v) { r_.setText(L[F::FontName], v); }
    qint16 FontSize() const { return r_.int16(L[F::FontSize]); }
    void setFontSize(qint16 v) { r_.setInt16(L[F::FontSize], v); }

    quint8 RotaryStock() const { return r_.byte(L[F::RotaryStock]); }
    void setRotaryStock(quint8 v) { r_.setByte(L[F::RotaryStock], v); }
    qint16 DirectoryFormat() const { return r_.int16(L[F::DirectoryFormat]); }
    void setDirectoryFormat(qint16 v) { r_.setInt16(L[F::DirectoryFormat], v); }
    double TabSpaceA() const { return r_.real(L[F::TabSpaceA]); }
    void setTabSpaceA(double v) { r_.setReal(L[F::TabSpaceA], v); }
    double TabSpaceB() const { return r_.real(L[F::TabSpaceB]); }
    void setTabSpaceB(double v) { r_.setReal(L[F::TabSpaceB], v); }
    double TabSpaceC() const { return r_.real(L[F::TabSpaceC]); }
    void setTabSpaceC(double v) { r_.setReal(L[F::TabSpaceC], v); }
    // The tab space of a directory format: A for 0, B for 1 and 2, C for 3, none for the others.
    std::optional<double> TabSpaceOfFormat(int format) const;
    // Stores into the field of `format`; false (nothing stored) for a format without one.
    bool setTabSpaceOfFormat(int format, double v);

    // Directory phones: work, fax, cell, pager, other.
    static constexpr int DirectoryPhoneCount = PrintParmsLayout[PrintParm::DirectoryPhones].count;
    bool DirectoryPhone(int i) const { return r_.flag(L[F::DirectoryPhones], i); }
    void setDirectoryPhone(int i, bool v) { r_.setFlag(L[F::DirectoryPhones], v, i); }
    quint8 HomePhonePosition() const { return r_.byte(L[F::HomePhonePosition]); }
    void setHomePhonePosition(quint8 v) { r_.setByte(L[F::HomePhonePosition], v); }
    quint8 DependantsStyle() const { return r_.byte(L[F::DependantsStyle]); }
    void setDependantsStyle(quint8 v) { r_.setByte(L[F::DependantsStyle], v); }
    bool DirIncludeEMail() const { return r_.flag(L[F::DirIncludeEMail]); }
    void setDirIncludeEMail(bool v) { r_.setFlag(L[F::DirIncludeEMail], v); }
    bool OverridePhoneConfidentiality() const { return r_.flag(L[F::OverridePhoneConfidentiality]); }
    void setOverridePhoneConfidentiality(bool v) { r_.setFlag(L[F::OverridePhoneConfidentiality], v); }
    bool LastNameBold() const { return r_.flag(L[F::LastNameBold]); }
    void setLastNameBold(bool v) { r_.setFlag(L[F::LastNameBold], v); }
    quint8 NameChoice() const { return r_.byte(L[F::NameChoice]); }
    void setNameChoice(quint8 v) { r_.setByte(L[F::NameChoice], v); }
    bool UseSuffix() const { return r_.flag(L[F::UseSuffix]); }
    void setUseSuffix(bool v) { r_.setFlag(L[F::UseSuffix], v); }
    // Stored codes, not combo indexes: see PrintSeparators.h.
    quint8 CoupleSeparator() const { return r_.byte(L[F::CoupleSeparator]); }
    void setCoupleSeparator(quint8 v) { r_.setByte(L[F::CoupleSeparator], v); }
    quint8 TitleSeparator() const { return r_.byte(L[F::TitleSeparator]); }
    void setTitleSeparator(quint8 v) { r_.setByte(L[F::TitleSeparator], v); }
    qint16 LinesBetween() const { return r_.int16(L[F::LinesBetween]); }
    void setLinesBetween(qint16 v) { r_.setInt16(L[F::LinesBetween], v); }

    // Marker of row i of the membership-status pick list, up to 5 characters.
    QString MemStatMarker(int i) const { return r_.text(L[F::MemStatMarkers], i); }
    void setMemStatMarker(int i, const QString& v) { r_.setText(L[F::MemStatMarkers], v, i); }

    double MarginTop() const { return r_.real(L[F::MarginTop]); }
    void setMarginTop(double v) { r_.setReal(L[F::MarginTop], v); }
    double MarginBottom() const { return r_.real(L[F::MarginBottom]); }
    void setMarginBottom(double v) { r_.setReal(L[F::MarginBottom], v); }
    double MarginLeft() const { return r_.real(L[F::MarginLeft]); }
    void setMarginLeft(double v) { r_.setReal(L[F::MarginLeft], v); }
    double MarginRight() const { return r_.real(L[F::MarginRight]); }
    void setMarginRight(double v) { r_.setReal(L[F::MarginRight], v); }
    quint8 Orientation() const { return r_.byte(L[F::Orientation]); }
    void setOrientation(quint8 v) { r_.setByte(L[F::Orientation], v); }
    qint32 Columns() const { return r_.int32(L[F::Columns]); }
    void setColumns(qint32 v) { r_.setInt32(L[F::Columns], v); }
    bool NewPagePerLetter() const { return r_.flag(L[F::NewPagePerLetter]); }
    void setNewPagePerLetter(bool v) { r_.setFlag(L[F::NewPagePerLetter], v); }
    quint8 OddPageNumber() const { return r_.byte(L[F::OddPageNumber]); }
    void setOddPageNumber(quint8 v) { r_.setByte(L[F::OddPageNumber], v); }
    quint8 EvenPageNumber() const { return r_.byte(L[F::EvenPageNumber]); }
    void setEvenPageNumber(quint8 v) { r_.setByte(L[F::EvenPageNumber], v); }

    const qel::text::FixedRecord& record() const { return r_; }
    qel::text::FixedRecord& record() { return r_; }

private:
    using F = PrintParm;
    static constexpr const auto& L = PrintParmsLayout;

    qel::text::FixedRecord r_;
    // Each file's record as last read whole or saved, by its upper-case name.
    std::map<QString, qel::text::FixedRecord> shown_;
};

// The record's file in the data folder of the set in use (DataPath); an empty name is the default
// file, otherwise a macro file name.
tPrintParms::LoadResult LoadPrintParms(tPrintParms& parms, const QString& name);
tPrintParms::SaveResult SavePrintParms(tPrintParms& parms, const QString& name);

} // namespace qel::printing

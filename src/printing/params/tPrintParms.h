#pragma once

#include "core/settings/ParmsFile.h"
#include "platform/text/FixedRecord.h"

#include <QString>

#include <array>
#include <map>
#include <optional>

namespace qel::printing {

// Every choice of the print-names window's Print Control page and of the output-form setup pages,
// kept as one 2056-byte record and stored as a one-record file in the data folder: the default
// "QELPrintNamesPrintParams.ZRV" and one "PrintNamesPrintParamsMacro<n>.ZRV" per saved selection.
// The record is held as raw bytes so that reserved bytes written by other versions round-trip.
class tPrintParms {
public:
    static constexpr int RecordSize = 2056;
    static constexpr const char* DefaultFileName = "QELPrintNamesPrintParams.ZRV";
    static constexpr int MemStatMarkerCount = 300;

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

    qint16 OutputForm() const { return r_.int16(0); }
    void setOutputForm(qint16 v) { r_.setInt16(0, v); }
    qint16 SortOrder() const { return r_.int16(2); }
    void setSortOrder(qint16 v) { r_.setInt16(2, v); }
    qint16 CaseMode() const { return r_.int16(4); }
    void setCaseMode(qint16 v) { r_.setInt16(4, v); }
    qint16 AddressPriority() const { return r_.int16(6); }
    void setAddressPriority(qint16 v) { r_.setInt16(6, v); }
    qint16 AreaCodeMode() const { return r_.int16(8); }
    void setAreaCodeMode(qint16 v) { r_.setInt16(8, v); }

    bool BulkMail() const { return r_.flag(10); }
    void setBulkMail(bool v) { r_.setFlag(10, v); }
    bool OneLabelPerCouple() const { return r_.flag(11); }
    void setOneLabelPerCouple(bool v) { r_.setFlag(11, v); }
    bool PostcardReturnAddress() const { return r_.flag(12); }
    void setPostcardReturnAddress(bool v) { r_.setFlag(12, v); }
    bool EnvelopeReturnAddress() const { return r_.flag(13); }
    void setEnvelopeReturnAddress(bool v) { r_.setFlag(13, v); }
    bool UseTitles() const { return r_.flag(14); }
    void setUseTitles(bool v) { r_.setFlag(14, v); }
    bool InvertName() const { return r_.flag(15); }
    void setInvertName(bool v) { r_.setFlag(15, v); }
    bool IncludeSpouse() const { return r_.flag(16); }
    void setIncludeSpouse(bool v) { r_.setFlag(16, v); }
    bool IncludeNoAddress() const { return r_.flag(17); }
    void setIncludeNoAddress(bool v) { r_.setFlag(17, v); }
    bool UseLabelText() const { return r_.flag(18); }
    void setUseLabelText(bool v) { r_.setFlag(18, v); }
    bool AddressEMail() const { return r_.flag(19); }
    void setAddressEMail(bool v) { r_.setFlag(19, v); }
    bool PrintDate() const { return r_.flag(21); }
    void setPrintDate(bool v) { r_.setFlag(21, v); }
    bool PrintTotals() const { return r_.flag(22); }
    void setPrintTotals(bool v) { r_.setFlag(22, v); }

    qint16 PostcardSize() const { return r_.int16(24); }
    void setPostcardSize(qint16 v) { r_.setInt16(24, v); }
    qint16 PostcardFeed() const { return r_.int16(26); }
    void setPostcardFeed(qint16 v) { r_.setInt16(26, v); }

    // Mail-merge columns: Title, First Name, Goes By, Middle Name, Last Name, Suffix, Address,
    // City, State, Zip, Home Phone, Birth, Anniversary at 28-40; International Address, which
    // came later, at 104 (a byte older records leave 0, so their merge files keep their columns).
    static constexpr int MergeFieldCount = 14;
    static constexpr int MergeIntlAddressOffset = 104;
    static int mergeFieldOffset(int i)
    {
        return checked(i, MergeFieldCount) == MergeFieldCount - 1 ? MergeIntlAddressOffset : 28 + i;
    }
    bool MergeField(int i) const { return r_.flag(mergeFieldOffset(i)); }
    void setMergeField(int i, bool v) { r_.setFlag(mergeFieldOffset(i), v); }
    // Electronic-directory lists: offices, talents, activities, User 1, User 2.
    static constexpr int EDirListCount = 5;
    bool EDirList(int i) const { return r_.flag(41 + checked(i, EDirListCount)); }
    void setEDirList(int i, bool v) { r_.setFlag(41 + checked(i, EDirListCount), v); }

    quint8 Destination() const { return r_.byte(46); }
    void setDestination(quint8 v) { r_.setByte(46, v); }
    quint8 LabelType() const { return r_.byte(47); }
    void setLabelType(quint8 v) { r_.setByte(47, v); }
    quint8 PostcardStyle() const { return r_.byte(48); }
    void setPostcardStyle(quint8 v) { r_.setByte(48, v); }
    quint8 EnvelopeFeed() const { return r_.byte(49); }
    void setEnvelopeFeed(quint8 v) { r_.setByte(49, v); }

    // Full-information choices: offices, talents, activities, User 1, User 2, individual comments,
    // family comments, individual print, family print, one per page.
    static constexpr int FullInfoOptionCount = 10;
    bool FullInfoOption(int i) const { return r_.flag(50 + checked(i, FullInfoOptionCount)); }
    void setFullInfoOption(int i, bool v) { r_.setFlag(50 + checked(i, FullInfoOptionCount), v); }

    quint8 VisitationReport() const { return r_.byte(61); }
    void setVisitationReport(quint8 v) { r_.setByte(61, v); }
    quint8 VisitationNames() const { return r_.byte(62); }
    void setVisitationNames(quint8 v) { r_.setByte(62, v); }
    quint8 DateField() const { return r_.byte(63); }
    void setDateField(quint8 v) { r_.setByte(63, v); }
    quint8 DateFormat() const { return r_.byte(64); }
    void setDateFormat(quint8 v) { r_.setByte(64, v); }
    bool MaskBlankDates() const { return r_.flag(65); }
    void setMaskBlankDates(bool v) { r_.setFlag(65, v); }
    quint8 PhoneSet() const { return r_.byte(66); }
    void setPhoneSet(quint8 v) { r_.setByte(66, v); }
    bool IncludeEMail() const { return r_.flag(67); }
    void setIncludeEMail(bool v) { r_.setFlag(67, v); }
    quint8 EMailNames() const { return r_.byte(68); }
    void setEMailNames(quint8 v) { r_.setByte(68, v); }

    // Cut to 30 characters.
    QString FontName() const { return r_.text(70, 30); }
    void setFontName(const QString& v) { r_.setText(70, 30, v); }
    qint16 FontSize() const { return r_.int16(102); }
    void setFontSize(qint16 v) { r_.setInt16(102, v); }

    quint8 RotaryStock() const { return r_.byte(159); }
    void setRotaryStock(quint8 v) { r_.setByte(159, v); }
    qint16 DirectoryFormat() const { return r_.int16(160); }
    void setDirectoryFormat(qint16 v) { r_.setInt16(160, v); }
    double TabSpaceA() const { return r_.real(168); }
    void setTabSpaceA(double v) { r_.setReal(168, v); }
    double TabSpaceB() const { return r_.real(176); }
    void setTabSpaceB(double v) { r_.setReal(176, v); }
    double TabSpaceC() const { return r_.real(184); }
    void setTabSpaceC(double v) { r_.setReal(184, v); }
    // The tab space of a directory format: A for 0, B for 1 and 2, C for 3, none for the others.
    std::optional<double> TabSpaceOfFormat(int format) const;
    // Stores into the field of `format`; false (nothing stored) for a format without one.
    bool setTabSpaceOfFormat(int format, double v);

    // Directory phones: work, fax, cell, pager, other.
    static constexpr int DirectoryPhoneCount = 5;
    bool DirectoryPhone(int i) const { return r_.flag(192 + checked(i, DirectoryPhoneCount)); }
    void setDirectoryPhone(int i, bool v) { r_.setFlag(192 + checked(i, DirectoryPhoneCount), v); }
    quint8 HomePhonePosition() const { return r_.byte(197); }
    void setHomePhonePosition(quint8 v) { r_.setByte(197, v); }
    quint8 DependantsStyle() const { return r_.byte(198); }
    void setDependantsStyle(quint8 v) { r_.setByte(198, v); }
    bool DirIncludeEMail() const { return r_.flag(199); }
    void setDirIncludeEMail(bool v) { r_.setFlag(199, v); }
    bool OverridePhoneConfidentiality() const { return r_.flag(200); }
    void setOverridePhoneConfidentiality(bool v) { r_.setFlag(200, v); }
    bool LastNameBold() const { return r_.flag(201); }
    void setLastNameBold(bool v) { r_.setFlag(201, v); }
    quint8 NameChoice() const { return r_.byte(202); }
    void setNameChoice(quint8 v) { r_.setByte(202, v); }
    bool UseSuffix() const { return r_.flag(203); }
    void setUseSuffix(bool v) { r_.setFlag(203, v); }
    // Stored codes, not combo indexes: see PrintSeparators.h.
    quint8 CoupleSeparator() const { return r_.byte(204); }
    void setCoupleSeparator(quint8 v) { r_.setByte(204, v); }
    quint8 TitleSeparator() const { return r_.byte(205); }
    void setTitleSeparator(quint8 v) { r_.setByte(205, v); }
    qint16 LinesBetween() const { return r_.int16(206); }
    void setLinesBetween(qint16 v) { r_.setInt16(206, v); }

    // Marker of row i of the membership-status pick list, up to 5 characters.
    QString MemStatMarker(int i) const { return r_.text(markerOffset(i), 5); }
    void setMemStatMarker(int i, const QString& v) { r_.setText(markerOffset(i), 5, v); }

    double MarginTop() const { return r_.real(2008); }
    void setMarginTop(double v) { r_.setReal(2008, v); }
    double MarginBottom() const { return r_.real(2016); }
    void setMarginBottom(double v) { r_.setReal(2016, v); }
    double MarginLeft() const { return r_.real(2024); }
    void setMarginLeft(double v) { r_.setReal(2024, v); }
    double MarginRight() const { return r_.real(2032); }
    void setMarginRight(double v) { r_.setReal(2032, v); }
    quint8 Orientation() const { return r_.byte(2040); }
    void setOrientation(quint8 v) { r_.setByte(2040, v); }
    qint32 Columns() const { return r_.int32(2044); }
    void setColumns(qint32 v) { r_.setInt32(2044, v); }
    bool NewPagePerLetter() const { return r_.flag(2048); }
    void setNewPagePerLetter(bool v) { r_.setFlag(2048, v); }
    quint8 OddPageNumber() const { return r_.byte(2049); }
    void setOddPageNumber(quint8 v) { r_.setByte(2049, v); }
    quint8 EvenPageNumber() const { return r_.byte(2050); }
    void setEvenPageNumber(quint8 v) { r_.setByte(2050, v); }

    const qel::text::FixedRecord& record() const { return r_; }
    qel::text::FixedRecord& record() { return r_; }

private:
    static int checked(int i, int count);
    static int markerOffset(int i) { return 208 + 6 * checked(i, MemStatMarkerCount); }

    qel::text::FixedRecord r_;
    // Each file's record as last read whole or saved, by its upper-case name.
    std::map<QString, qel::text::FixedRecord> shown_;
};

// The record's file in the data folder of the set in use (DataPath); an empty name is the default
// file, otherwise a macro file name.
tPrintParms::LoadResult LoadPrintParms(tPrintParms& parms, const QString& name);
tPrintParms::SaveResult SavePrintParms(tPrintParms& parms, const QString& name);

} // namespace qel::printing

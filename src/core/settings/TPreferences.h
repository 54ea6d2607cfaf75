#pragma once

#include "core/settings/SettingsResult.h"
#include "core/settings/SharedRecordSave.h"
#include "platform/text/FixedRecord.h"
#include "platform/text/RecordLayout.h"

#include <QString>

#include <optional>

namespace qel::core {

enum class Preference { DefaultAreaCode, ReturnAddress1, ReturnAddress2, ReturnAddress3, NewMembershipStatus, NewSSDept,
                        NewMaritalStatus, NewGender, NewUser4, NewAffiliation, NewTrackAddressChanges,
                        NewMemberHousehold, NewIncludeFamilyInDirectory, NewFrontDeskOK, NewIncludeInDirectory,
                        NewsletterByFamilyStatus, NewRegularAttender, UserFieldCaptions, BackupPath, MergePath,
                        LineShade, FormalAddsMiddleName, FormalAddsSuffix, InformalByOutput, PickersUseGoesBy,
                        LabelOffsetLeft, LabelOffsetTop, InformalByLaterOutput, DateMinderDefaultDate, DateMinderDays,
                        Count };

inline constexpr const char* FamilyStatusNames[] = {"Husband",     "Wife",        "Single adult",    "Single parent",
                                                    "Minor child", "Adult child", "Other Dependent", "Partner"};
inline constexpr const char* UserFieldNames[] = {"User 1",      "User 2",      "User 3",      "User 4",
                                                 "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
inline constexpr const char* InformalOutputNames[] = {"Mailing Labels",          "Postcards",
                                                      "Envelopes",               "Name, Address, Phone",
                                                      "Offices, Phone",          "Visitation Reports",
                                                      "Contributions Statements", "Family Visitation Cards"};
// The last two outputs came later, after the offsets.
inline constexpr const char* InformalLaterOutputNames[] = {"Name Only", "All Other Forms"};
inline constexpr const char* DateMinderDateNames[] = {"Birth",       "Anniversary", "Baptism",     "Joining",
                                                      "User Date 1", "User Date 2", "User Date 3", "User Date 4"};

// Every field of the preferences as the windows that change them name it.
inline constexpr qel::text::RecordLayout<Preference> PreferencesLayout{
    1040,
    {{
        qel::text::FieldRow::text(Preference::DefaultAreaCode, 41, 3, "Default area code"),
        qel::text::FieldRow::text(Preference::ReturnAddress1, 45, 40, "Return address 1, line %1").times(4),
        qel::text::FieldRow::text(Preference::ReturnAddress2, 209, 40, "Return address 2, line %1").times(4),
        qel::text::FieldRow::text(Preference::ReturnAddress3, 373, 40, "Return address 3, line %1").times(4),
        qel::text::FieldRow::text(Preference::NewMembershipStatus, 552, 30, "Membership Status"),
        qel::text::FieldRow::text(Preference::NewSSDept, 583, 30, "SS Class/Division"),
        qel::text::FieldRow::text(Preference::NewMaritalStatus, 614, 30, "Marital Status"),
        qel::text::FieldRow::text(Preference::NewGender, 645, 30, "Gender"),
        qel::text::FieldRow::text(Preference::NewUser4, 676, 30, "User 4 default"),
        qel::text::FieldRow::text(Preference::NewAffiliation, 707, 30, "Affiliation"),
        qel::text::FieldRow::flag(Preference::NewTrackAddressChanges, 738, "Track address changes"),
        qel::text::FieldRow::flag(Preference::NewMemberHousehold, 739, "Member household"),
        qel::text::FieldRow::flag(Preference::NewIncludeFamilyInDirectory, 740, "Include family in directory"),
        qel::text::FieldRow::flag(Preference::NewFrontDeskOK, 741, "Available to Front Desk"),
        qel::text::FieldRow::flag(Preference::NewIncludeInDirectory, 742, "Include individual in directory"),
        qel::text::FieldRow::flag(Preference::NewsletterByFamilyStatus, 743, "%1 gets newsletter")
            .named(FamilyStatusNames),
        qel::text::FieldRow::flag(Preference::NewRegularAttender, 751, "Regular attender"),
        qel::text::FieldRow::text(Preference::UserFieldCaptions, 753, 12, "User field name %1").named(UserFieldNames),
        qel::text::FieldRow::text(Preference::BackupPath, 857, 60, "Backup path"),
        qel::text::FieldRow::text(Preference::MergePath, 918, 60, "Default path for mail-merge files"),
        qel::text::FieldRow::int16(Preference::LineShade, 980, "Line shade"),
        qel::text::FieldRow::flag(Preference::FormalAddsMiddleName, 983, "Middle name/initial"),
        qel::text::FieldRow::flag(Preference::FormalAddsSuffix, 984, "Suffix"),
        qel::text::FieldRow::flag(Preference::InformalByOutput, 985, "Name formality: %1").named(InformalOutputNames),
        qel::text::FieldRow::flag(Preference::PickersUseGoesBy, 993, "Name lists show Goes By"),
        qel::text::FieldRow::real(Preference::LabelOffsetLeft, 1000, "Offset from Left"),
        qel::text::FieldRow::real(Preference::LabelOffsetTop, 1008, "Offset from Top"),
        qel::text::FieldRow::flag(Preference::InformalByLaterOutput, 1016, "Name formality: %1")
            .named(InformalLaterOutputNames),
        qel::text::FieldRow::int16(Preference::DateMinderDefaultDate, 1020, "Date minder default date"),
        qel::text::FieldRow::int16(Preference::DateMinderDays, 1022, "Date minder days: %1").named(DateMinderDateNames),
    }}};

// The preferences shared by every workstation of a data-file set: 1040 bytes in
// "QELPreferences.ZRV" of the data folder. Texts are cut to their capacity on assignment.
class TPreferences {
public:
    static constexpr int RecordSize = PreferencesLayout.size;
    static constexpr const char* FileTitle = "QELPreferences.ZRV";

    // Order of NewsletterByFamilyStatus.
    enum FamilyStatusIndex { fsHusband, fsWife, fsSingleAdult, fsSingleParent, fsMinorChild,
                             fsAdultChild, fsOtherDependent, fsPartner };
    // Order of InformalByOutput.
    enum OutputIndex { ioMailingLabels, ioPostcards, ioEnvelopes, ioNameAddressPhone, ioOfficesPhone,
                       ioVisitationReports, ioContributionsStatements, ioFamilyVisitationCards,
                       ioNameOnly, ioAllOtherForms };
    // Order of UserFieldCaptions.
    enum UserFieldIndex { ufUser1, ufUser2, ufUser3, ufUser4, ufUserDate1, ufUserDate2, ufUserDate3,
                          ufUserDate4 };

    TPreferences();

    // "QELPreferences.ZRV" of the data folder `folder`.
    static QString FileName(const QString& folder);
    // Reads the file; a missing or damaged file is replaced by the defaults (see SettingsFile).
    SettingsResult LoadPreferences(const QString& folder);
    // Reads the file again as stored now, for a window about to show the record: what another
    // workstation saved since it was read. A missing or short file leaves the record as it is (its
    // save writes it whole); so does one that cannot be read, and the result says why.
    SettingsResult ReadPreferencesAgain(const QString& folder);
    // Saves over the file in `folder` as it is now only the fields in which this record differs
    // from `shown` (this record as the window showed it), so that fields another workstation saved
    // meanwhile stay; a field changed here that another workstation changed too since it was shown
    // keeps the stored value and is refused (SaveSharedRecord). This record then holds what is
    // stored. Refused, the file left as it was, unless `folder` says the user may change it.
    SettingsResult SavePreferences(const TPreferences& shown, const SharedFolder& folder);
    // Writes the whole record: a record made whole elsewhere (the import of an earlier version's
    // preferences), under the same rights.
    SettingsResult ReplacePreferences(const SharedFolder& folder);
    // Fills the defaults, with `areaCode` as the default area code, and saves them: a new set's
    // first record.
    SettingsResult SetDefaultPreferences(const QString& folder, const QString& areaCode = QString());

    QString DefaultAreaCode() const { return record_.text(L[F::DefaultAreaCode]); }
    // An area code as typed, without the blanks around it; nothing when it holds other than digits
    // (it is put in front of every new phone number).
    static std::optional<QString> TypedAreaCode(const QString& typed);
    static QString AreaCodeRefusal();
    void setDefaultAreaCode(const QString& v) { record_.setText(L[F::DefaultAreaCode], v); }
    // address 0-2, line 0-3
    QString ReturnAddresses(int address, int line) const;
    void setReturnAddresses(int address, int line, const QString& v);

    QString NewMembershipStatus() const { return record_.text(L[F::NewMembershipStatus]); }
    void setNewMembershipStatus(const QString& v) { record_.setText(L[F::NewMembershipStatus], v); }
    QString NewSSDept() const { return record_.text(L[F::NewSSDept]); }
    void setNewSSDept(const QString& v) { record_.setText(L[F::NewSSDept], v); }
    QString NewMaritalStatus() const { return record_.text(L[F::NewMaritalStatus]); }
    void setNewMaritalStatus(const QString& v) { record_.setText(L[F::NewMaritalStatus], v); }
    QString NewGender() const { return record_.text(L[F::NewGender]); }
    void setNewGender(const QString& v) { record_.setText(L[F::NewGender], v); }
    QString NewUser4() const { return record_.text(L[F::NewUser4]); }
    void setNewUser4(const QString& v) { record_.setText(L[F::NewUser4], v); }
    QString NewAffiliation() const { return record_.text(L[F::NewAffiliation]); }
    void setNewAffiliation(const QString& v) { record_.setText(L[F::NewAffiliation], v); }

    bool NewTrackAddressChanges() const { return record_.flag(L[F::NewTrackAddressChanges]); }
    void setNewTrackAddressChanges(bool v) { record_.setFlag(L[F::NewTrackAddressChanges], v); }
    bool NewMemberHousehold() const { return record_.flag(L[F::NewMemberHousehold]); }
    void setNewMemberHousehold(bool v) { record_.setFlag(L[F::NewMemberHousehold], v); }
    bool NewIncludeFamilyInDirectory() const { return record_.flag(L[F::NewIncludeFamilyInDirectory]); }
    void setNewIncludeFamilyInDirectory(bool v) { record_.setFlag(L[F::NewIncludeFamilyInDirectory], v); }
    bool NewFrontDeskOK() const { return record_.flag(L[F::NewFrontDeskOK]); }
    void setNewFrontDeskOK(bool v) { record_.setFlag(L[F::NewFrontDeskOK], v); }
    bool NewIncludeInDirectory() const { return record_.flag(L[F::NewIncludeInDirectory]); }
    void setNewIncludeInDirectory(bool v) { record_.setFlag(L[F::NewIncludeInDirectory], v); }
    // status: FamilyStatusIndex
    bool NewsletterByFamilyStatus(int status) const;
    void setNewsletterByFamilyStatus(int status, bool v);
    bool NewRegularAttender() const { return record_.flag(L[F::NewRegularAttender]); }
    void setNewRegularAttender(bool v) { record_.setFlag(L[F::NewRegularAttender], v); }

    // field: UserFieldIndex
    QString UserFieldCaptions(int field) const;
    void setUserFieldCaptions(int field, const QString& v);

    QString BackupPath() const { return record_.text(L[F::BackupPath]); }
    void setBackupPath(const QString& v) { record_.setText(L[F::BackupPath], v); }
    QString MergePath() const { return record_.text(L[F::MergePath]); }
    void setMergePath(const QString& v) { record_.setText(L[F::MergePath], v); }
    qint16 LineShade() const { return record_.int16(L[F::LineShade]); }
    void setLineShade(qint16 v) { record_.setInt16(L[F::LineShade], v); }
    bool FormalAddsMiddleName() const { return record_.flag(L[F::FormalAddsMiddleName]); }
    void setFormalAddsMiddleName(bool v) { record_.setFlag(L[F::FormalAddsMiddleName], v); }
    bool FormalAddsSuffix() const { return record_.flag(L[F::FormalAddsSuffix]); }
    void setFormalAddsSuffix(bool v) { record_.setFlag(L[F::FormalAddsSuffix], v); }
    // output: OutputIndex
    bool InformalByOutput(int output) const;
    void setInformalByOutput(int output, bool v);
    bool PickersUseGoesBy() const { return record_.flag(L[F::PickersUseGoesBy]); }
    void setPickersUseGoesBy(bool v) { record_.setFlag(L[F::PickersUseGoesBy], v); }
    double LabelOffsetLeft() const { return record_.real(L[F::LabelOffsetLeft]); }
    void setLabelOffsetLeft(double v) { record_.setReal(L[F::LabelOffsetLeft], v); }
    double LabelOffsetTop() const { return record_.real(L[F::LabelOffsetTop]); }
    void setLabelOffsetTop(double v) { record_.setReal(L[F::LabelOffsetTop], v); }
    // 0 Birth, 1 Anniversary, 2 Baptism, 3 Joining, 4-7 User Date 1-4
    qint16 DateMinderDefaultDate() const { return record_.int16(L[F::DateMinderDefaultDate]); }
    void setDateMinderDefaultDate(qint16 v) { record_.setInt16(L[F::DateMinderDefaultDate], v); }
    qint16 DateMinderDays(int dateKind) const;
    void setDateMinderDays(int dateKind, qint16 v);

    // The raw record, for the import of earlier versions that copies reserved fields across.
    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    using F = Preference;
    static constexpr const auto& L = PreferencesLayout;

    void FillDefaults();

    qel::text::FixedRecord record_;
};

} // namespace qel::core

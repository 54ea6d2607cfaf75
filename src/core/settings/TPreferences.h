#pragma once

#include "core/settings/SettingsResult.h"
#include "core/settings/SharedRecordSave.h"
#include "platform/text/FixedRecord.h"

#include <QString>

#include <optional>

namespace qel::core {

// The preferences shared by every workstation of a data-file set: 1040 bytes in
// "QELPreferences.ZRV" of the data folder. Texts are cut to their capacity on assignment.
class TPreferences {
public:
    static constexpr int RecordSize = 1040;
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

    QString DefaultAreaCode() const { return record_.text(41, 3); }
    // An area code as typed, without the blanks around it; nothing when it holds other than digits
    // (it is put in front of every new phone number).
    static std::optional<QString> TypedAreaCode(const QString& typed);
    static QString AreaCodeRefusal();
    void setDefaultAreaCode(const QString& v) { record_.setText(41, 3, v); }
    // address 0-2, line 0-3
    QString ReturnAddresses(int address, int line) const;
    void setReturnAddresses(int address, int line, const QString& v);

    QString NewMembershipStatus() const { return record_.text(552, 30); }
    void setNewMembershipStatus(const QString& v) { record_.setText(552, 30, v); }
    QString NewSSDept() const { return record_.text(583, 30); }
    void setNewSSDept(const QString& v) { record_.setText(583, 30, v); }
    QString NewMaritalStatus() const { return record_.text(614, 30); }
    void setNewMaritalStatus(const QString& v) { record_.setText(614, 30, v); }
    QString NewGender() const { return record_.text(645, 30); }
    void setNewGender(const QString& v) { record_.setText(645, 30, v); }
    QString NewUser4() const { return record_.text(676, 30); }
    void setNewUser4(const QString& v) { record_.setText(676, 30, v); }
    QString NewAffiliation() const { return record_.text(707, 30); }
    void setNewAffiliation(const QString& v) { record_.setText(707, 30, v); }

    bool NewTrackAddressChanges() const { return record_.flag(738); }
    void setNewTrackAddressChanges(bool v) { record_.setFlag(738, v); }
    bool NewMemberHousehold() const { return record_.flag(739); }
    void setNewMemberHousehold(bool v) { record_.setFlag(739, v); }
    bool NewIncludeFamilyInDirectory() const { return record_.flag(740); }
    void setNewIncludeFamilyInDirectory(bool v) { record_.setFlag(740, v); }
    bool NewFrontDeskOK() const { return record_.flag(741); }
    void setNewFrontDeskOK(bool v) { record_.setFlag(741, v); }
    bool NewIncludeInDirectory() const { return record_.flag(742); }
    void setNewIncludeInDirectory(bool v) { record_.setFlag(742, v); }
    // status: FamilyStatusIndex
    bool NewsletterByFamilyStatus(int status) const;
    void setNewsletterByFamilyStatus(int status, bool v);
    bool NewRegularAttender() const { return record_.flag(751); }
    void setNewRegularAttender(bool v) { record_.setFlag(751, v); }

    // field: UserFieldIndex
    QString UserFieldCaptions(int field) const;
    void setUserFieldCaptions(int field, const QString& v);

    QString BackupPath() const { return record_.text(857, 60); }
    void setBackupPath(const QString& v) { record_.setText(857, 60, v); }
    QString MergePath() const { return record_.text(918, 60); }
    void setMergePath(const QString& v) { record_.setText(918, 60, v); }
    qint16 LineShade() const { return record_.int16(980); }
    void setLineShade(qint16 v) { record_.setInt16(980, v); }
    bool FormalAddsMiddleName() const { return record_.flag(983); }
    void setFormalAddsMiddleName(bool v) { record_.setFlag(983, v); }
    bool FormalAddsSuffix() const { return record_.flag(984); }
    void setFormalAddsSuffix(bool v) { record_.setFlag(984, v); }
    // output: OutputIndex
    bool InformalByOutput(int output) const;
    void setInformalByOutput(int output, bool v);
    bool PickersUseGoesBy() const { return record_.flag(993); }
    void setPickersUseGoesBy(bool v) { record_.setFlag(993, v); }
    double LabelOffsetLeft() const { return record_.real(1000); }
    void setLabelOffsetLeft(double v) { record_.setReal(1000, v); }
    double LabelOffsetTop() const { return record_.real(1008); }
    void setLabelOffsetTop(double v) { record_.setReal(1008, v); }
    // 0 Birth, 1 Anniversary, 2 Baptism, 3 Joining, 4-7 User Date 1-4
    qint16 DateMinderDefaultDate() const { return record_.int16(1020); }
    void setDateMinderDefaultDate(qint16 v) { record_.setInt16(1020, v); }
    qint16 DateMinderDays(int dateKind) const;
    void setDateMinderDays(int dateKind, qint16 v);

    // The raw record, for the import of earlier versions that copies reserved fields across.
    const qel::text::FixedRecord& record() const { return record_; }
    qel::text::FixedRecord& record() { return record_; }

private:
    void FillDefaults();

    qel::text::FixedRecord record_;
};

} // namespace qel::core

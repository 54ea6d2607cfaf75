/*
 * Keeps the shared preferences of a set in a fixed-size record laid out by PreferencesLayout, with
 * indexed accessors for its array fields. The record is written in one of three ways: a merged
 * save against the copy a window showed, a whole replacement, or a first save of a new set's
 * defaults. The first two go through SaveSharedRecord, which checks the folder's mayChange and
 * locks the file, and resultOf folds its outcome into a SettingsResult. The new set's defaults are
 * written directly by SettingsFile. TypedAreaCode and AreaCodeRefusal check the typed area code.
 */
#include "core/settings/TPreferences.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

#include <iterator>
#include <stdexcept>

namespace qel::core {

namespace {

using TextField = qel::text::FieldOf<qel::text::FieldType::Text>;
using FlagField = qel::text::FieldOf<qel::text::FieldType::Flag>;

// The three return addresses are separate layout fields. They are gathered here so that one index
// picks the field and the line picks the element within it.
constexpr TextField ReturnAddressFields[] = {PreferencesLayout[Preference::ReturnAddress1],
                                             PreferencesLayout[Preference::ReturnAddress2],
                                             PreferencesLayout[Preference::ReturnAddress3]};
// The informal-by-output flags span two layout fields. ElementOf maps an output index to one of
// these fields and an element within it.
constexpr FlagField InformalFields[] = {PreferencesLayout[Preference::InformalByOutput],
                                        PreferencesLayout[Preference::InformalByLaterOutput]};

TextField returnAddress(int address)
{
    // Only 0 to 2 are allowed: an address of 3 or -1 throws rather than reading past the three
    // fields.
    if (address < 0 || address >= int(std::size(ReturnAddressFields)))
        throw std::out_of_range("settings field index");
    return ReturnAddressFields[address];
}

SettingsResult resultOf(const SharedRecordSave& saved)
{
    // A refused save becomes not ok while keeping refused and its message, which names the fields
    // that kept their stored values.
    return {saved.ok && !saved.refused, saved.message, saved.refused};
}

} // namespace

TPreferences::TPreferences() : record_(RecordSize) {}

QString TPreferences::FileName(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileTitle));
}

SettingsResult TPreferences::LoadPreferences(const QString& folder)
{
    return SettingsFile::LoadOrInstallDefaults(record_, FileName(folder), [this] { FillDefaults(); });
}

SettingsResult TPreferences::SavePreferences(const TPreferences& shown, const SharedFolder& folder)
{
    // `shown` is the preferences as the window showed them. Only the fields in which this record
    // differs from it are written onto the stored file.
    return resultOf(SaveSharedRecord(&shown.record_, record_, FileName(folder.path),
                                     qel::text::CaptionedFieldsOf<PreferencesLayout>(), folder.mayChange));
}

SettingsResult TPreferences::ReplacePreferences(const SharedFolder& folder)
{
    // With no shown copy, the whole record replaces the file and none of its current values are
    // kept. The rights are still checked.
    return resultOf(SaveSharedRecord(nullptr, record_, FileName(folder.path),
                                     qel::text::CaptionedFieldsOf<PreferencesLayout>(), folder.mayChange));
}

SettingsResult TPreferences::SetDefaultPreferences(const QString& folder, const QString& areaCode)
{
    // The area code is set after FillDefaults, because FillDefaults clears the record and would
    // erase it.
    FillDefaults();
    setDefaultAreaCode(areaCode);
    // The first record of a new set, which no one shares yet: made whatever the group of the set
    // used before.
    return SettingsFile::Save(record_, FileName(folder));
}

void TPreferences::FillDefaults()
{
    record_.clear();
    const QString undefined = QStringLiteral("Unknown/Undefined");
    setNewMembershipStatus(undefined);
    setNewSSDept(undefined);
    setNewMaritalStatus(undefined);
    setNewGender(undefined);
    setNewUser4(undefined);
    setNewAffiliation(undefined);
    setNewTrackAddressChanges(true);
    setNewMemberHousehold(true);
    setNewIncludeFamilyInDirectory(true);
    setNewFrontDeskOK(true);
    setNewIncludeInDirectory(true);
    // One flag for each of the eight family statuses, switched on for statuses 0, 2, 3, 5 and 7.
    const bool newsletter[] = {true, false, true, true, false, true, false, true};
    for (int i = 0; i < 8; ++i)
        setNewsletterByFamilyStatus(i, newsletter[i]);
    setNewRegularAttender(true);
    const char* captions[] = {"User 1", "User 2", "User 3", "Ethnicity",
                              "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
    for (int i = 0; i < 8; ++i)
        setUserFieldCaptions(i, QLatin1String(captions[i]));
    setBackupPath(SettingsFile::HomeFolder());
    setLineShade(4);
    record_.setByte(982, 1);  // reserved, written as the older versions did
    // One flag for each of ten outputs, switched on for outputs 3, 4, 5, 7, 8 and 9.
    const bool informal[] = {false, false, false, true, true, true, false, true, true, true};
    for (int i = 0; i < 10; ++i)
        setInformalByOutput(i, informal[i]);
    setPickersUseGoesBy(true);
}

QString TPreferences::ReturnAddresses(int address, int line) const
{
    return record_.text(returnAddress(address), line);
}

void TPreferences::setReturnAddresses(int address, int line, const QString& v)
{
    record_.setText(returnAddress(address), v, line);
}

bool TPreferences::NewsletterByFamilyStatus(int status) const
{
    return record_.flag(L[F::NewsletterByFamilyStatus], status);
}

void TPreferences::setNewsletterByFamilyStatus(int status, bool v)
{
    record_.setFlag(L[F::NewsletterByFamilyStatus], v, status);
}

QString TPreferences::UserFieldCaptions(int field) const
{
    return record_.text(L[F::UserFieldCaptions], field);
}

void TPreferences::setUserFieldCaptions(int field, const QString& v)
{
    record_.setText(L[F::UserFieldCaptions], v, field);
}

bool TPreferences::InformalByOutput(int output) const
{
    // Both accessors go through ElementOf, so the same index picks the same field and element for
    // reading and writing.
    const auto informal = qel::text::ElementOf<qel::text::FieldType::Flag>(InformalFields, output);
    return record_.flag(informal.field, informal.element);
}

void TPreferences::setInformalByOutput(int output, bool v)
{
    const auto informal = qel::text::ElementOf<qel::text::FieldType::Flag>(InformalFields, output);
    record_.setFlag(informal.field, v, informal.element);
}

qint16 TPreferences::DateMinderDays(int dateKind) const
{
    return record_.int16(L[F::DateMinderDays], dateKind);
}

void TPreferences::setDateMinderDays(int dateKind, qint16 v)
{
    record_.setInt16(L[F::DateMinderDays], v, dateKind);
}

std::optional<QString> TPreferences::TypedAreaCode(const QString& typed)
{
    // Surrounding spaces are dropped: " 416 " gives "416", while "41-6" gives nothing. An empty or
    // all-space entry passes as an empty code.
    const QString code = typed.trimmed();
    // Only the ASCII characters '0' to '9' pass; digits of other scripts are refused.
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return code;
}

QString TPreferences::AreaCodeRefusal()
{
    return QStringLiteral("The telephone area code may hold digits only.");
}

} // namespace qel::core

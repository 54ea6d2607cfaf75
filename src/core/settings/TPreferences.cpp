#include "core/settings/TPreferences.h"

#include "core/settings/SettingsFile.h"
#include "core/settings/SharedSettingsRights.h"

#include <stdexcept>

namespace qel::core {

namespace {

constexpr int returnAddressesOffset = 45;
constexpr int addressTextSize = 41;
constexpr int newsletterOffset = 743;
constexpr int userCaptionsOffset = 753;
constexpr int userCaptionSize = 13;
constexpr int informalFirstOffset = 985;
constexpr int informalLastOffset = 1016;  // the last two outputs came later, after the doubles
constexpr int preferencesDateMinderDaysOffset = 1022;

int checked(int index, int count)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("settings field index");
    return index;
}

} // namespace

TPreferences::TPreferences() : record_(RecordSize) {}

SettingsResult TPreferences::LoadPreferences()
{
    return SettingsFile::LoadOrInstallDefaults(record_, FileName(), [this] { FillDefaults(); });
}

SettingsResult TPreferences::SavePreferences() const
{
    const qel::text::RecordSave saved = SaveSharedRecord(record_, FileName());
    return {saved.ok, saved.error};
}

namespace {

// Offset and size of every field of the record; bytes of no known field count one by one.
QList<std::pair<int, int>> fieldSpans()
{
    QList<std::pair<int, int>> known = {{41, 4}, {857, 61}, {918, 61}, {980, 2}, {1000, 8}, {1008, 8}, {1020, 2}};
    for (int i = 0; i < 12; ++i)
        known.append({returnAddressesOffset + i * addressTextSize, addressTextSize});
    for (int offset = 552; offset <= 707; offset += 31)
        known.append({offset, 31});
    for (int i = 0; i < 8; ++i) {
        known.append({userCaptionsOffset + i * userCaptionSize, userCaptionSize});
        known.append({preferencesDateMinderDaysOffset + i * 2, 2});
    }
    std::vector<bool> covered(TPreferences::RecordSize, false);
    for (const auto& [offset, size] : known)
        for (int i = offset; i < offset + size; ++i)
            covered[size_t(i)] = true;
    for (int i = 0; i < TPreferences::RecordSize; ++i)
        if (!covered[size_t(i)])
            known.append({i, 1});
    return known;
}

} // namespace

SettingsResult TPreferences::SaveChangedPreferences(const TPreferences& before)
{
    // A file that cannot be read holds nothing to keep: the whole record is written as before.
    TPreferences current;
    if (!current.LoadPreferences())
        return SavePreferences();
    static const QList<std::pair<int, int>> spans = fieldSpans();
    QByteArray merged = current.record_.bytes();
    const QByteArray& was = before.record_.bytes();
    const QByteArray& now = record_.bytes();
    for (const auto& [offset, size] : spans)
        if (now.mid(offset, size) != was.mid(offset, size))
            merged.replace(offset, size, now.mid(offset, size));
    record_.setBytes(merged);
    return SavePreferences();
}

SettingsResult TPreferences::SetDefaultPreferences(const QString& areaCode)
{
    FillDefaults();
    setDefaultAreaCode(areaCode);
    // The first record of a new set, which no one shares yet: made whatever the group of the set
    // used before.
    return SettingsFile::Save(record_, FileName());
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
    const bool informal[] = {false, false, false, true, true, true, false, true, true, true};
    for (int i = 0; i < 10; ++i)
        setInformalByOutput(i, informal[i]);
    setPickersUseGoesBy(true);
}

QString TPreferences::ReturnAddresses(int address, int line) const
{
    return record_.text(returnAddressesOffset
                            + (checked(address, 3) * 4 + checked(line, 4)) * addressTextSize,
                        40);
}

void TPreferences::setReturnAddresses(int address, int line, const QString& v)
{
    record_.setText(returnAddressesOffset
                        + (checked(address, 3) * 4 + checked(line, 4)) * addressTextSize,
                    40, v);
}

bool TPreferences::NewsletterByFamilyStatus(int status) const
{
    return record_.flag(newsletterOffset + checked(status, 8));
}

void TPreferences::setNewsletterByFamilyStatus(int status, bool v)
{
    record_.setFlag(newsletterOffset + checked(status, 8), v);
}

QString TPreferences::UserFieldCaptions(int field) const
{
    return record_.text(userCaptionsOffset + checked(field, 8) * userCaptionSize, 12);
}

void TPreferences::setUserFieldCaptions(int field, const QString& v)
{
    record_.setText(userCaptionsOffset + checked(field, 8) * userCaptionSize, 12, v);
}

namespace {

int informalOffset(int output)
{
    return output < 8 ? informalFirstOffset + checked(output, 10)
                      : informalLastOffset + checked(output, 10) - 8;
}

} // namespace

bool TPreferences::InformalByOutput(int output) const
{
    return record_.flag(informalOffset(output));
}

void TPreferences::setInformalByOutput(int output, bool v)
{
    record_.setFlag(informalOffset(output), v);
}

qint16 TPreferences::DateMinderDays(int dateKind) const
{
    return record_.int16(preferencesDateMinderDaysOffset + checked(dateKind, 8) * 2);
}

void TPreferences::setDateMinderDays(int dateKind, qint16 v)
{
    record_.setInt16(preferencesDateMinderDaysOffset + checked(dateKind, 8) * 2, v);
}

std::optional<QString> TPreferences::TypedAreaCode(const QString& typed)
{
    const QString code = typed.trimmed();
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

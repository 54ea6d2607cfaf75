#include "core/settings/TPreferences.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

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

int informalOffset(int output)
{
    return output < 8 ? informalFirstOffset + checked(output, 10)
                      : informalLastOffset + checked(output, 10) - 8;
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

SettingsResult TPreferences::ReadPreferencesAgain(const QString& folder)
{
    qel::text::FixedRecord stored(RecordSize);
    QString why;
    const QString path = FileName(folder);
    switch (qel::text::loadRecordFile(stored, path, qel::text::SettingsRecordFile, &why)) {
    case qel::text::RecordLoad::Loaded: record_ = stored; break;
    case qel::text::RecordLoad::Unreadable:
        return {false, QStringLiteral("The settings file\r%1\rcannot be read. The window shows the settings as they "
                                      "were read before.\r%2")
                           .arg(QDir::toNativeSeparators(path), why)};
    case qel::text::RecordLoad::Missing:
    case qel::text::RecordLoad::TooShort: break;
    }
    return {};
}

namespace {

// Every field of the record, as the windows that change it name it.
const QList<qel::text::RecordField>& preferencesFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned = [] {
        QList<RecordField> f{
            RecordField::text(41, 3, QStringLiteral("Default area code")),
            RecordField::text(552, 30, QStringLiteral("Membership Status")),
            RecordField::text(583, 30, QStringLiteral("SS Class/Division")),
            RecordField::text(614, 30, QStringLiteral("Marital Status")),
            RecordField::text(645, 30, QStringLiteral("Gender")),
            RecordField::text(676, 30, QStringLiteral("User 4 default")),
            RecordField::text(707, 30, QStringLiteral("Affiliation")),
            RecordField::flag(738, QStringLiteral("Track address changes")),
            RecordField::flag(739, QStringLiteral("Member household")),
            RecordField::flag(740, QStringLiteral("Include family in directory")),
            RecordField::flag(741, QStringLiteral("Available to Front Desk")),
            RecordField::flag(742, QStringLiteral("Include individual in directory")),
            RecordField::flag(751, QStringLiteral("Regular attender")),
            RecordField::text(857, 60, QStringLiteral("Backup path")),
            RecordField::text(918, 60, QStringLiteral("Default path for mail-merge files")),
            RecordField::int16(980, QStringLiteral("Line shade")),
            RecordField::flag(983, QStringLiteral("Middle name/initial")),
            RecordField::flag(984, QStringLiteral("Suffix")),
            RecordField::flag(993, QStringLiteral("Name lists show Goes By")),
            RecordField::real(1000, QStringLiteral("Offset from Left")),
            RecordField::real(1008, QStringLiteral("Offset from Top")),
            RecordField::int16(1020, QStringLiteral("Date minder default date")),
        };
        for (int address = 0; address < 3; ++address)
            for (int line = 0; line < 4; ++line)
                f << RecordField::text(returnAddressesOffset + (address * 4 + line) * addressTextSize, 40,
                                       QStringLiteral("Return address %1, line %2").arg(address + 1).arg(line + 1));
        const char* const newsletter[] = {"Husband", "Wife", "Single adult", "Single parent", "Minor child",
                                          "Adult child", "Other Dependent", "Partner"};
        for (int i = 0; i < 8; ++i)
            f << RecordField::flag(newsletterOffset + i, QStringLiteral("%1 gets newsletter").arg(QLatin1String(newsletter[i])));
        const char* const userFields[] = {"User 1", "User 2", "User 3", "User 4",
                                          "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
        const char* const dateKinds[] = {"Birth", "Anniversary", "Baptism", "Joining",
                                         "User Date 1", "User Date 2", "User Date 3", "User Date 4"};
        for (int i = 0; i < 8; ++i) {
            f << RecordField::text(userCaptionsOffset + i * userCaptionSize, 12,
                                   QStringLiteral("User field name %1").arg(QLatin1String(userFields[i])));
            f << RecordField::int16(preferencesDateMinderDaysOffset + i * 2,
                                    QStringLiteral("Date minder days: %1").arg(QLatin1String(dateKinds[i])));
        }
        const char* const outputs[] = {"Mailing Labels", "Postcards", "Envelopes", "Name, Address, Phone", "Offices, Phone",
                                       "Visitation Reports", "Contributions Statements", "Family Visitation Cards",
                                       "Name Only", "All Other Forms"};
        for (int i = 0; i < 10; ++i)
            f << RecordField::flag(informalOffset(i), QStringLiteral("Name formality: %1").arg(QLatin1String(outputs[i])));
        return f;
    }();
    return captioned;
}

SettingsResult resultOf(const SharedRecordSave& saved)
{
    return {saved.ok && !saved.refused, saved.message, saved.refused};
}

} // namespace

SettingsResult TPreferences::SavePreferences(const TPreferences& shown, const SharedFolder& folder)
{
    return resultOf(
        SaveSharedRecord(&shown.record_, record_, FileName(folder.path), preferencesFields(), folder.mayChange));
}

SettingsResult TPreferences::ReplacePreferences(const SharedFolder& folder)
{
    return resultOf(SaveSharedRecord(nullptr, record_, FileName(folder.path), preferencesFields(), folder.mayChange));
}

SettingsResult TPreferences::SetDefaultPreferences(const QString& folder, const QString& areaCode)
{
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

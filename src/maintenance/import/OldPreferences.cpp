#include "maintenance/import/OldPreferences.h"

#include "core/FileInFolder.h"
#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "maintenance/import/OldRecordFields.h"

#include <array>

using qel::text::FixedRecord;

namespace qel::maintenance {

namespace {

constexpr int None = -1;   // the layout has no such field: the current value stays
constexpr int Zeroed = -2; // the field is set to 0

enum class Width { Bytes, ShortDefault };

// One field of the current record and where each old layout keeps it. A ShortDefault is a text of
// 30 in the current record and of 20 in the two older layouts.
struct Field {
    int current;
    int width;
    std::array<int, 3> at; // Record1040, Record984, Record960
    Width kind = Width::Bytes;
    bool dateMinder = false;
};

const std::array<Field, 25> Fields = {{
    {0, 41, {0, 0, 0}},
    {41, 4, {41, 41, 41}},
    {45, 12 * 41, {45, 45, 45}}, // three return addresses of four lines
    {544, 4, {544, 544, 544}},
    {548, 4, {548, 548, 548}},
    {552, 31, {552, 552, 552}, Width::ShortDefault},
    {583, 31, {583, 573, 573}, Width::ShortDefault},
    {614, 31, {614, 594, 594}, Width::ShortDefault},
    {645, 31, {645, 615, 615}, Width::ShortDefault},
    {676, 31, {676, 636, 636}, Width::ShortDefault},
    {707, 31, {707, 657, 657}, Width::ShortDefault},
    {738, 1, {738, 678, 678}},
    // The 960-byte record has one flag for new households, standing for all three.
    {739, 1, {739, 679, 679}},
    {740, 1, {740, 680, 679}},
    {741, 1, {741, 681, 679}},
    {742, 11, {742, 682, 680}},
    {753, 8 * 13, {753, 693, 691}}, // captions of the user fields
    {857, 61, {857, 797, 795}},
    {918, 61, {918, 858, 856}},
    {979, 1, {Zeroed, 919, 917}},
    {980, 2, {980, 920, 918}},
    {982, 15, {982, 922, 920}},
    {1000, 16, {1000, 944, 936}}, // the two label offsets
    {1016, 4, {1016, 960, 952}},
    {1020, 18, {1020, 964, None}, Width::Bytes, true},
}};

constexpr int OldDefaultCapacity = 20;

} // namespace

int OldPreferencesKind::size() const
{
    switch (layout) {
    case OldPrefsLayout::Record1040: return 1040;
    case OldPrefsLayout::Record984: return 984;
    case OldPrefsLayout::Record960: return 960;
    }
    return 0;
}

OldPreferencesKind OldPreferencesOf(const QString& year)
{
    if (year == QLatin1String("2008"))
        return {"QELPreferences.ZRV", OldPrefsLayout::Record1040, true};
    if (year == QLatin1String("2007") || year == QLatin1String("2006"))
        return {"Preferences.QEL", OldPrefsLayout::Record984, true};
    if (year == QLatin1String("2005"))
        return {"Preferences.QEL", OldPrefsLayout::Record984, false};
    return {"Preferences.QEL", OldPrefsLayout::Record960, false};
}

std::optional<FixedRecord> ReadOldPreferences(const OldPreferencesKind& kind, const QString& folder)
{
    FixedRecord old(kind.size());
    const QString file = qel::core::ExistingFileInFolder(folder, QString::fromLatin1(kind.fileName));
    if (old.load(file) != qel::text::RecordLoad::Loaded)
        return std::nullopt;
    return old;
}

void MapOldPreferences(const FixedRecord& old, const OldPreferencesKind& kind, FixedRecord& current)
{
    const auto column = static_cast<size_t>(kind.layout);
    for (const Field& field : Fields) {
        const int at = field.at[column];
        if (at == None || (field.dateMinder && !kind.dateMinder))
            continue;
        if (at == Zeroed)
            ZeroRecordBytes(current, field.current, field.width);
        else if (field.kind == Width::ShortDefault && kind.layout != OldPrefsLayout::Record1040)
            CopyRecordText(old, at, OldDefaultCapacity, current, field.current, field.width - 1);
        else
            CopyRecordBytes(old, at, current, field.current, field.width);
    }
}

qel::core::SettingsResult StoreOldPreferences(qel::core::TPreferences& preferences, const OldPreferencesKind& kind,
                                              const FixedRecord& old)
{
    const FixedRecord before = preferences.record();
    MapOldPreferences(old, kind, preferences.record());
    qel::core::SettingsResult saved = preferences.ReplacePreferences(qel::core::SharedSettingsFolder());
    if (!saved)
        preferences.record() = before;
    return saved;
}

} // namespace qel::maintenance

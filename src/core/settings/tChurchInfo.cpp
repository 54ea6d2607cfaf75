#include "core/settings/tChurchInfo.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

namespace qel::core {

tChurchInfo::tChurchInfo() : record_(RecordSize) {}

SettingsResult tChurchInfo::LoadChurchInfo()
{
    switch (record_.load(FileName())) {
    case qel::text::RecordLoad::Loaded:
    case qel::text::RecordLoad::Missing: return {};
    case qel::text::RecordLoad::TooShort:
    case qel::text::RecordLoad::Unreadable: break;
    }
    return {false, QStringLiteral("The church information file\r%1\ris damaged or cannot be read; "
                                  "it was left as it is.")
                       .arg(QDir::toNativeSeparators(FileName()))};
}

SettingsResult tChurchInfo::SaveChurchInfo() const
{
    return SettingsFile::Save(record_, FileName());
}

} // namespace qel::core

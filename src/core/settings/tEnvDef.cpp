/*
 * Maps each envelope feed position to its four print positions and loads, reads, saves and resets
 * the envelope record. LoadEnvDef lets SettingsFile install the defaults, while ReadEnvDef only
 * falls back to them in memory. ApplyFeedPosition keeps the feed byte and the positions in step,
 * and FillDefaults relies on it.
 */
#include "core/settings/tEnvDef.h"

#include "core/settings/SettingsFile.h"

#include <QDir>

namespace qel::core {

tEnvDef::Positions tEnvDef::PositionsOfFeed(FeedPositionValue feed)
{
    switch (feed) {
    case fpLeft: return {0.5, 0.4, 2.2, 4.75};
    case fpRight: return {4.5, 0.4, 6.56, 4.75};
    case fpCenter: break;
    }
    // Center, and any value not listed above, gets return top 0.5-style positions of 2.3, 0.4 and
    // delivery 4.25, 4.75.
    return {2.3, 0.4, 4.25, 4.75};
}

tEnvDef::tEnvDef() : record_(RecordSize) {}

QString tEnvDef::FileName(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileTitle));
}

SettingsResult tEnvDef::LoadEnvDef(const QString& folder)
{
    return SettingsFile::LoadOrInstallDefaults(record_, FileName(folder), [this] { FillDefaults(); });
}

void tEnvDef::ReadEnvDef(const QString& folder)
{
    // Unlike LoadEnvDef, any result other than Loaded fills the defaults with nothing reported and
    // nothing written.
    if (qel::text::loadRecordFile(record_, FileName(folder), qel::text::SettingsRecordFile) != qel::text::RecordLoad::Loaded)
        FillDefaults();
}

SettingsResult tEnvDef::SaveEnvDef(const QString& folder) const
{
    return SettingsFile::Save(record_, FileName(folder));
}

SettingsResult tEnvDef::SetDefaultEnvDef(const QString& folder)
{
    FillDefaults();
    return SaveEnvDef(folder);
}

void tEnvDef::ApplyFeedPosition(FeedPositionValue feed)
{
    setFeedPosition(feed);
    const Positions p = PositionsOfFeed(feed);
    setReturnTop(p.ReturnTop);
    setReturnLeft(p.ReturnLeft);
    setDeliveryTop(p.DeliveryTop);
    setDeliveryLeft(p.DeliveryLeft);
}

void tEnvDef::FillDefaults()
{
    record_.clear();
    ApplyFeedPosition(fpCenter);
    setOrientation(orLandscape);
    const tFontSpec font{QStringLiteral("Times New Roman"), 12, 0};
    setReturnNameFont(font);
    setReturnAddressFont(font);
    setDeliveryFont(font);
}

} // namespace qel::core

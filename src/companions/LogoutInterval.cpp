#include "companions/LogoutInterval.h"

#include "companions/CompanionsState.h"
#include "core/FileInFolder.h"
#include "core/ProgramState.h"
#include "core/settings/SettingsFile.h"
#include "platform/text/FixedRecord.h"

using namespace qel::core;

namespace qel::companions {

const std::array<LogoutChoice, 9> LogoutChoices = {{
    {"No disconnect / not on a network", 0},
    {"3 minutes", 180000},
    {"5 minutes", 300000},
    {"10 minutes", 600000},
    {"15 minutes", 900000},
    {"20 minutes", 1200000},
    {"30 minutes", 1800000},
    {"45 minutes", 2700000},
    {"60 minutes", 3600000},
}};

namespace {
constexpr int RecordSize = 4;
}

qint32 ReadLogoutIntervalFile(const QString& path)
{
    qel::text::FixedRecord record(RecordSize);
    if (record.load(path) != qel::text::RecordLoad::Loaded)
        return 0;
    // 0 is "never". Anything else below the shortest choice is no interval anyone chose (it would
    // log out at once after every login), yet whoever wrote it wanted a logout: the shortest one.
    const qint32 interval = record.int32(0);
    const qint32 shortest = LogoutChoices[1].interval;
    return interval == 0 || interval >= shortest ? interval : shortest;
}

SettingsResult SaveLogoutIntervalFile(const QString& path, qint32 interval)
{
    qel::text::FixedRecord record(RecordSize);
    record.setInt32(0, interval);
    return SettingsFile::Save(record, path);
}

QString LogoutTimerPath()
{
    return FileInFolder(Program().SystemDir, QString::fromLatin1(LogoutTimerFileName));
}

void ReadLogoutInterval()
{
    Companions().LogoutInterval = ReadLogoutIntervalFile(LogoutTimerPath());
}

SettingsResult SaveLogoutInterval()
{
    return SaveLogoutIntervalFile(LogoutTimerPath(), Companions().LogoutInterval);
}

} // namespace qel::companions

#include "SetSoleUse.h"

#include "core/data/TDM.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

bool ExclusiveAccessProbe(TDM& dm)
{
    qel::db::Table& family = *dm.tbFamilyInfo;
    const bool wasExclusive = family.isExclusive();
    family.close();
    family.setExclusive(true);
    bool sole = true;
    try {
        family.open();
    } catch (const qel::db::Error& e) {
        if (e.kind() == qel::db::ErrorKind::Usage || e.kind() == qel::db::ErrorKind::Validation)
            throw;
        sole = false;
    }
    family.close();
    family.setExclusive(wasExclusive);
    return sole;
}

DisconnectedSet::DisconnectedSet(TDM& dm)
    : dm_(dm)
    , databaseFile_(dm.QELDatabase().databaseFile())
{
    dm_.QELDatabase().close();
}

DisconnectedSet::~DisconnectedSet()
{
    Reconnect();
}

std::optional<QString> DisconnectedSet::Reconnect()
{
    if (reconnected_)
        return std::nullopt;
    reconnected_ = true;
    if (databaseFile_.isEmpty())
        return QStringLiteral("The data file set was not connected.");
    try {
        dm_.QELDatabase().openSqlite(databaseFile_);
    } catch (const qel::db::Error& e) {
        return e.userMessage();
    }
    return std::nullopt;
}

SoleUseResult RunWithSoleUse(TDM& dm, const std::function<void()>& work, const std::function<void()>& afterReconnect)
{
    dm.CloseMainDataFiles();
    if (!ExclusiveAccessProbe(dm)) {
        dm.OpenMainDataFiles();
        return SoleUseResult::InUse;
    }
    std::optional<QString> failure;
    {
        DisconnectedSet closed(dm);
        work();
        failure = closed.Reconnect();
    }
    if (failure)
        return SoleUseResult::NotReconnected;
    if (afterReconnect)
        afterReconnect();
    dm.OpenMainDataFiles();
    return SoleUseResult::Ran;
}

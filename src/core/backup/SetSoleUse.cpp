#include "SetSoleUse.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ExclusiveUse.h"
#include "platform/db/SessionFiles.h"
#include "platform/db/TableLock.h"

namespace qel::core {

bool ExclusiveAccessProbe(TDM& dm)
{
    qel::db::Table& family = *dm.tbFamilyInfo;
    const qel::db::ExclusiveUse sole(family);
    try {
        family.open();
    } catch (const qel::db::Error& e) {
        if (e.kind() == qel::db::ErrorKind::Usage || e.kind() == qel::db::ErrorKind::Validation)
            throw;
        return false;
    }
    return true;
}

bool NoOneElseConnected(TDM& dm)
{
    dm.CloseMainDataFiles();
    const bool alone = ExclusiveAccessProbe(dm);
    dm.OpenMainDataFiles();
    return alone;
}

QStringList OtherUsersOfSet(TDM& dm)
{
    try {
        return qel::db::TableLock::holders(dm.QELDatabase(), dm.tbFamilyInfo->name());
    } catch (const qel::db::Error& e) {
        qel::db::logError(e); // the refusal stands without the names
        return {};
    }
}

std::optional<SoleUseHold> HoldLocalSet(const QString& dataFolder, const QString& doing)
{
    try {
        SoleUseHold hold{nullptr, nullptr,
                         qel::db::TableLock::acquireInFolder(dataFolder, schema::FamilyTable, qel::db::LockMode::Exclusive,
                                                             qel::db::LockWait::Bounded)};
        hold.named = qel::db::keepSessionFile(hold.lock.get(), dataFolder, qel::db::programOnWorkstation(doing));
        return hold;
    } catch (const qel::db::LockError&) {
        return std::nullopt;
    }
}

std::optional<SoleUseHold> HoldSoleUse(TDM& dm, const QString& doing)
{
    const QString dataFolder = dm.QELDatabase().dataFolder();
    if (!dataFolder.isEmpty())
        return HoldLocalSet(dataFolder, doing);
    try {
        auto session = std::make_unique<qel::db::Connection>();
        session->reopen(dm.QELDatabase().openedOn());
        session->describeSession(doing);
        auto lock = qel::db::TableLock::acquire(*session, dm.tbFamilyInfo->name(), qel::db::LockMode::Exclusive,
                                                qel::db::LockWait::Bounded);
        return SoleUseHold{std::move(session), nullptr, std::move(lock)};
    } catch (const qel::db::LockError&) {
        return std::nullopt;
    }
}

DisconnectedSet::DisconnectedSet(TDM& dm)
    : dm_(dm)
    , openedOn_(dm.QELDatabase().openedOn())
{
    dm_.QELDatabase().close();
}

DisconnectedSet::~DisconnectedSet()
{
    Reconnect();
}

void DisconnectedSet::StayDisconnected()
{
    reconnected_ = true;
}

std::optional<QString> DisconnectedSet::Reconnect()
{
    if (reconnected_)
        return std::nullopt;
    reconnected_ = true;
    if (openedOn_.databaseFile.isEmpty() && !openedOn_.server)
        return QStringLiteral("The data file set was not connected.");
    try {
        dm_.QELDatabase().reopen(openedOn_);
        UpgradeDataSet(dm_.QELDatabase()); // a restored backup may come from an earlier layout
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
        return e.userMessage();
    }
    return std::nullopt;
}

SoleUseResult RunWithSoleUse(TDM& dm, const SoleUseSteps& steps)
{
    dm.CloseMainDataFiles();
    std::optional<SoleUseHold> hold = HoldSoleUse(dm, steps.doing);
    if (!hold) {
        dm.OpenMainDataFiles();
        return SoleUseResult::InUse;
    }
    if (!steps.keepSoleUse)
        hold.reset();
    std::optional<QString> failure;
    bool elsewhere = false;
    {
        DisconnectedSet closed(dm);
        steps.work([&hold] { hold.reset(); });
        elsewhere = steps.reconnectTo && steps.reconnectTo() == ReconnectTo::Elsewhere;
        if (elsewhere)
            closed.StayDisconnected();
        else
            failure = closed.Reconnect();
    }
    hold.reset(); // our own tables open shared next
    if (elsewhere)
        return SoleUseResult::Elsewhere;
    if (failure)
        return SoleUseResult::NotReconnected;
    if (steps.afterReconnect)
        steps.afterReconnect();
    dm.OpenMainDataFiles();
    return SoleUseResult::Ran;
}

} // namespace qel::core

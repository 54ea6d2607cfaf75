/*
 * Asks TableLocksLeftOpen about the set on the connection and shows any warning under the caption;
 * a db::Error from looking is only logged.
 */
#include "core/login/TableLockWarning.h"

#include "core/schema/TableLockSetup.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompts.h"

namespace qel::core {

void WarnOfOpenTableLocks(const qel::db::Connection& connection, const QString& caption)
{
    try {
        if (const std::optional<QString> warning = TableLocksLeftOpen(connection))
            qel::ui::prompts().warning(caption, *warning);
    } catch (const qel::db::Error& e) {
        qel::db::logError(e);
    }
}

} // namespace qel::core

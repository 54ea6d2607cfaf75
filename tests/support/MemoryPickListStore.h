#pragma once

// The one-row PickLists table in memory, for tests of the pick-list routines and of the windows that
// read and write the lists.

#include "core/picklists/PickListStore.h"
#include "platform/db/Error.h"

#include <QMap>

#include <optional>

namespace qel::test {

class MemoryPickListStore final : public qel::core::PickListStore {
public:
    QString ReadMemo(qel::core::PickListId id) override
    {
        if (failReadOf == id)
            throw qel::db::DatabaseError(QStringLiteral("read failed"), QStringLiteral("driver"));
        return memos.value(id);
    }
    void WriteMemo(qel::core::PickListId id, const QString& memo) override
    {
        if (writeError)
            throw qel::db::DatabaseError(*writeError, QStringLiteral("driver"));
        memos[id] = memo;
        ++writes;
    }

    QMap<qel::core::PickListId, QString> memos;
    std::optional<qel::core::PickListId> failReadOf;  // the list whose reading fails
    std::optional<QString> writeError;                // every write fails with this message
    int writes = 0;
};

} // namespace qel::test

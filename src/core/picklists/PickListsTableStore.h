#pragma once

// The pick lists of the current set: the one row of PickLists, reached through the data module's
// table. The table is opened at the first read or write and closed when the store ends, so it is
// open only while a load, a reset or the editor runs.

#include "core/picklists/PickListStore.h"

namespace qel::db {
class Table;
}

namespace qel::core {

class TDM;

class PickListsTableStore final : public PickListStore {
public:
    explicit PickListsTableStore(qel::db::Table& pickLists);
    ~PickListsTableStore() override;
    PickListsTableStore(const PickListsTableStore&) = delete;
    PickListsTableStore& operator=(const PickListsTableStore&) = delete;

    // As stored now, also while the table stays open.
    QString ReadMemo(PickListId id) override;
    bool MayWrite() const override;
    // A failed post leaves the row as it was (the edit is cancelled) and throws.
    void WriteMemo(PickListId id, const QString& memo) override;
    void WriteMemos(const Memos& memos) override;

private:
    void ensureOpen();

    qel::db::Table& table_;
    bool openedHere_ = false;
};

// Fills the program-wide lists from the PickLists row of the data module `DM`.
void LoadPickLists();

// Lets the data module load the pick lists when it opens the main tables.
void InstallPickListLoading(TDM& dataModule);

} // namespace qel::core

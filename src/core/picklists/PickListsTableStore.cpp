/*
 * Implements PickListStore over the data module's PickLists table, always working on its first
 * row. ensureOpen opens the table at first use and remembers doing so, so the destructor closes
 * only a table this store opened. An already open table is refreshed unless it is in the middle of
 * an edit. Every write goes through WriteMemos as one edit and one post, cancelled if anything
 * throws. The two free functions build a short-lived store to fill the program-wide lists.
 */
#include "core/picklists/PickListsTableStore.h"

#include "core/data/TDM.h"
#include "platform/db/Permissions.h"
#include "platform/db/Table.h"

namespace qel::core {

PickListsTableStore::PickListsTableStore(qel::db::Table& pickLists)
    : table_(pickLists)
{
}

PickListsTableStore::~PickListsTableStore()
{
    if (openedHere_)
        table_.close();
}

void PickListsTableStore::ensureOpen()
{
    if (!table_.isOpen()) {
        table_.open();
        openedHere_ = true;
    } else if (!table_.isEditing()) {
        table_.refresh(); // what another workstation saved since the row was read
    }
    // Each read and write targets the first row, the only one the table is meant to hold.
    table_.first();
}

QString PickListsTableStore::ReadMemo(PickListId id)
{
    ensureOpen();
    // A table without a row gives an empty memo, which MemoToLines turns into an empty list.
    if (table_.isEmpty())
        return {};
    return table_.value(PickListMemoName(id)).toString();
}

bool PickListsTableStore::MayWrite() const
{
    return qel::db::MayWrite(table_.connection(), table_.definition().name);
}

void PickListsTableStore::WriteMemo(PickListId id, const QString& memo)
{
    WriteMemos({{id, memo}});
}

void PickListsTableStore::WriteMemos(const Memos& memos)
{
    ensureOpen();
    table_.edit();
    try {
        for (const auto& [id, memo] : memos)
            table_.setValue(PickListMemoName(id), memo);
        table_.post();
    } catch (...) {
        // Cancelling first leaves the table out of edit mode, so the next ensureOpen can refresh
        // it; then the database error goes on unchanged.
        table_.cancel();
        throw;
    }
}

void LoadPickLists()
{
    PickListsTableStore store(*Program().DM->tbPickLists);
    LoadPickLists(store);
}

void InstallPickListLoading(TDM& dataModule)
{
    // The handler holds a reference to dataModule, so it must not run after the data module is
    // gone.
    dataModule.LoadPickListsHandler = [&dataModule] {
        PickListsTableStore store(*dataModule.tbPickLists);
        LoadPickLists(store);
    };
}

} // namespace qel::core

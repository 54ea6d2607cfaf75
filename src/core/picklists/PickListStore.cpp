/*
 * Moves pick lists between a PickListStore and the program-wide lists. Loading reads every memo
 * before it assigns any list. Saving joins the items with CR LF. The batch save changes the
 * program-wide lists only after the store took every memo, so a write that throws leaves them
 * untouched.
 */
#include "core/picklists/PickListStore.h"

#include "core/picklists/PickListText.h"

#include <array>

namespace qel::core {

void LoadPickLists(PickListStore& store)
{
    // Read every memo before touching the lists, so that a failing read leaves them as they were.
    std::array<QStringList, PickListCount> loaded;
    for (PickListId id : AllPickLists())
        loaded.at(static_cast<int>(id)) = MemoToLines(store.ReadMemo(id));
    for (PickListId id : AllPickLists())
        PickListItems(id) = std::move(loaded.at(static_cast<int>(id)));
}

// The base version writes the memos one by one; if one throws, those written before it stay
// written. Stores that can post once override this.
void PickListStore::WriteMemos(const Memos& memos)
{
    for (const auto& [id, memo] : memos)
        WriteMemo(id, memo);
}

void SavePickList(PickListStore& store, PickListId id)
{
    store.WriteMemo(id, LinesToMemo(PickListItems(id), MemoBreakCRLF));
}

void SavePickLists(PickListStore& store, const QList<std::pair<PickListId, QStringList>>& lists)
{
    PickListStore::Memos memos;
    for (const auto& [id, lines] : lists)
        memos.append({id, LinesToMemo(lines, MemoBreakCRLF)});
    store.WriteMemos(memos);
    // Reached only when WriteMemos did not throw.
    for (const auto& [id, lines] : lists)
        PickListItems(id) = lines;
}

} // namespace qel::core

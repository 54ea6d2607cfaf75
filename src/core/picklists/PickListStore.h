#pragma once

// Where the pick lists are stored: the memo fields of the one-row PickLists table. The windows and
// LoadPickLists reach the row through this interface; writes throw the database's error unchanged.

#include "core/picklists/PickLists.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qel::core {

class PickListStore {
public:
    virtual ~PickListStore() = default;

    // The memo text of a list as stored.
    virtual QString ReadMemo(PickListId id) = 0;
    // The same for an editor's check that no one saved the list since it showed it; nothing when
    // the store keeps no list of its own for `id`.
    virtual std::optional<QString> StoredMemo(PickListId id) { return ReadMemo(id); }
    // Whether the user's group may write the lists: otherwise the windows offer no change.
    virtual bool MayWrite() const { return true; }
    // Puts the row in edit, writes the memo and posts it.
    virtual void WriteMemo(PickListId id, const QString& memo) = 0;
    // Writes several memos in one post where the store can, so that a failure writes none of them.
    using Memos = QList<std::pair<PickListId, QString>>;
    virtual void WriteMemos(const Memos& memos);
};

// Replaces each program-wide list by the lines of its memo.
void LoadPickLists(PickListStore& store);

// Writes a program-wide list to its memo, one item a line, lines joined by CR LF.
void SavePickList(PickListStore& store, PickListId id);

// Writes the lists' memos in one post; only then do the program-wide lists take the items.
void SavePickLists(PickListStore& store, const QList<std::pair<PickListId, QStringList>>& lists);

} // namespace qel::core

#pragma once

// A stored pick list as an editor's rows show it. Another workstation may save the list while the
// rows show it: the first change of the rows, and every save, first ask ChangedElsewhere, and a
// change it answers is refused, as a bound box refuses a key.

#include "core/picklists/PickLists.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::core {

class PickListStore;

class ShownPickList {
public:
    // The rows now show `items` of list `id` (just filled, or just saved): the next change is a
    // first one again.
    void Shown(PickListId id, const QStringList& items);

    // Nothing when the change may go on. Otherwise the refusal to tell the user, naming the list
    // `listCaption` with the list as stored and as shown (`typed` at a save, where the rows hold
    // more than was shown); the program-wide list then holds the stored items, which the editor
    // shows before it tells the refusal. A store that keeps no list of its own (a companion's list
    // without its file) has nothing to compare: the change goes on.
    std::optional<QString> ChangedElsewhere(PickListStore& store, const QString& listCaption,
                                            const std::optional<QStringList>& typed = std::nullopt);

private:
    std::optional<PickListId> id_;
    QStringList shown_;
    bool checked_ = false; // the first change found the list as shown
};

} // namespace qel::core

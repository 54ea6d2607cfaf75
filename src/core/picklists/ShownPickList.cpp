/*
 * Finds out whether another workstation changed a pick list while an editor shows it. Shown
 * records the list and the filled part of its items. ChangedElsewhere re-reads the stored memo and
 * compares the filled parts. On a difference it puts the stored items into the program-wide list,
 * records them as shown and returns the message. After one match, later checks without typed rows
 * skip the store until Shown runs again.
 */
#include "core/picklists/ShownPickList.h"

#include "core/picklists/PickListStore.h"
#include "core/picklists/PickListText.h"
#include "platform/db/ChangedElsewhere.h"

namespace qel::core {

namespace {

// The items up to the last one that holds text: blank lines after it are no part of the list.
QStringList filledPart(QStringList items)
{
    // {"a", "", " "} becomes {"a"}: blank and whitespace-only items at the end go, blank items
    // inside stay.
    while (!items.isEmpty() && items.last().trimmed().isEmpty())
        items.removeLast();
    return items;
}

QString words(const QStringList& items)
{
    return items.isEmpty() ? qel::db::emptyWords() : items.join(QStringLiteral(", "));
}

} // namespace

void ShownPickList::Shown(PickListId id, const QStringList& items)
{
    id_ = id;
    shown_ = filledPart(items);
    checked_ = false;
}

std::optional<QString> ShownPickList::ChangedElsewhere(PickListStore& store, const QString& listCaption,
                                                       const std::optional<QStringList>& typed)
{
    // Nothing is recorded yet, or an earlier change already matched the store and this is no save;
    // a save passes `typed` and always reads again.
    if (!id_ || (checked_ && !typed))
        return std::nullopt;
    const std::optional<QString> memo = store.StoredMemo(*id_);
    // With no memo the shown items are compared with themselves, so the check always passes.
    const QStringList stored = memo ? filledPart(MemoToLines(*memo)) : shown_;
    if (stored == shown_) {
        checked_ = true;
        return std::nullopt;
    }
    // The message shows what the user had: the typed rows at a save, else what was shown.
    const QStringList before = typed ? filledPart(*typed) : shown_;
    PickListItems(*id_) = stored;
    Shown(*id_, stored);
    return qel::db::changedElsewhereMessage(listCaption, QStringLiteral("list"), words(stored), words(before));
}

} // namespace qel::core

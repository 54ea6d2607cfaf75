/*
 * Holds the accounts being edited in a fixed array of 300 slots. Load and SetEntry trim or cut the
 * names; InsertLine and DeleteLine shift whole slots; List returns every slot up to the last
 * filled one.
 */
#include "contributions/accounts/AccountsBuffer.h"

#include <algorithm>

namespace qel::contributions {

void AccountsBuffer::Load(const QStringList& list)
{
    // Slots past the end of the list are cleared, so nothing from an earlier load remains.
    for (int row = 0; row < MaxAccounts; ++row)
        entries_[size_t(row)] = row < list.size() ? list[row].left(MaxLength) : QString();
}

void AccountsBuffer::SetEntry(int row, const QString& name)
{
    entries_.at(size_t(row)) = name.trimmed().left(MaxLength);
}

int AccountsBuffer::LastFilled() const
{
    for (int row = MaxAccounts - 1; row >= 0; --row)
        if (!entries_[size_t(row)].isEmpty())
            return row;
    return -1;
}

QStringList AccountsBuffer::List() const
{
    QStringList list;
    for (int row = 0; row <= LastFilled(); ++row)
        list << entries_[size_t(row)];
    return list;
}

AccountsBuffer::InsertResult AccountsBuffer::InsertLine(int row)
{
    if (IsEmpty())
        return InsertResult::Nothing;
    if (LastFilled() == MaxAccounts - 1)
        return InsertResult::Full;
    // Checked after the full test, so a bad row on a full buffer still reports Full.
    if (row < 0 || row >= MaxAccounts)
        return InsertResult::Nothing;
    // Slots row..298 move down one. The entry dropped from slot 299 is always empty, because a
    // full buffer was turned away above.
    std::move_backward(entries_.begin() + row, entries_.end() - 1, entries_.end());
    entries_[size_t(row)].clear();
    return InsertResult::Inserted;
}

bool AccountsBuffer::DeleteLine(int row)
{
    if (row < 0 || row > LastFilled())
        return false;
    // The slots after `row` move up one, and the last slot is cleared so the moved-up name there
    // is not duplicated.
    std::move(entries_.begin() + row + 1, entries_.end(), entries_.begin() + row);
    entries_.back().clear();
    return true;
}

} // namespace qel::contributions

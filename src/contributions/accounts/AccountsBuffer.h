#pragma once

// The editing buffer of the accounts list: 300 entries of at most 30 characters, in the user's
// order. Insert and delete work on the entries as typed, so that nothing typed is lost before it
// is saved; the saved list is the entries up to the last filled one, blank ones between included.

#include <QString>
#include <QStringList>

#include <array>

namespace qel::contributions {

class AccountsBuffer {
public:
    static constexpr int MaxAccounts = 300;
    static constexpr int MaxLength = 30;

    // Empties every entry, then fills them from `list` (at most 300 names, each cut to 30).
    void Load(const QStringList& list);
    const QString& Entry(int row) const { return entries_.at(size_t(row)); }
    // Blanks around the name are dropped; it is cut to 30 characters.
    void SetEntry(int row, const QString& name);

    bool IsEmpty() const { return LastFilled() < 0; }
    // The row of the last non-empty entry, -1 when all are empty.
    int LastFilled() const;
    QStringList List() const;

    enum class InsertResult { Nothing, Full, Inserted };
    // An empty entry at `row`, the ones from there on moved down by one. Nothing when all entries
    // are empty; Full when 300 names are there already.
    InsertResult InsertLine(int row);
    // Removes the entry at `row`, moving the ones after it up; false (nothing done) when all are
    // empty or `row` lies past the last name.
    bool DeleteLine(int row);

private:
    std::array<QString, MaxAccounts> entries_;
};

} // namespace qel::contributions

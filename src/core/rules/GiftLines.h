#pragma once

// What a gift counts wherever money is added up: each of its split rows, on the split's account;
// and a gift without split rows (earlier or imported data, an interrupted entry) once, with its
// stored "Total" and no account. Every sum of gifts is taken over these lines, so that a giver's
// total never depends on who adds it up.

#include <QString>

namespace qel::db {
class Select;
}

namespace qel::core {

// Joins their splits (ContribSplits, under "s") to the gifts of `select` (ContribRecords, under
// `giftAlias`) so that a gift without splits keeps one line, whose split columns are empty. A
// condition on the split's account leaves those lines out.
void JoinGiftLines(qel::db::Select& select, const QString& giftAlias);

// The lines that JoinGiftLines joined.
class GiftLines {
public:
    GiftLines(qel::db::Select& select, const QString& giftAlias);

    // The line's account (the split's, `noAccount` for a gift without splits) and amount (the
    // split's, the stored total of a gift without splits) as result columns named `as`.
    void addAccount(const QString& as, const QString& noAccount);
    void addAmount(const QString& as);

    // The SQL of the line's amount, for sums of a caller's own.
    QString amount() const;
    // Apart, for sums by the split's account, where the lines of gifts without splits and the
    // splits with a blank account group together: a split's amount (nothing on the line of a
    // gift without splits), and a gift without splits' stored total (nothing on a split's line).
    QString splitAmount() const;
    QString storedTotal() const;
    // The condition that holds on the line of a gift without splits.
    QString withoutSplits() const;

private:
    qel::db::Select& select_;
    QString giftAlias_;
};

} // namespace qel::core

#pragma once

// The people of the file in the order of their last names, walked along the name index a batch at
// a time, so that a register in name order of a large deposit need not wait for the engine to sort
// the whole deposit before its first page. A batch ends at a change of last name: the gifts of
// people whose names compare equal are sorted together, as one sort of the whole deposit puts
// them. People without a last name come first, as that sort puts them. A refusal of the user's
// rights or a database error throws.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

class DepositNameWalk {
public:
    // About `batchSize` people a batch (more where a last name goes on past it).
    DepositNameWalk(qel::db::Connection& connection, qsizetype batchSize);

    // The keys of the next batch of people; nothing after the last.
    std::optional<QList<qint32>> next();

private:
    // The people whose folded last name satisfies `condition` (on ?, bound to `values`), by name,
    // the first `limit` of them where given; the last one's folded name into `lastName`.
    QList<qint32> people(const QString& condition, const QVariantList& values, std::optional<qsizetype> limit,
                         QVariant* lastName = nullptr) const;

    qel::db::Connection& connection_;
    qsizetype batchSize_;
    bool begun_ = false;
    bool done_ = false;
    std::optional<QVariant> after_;  // the folded last name the walk has passed
};

} // namespace qel::contributions

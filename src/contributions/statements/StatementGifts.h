#pragma once

// The gifts of a statement run in one ordered pass, grouped by giver in name order ("Last Name",
// "First Name", "Indiv ID Num"). The first batch of givers is read first, along the index of
// names, with what its statements show, so that a long run's first page comes at once; the rest of
// the order follows a batch of givers at a time after the last one read, between the run's
// statements. Then, per batch of givers, either every gift of the run's dates with its splits
// (each giver's gifts by date and number, their splits in the order entered), or, where a
// statement shows only totals per account, the sums by account that the database adds up. A
// batch is read whole before the run looks anything else up on the connection (a server
// connection streams one result at a time). Gifts are read a batch at a time as the run goes, and
// so are the sums, so memory holds one batch of them whatever the size of the church (a run of one
// batch of givers adds up its sums in one pass over the range's gift lines in stored order where
// the range holds a good share of the gifts, which costs less than the engine's grouping of them).
// What the run's account lines cannot show (splits of accounts off the list, gifts without
// splits) is counted with the batches as they are read, and the gifts of givers no longer on file
// are looked for a batch of the gifts' givers at a time between statements: no read of the whole
// range holds up a page. The amount of a gift is the sum of its splits; a gift without splits (earlier or
// imported data) counts its stored "Total" under no account.

#include "contributions/giving/GiftLines.h"
#include "contributions/giving/GiversNotOnFile.h"
#include "platform/db/Currency.h"
#include "platform/db/RowsByKey.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace qel::db {
class Connection;
class Select;
}

namespace qel::contributions {

struct StatementSplit {
    QString account;
    qel::db::Currency amount;
};

struct StatementGift {
    qint64 giftID = 0;
    QDate date;
    QString checkNumber;
    qel::db::Currency storedTotal;  // the gift's "Total"
    std::vector<StatementSplit> splits;

    // The sum of the splits; the stored total when there are none.
    qel::db::Currency amount() const;
};

// A giver's gifts added up by account (accounts that differ only in capitals or trailing blanks
// are one), split at the current period's start; in order of `withoutSplits`, then `account`.
struct StatementAccountSum {
    QString account;             // trimmed and case-folded; "" for a blank account and gifts without splits
    bool withoutSplits = false;  // the stored totals of gifts without splits
    qel::db::Currency prior;     // gifts dated before the current period
    qel::db::Currency current;   // gifts from the current period's start on
};

struct StatementGiver {
    qint32 indivID = 0;
    qint32 familyID = 0;
    std::vector<StatementGift> gifts;  // read only when the range asks for them
    std::vector<StatementAccountSum> sums;
};

// Which gifts a run reads.
struct StatementGiftRange {
    QDate from;
    QDate to;
    QList<qint32> givers;  // empty: every giver
    QDate currentFrom;     // the current period's start: the sums' split
    bool withGifts = false;  // every gift with its splits, the sums added up from them
};

// The gifts' sums by account, split at `currentFrom`, as the database adds them up.
std::vector<StatementAccountSum> SumsOfGifts(const std::vector<StatementGift>& gifts, const QDate& currentFrom);
// The giver with its gifts and sums from `currentFrom` on only.
StatementGiver CurrentPeriodOf(const StatementGiver& giver, const QDate& currentFrom);

// How many splits of the run's gifts name each account that is not on `accounts` (compared
// without regard to case; a blank account is ""), in account order.
struct OffListAccount {
    QString account;
    int splits = 0;
};

// The lines of a run's gifts that its account lines cannot show, counted: the splits by stored
// account (NULL as ""), and the gifts without splits.
struct StatementLineCounts {
    QMap<QString, int> splitsByAccount;
    int giftsWithoutSplits = 0;
};

class StatementGiftReader {
public:
    // Reads the first batch of givers in order (RowsByKey::BatchSize of them unless given) with
    // their sums where the range reads no gifts, so that a long run's first statements come at
    // once; the rest of the order is read a batch of givers at a time after the last one read
    // (readAhead(), or when the run reaches it), and every other giver's sums when the run reaches
    // them. A refusal of the user's rights or a database error throws.
    StatementGiftReader(qel::db::Connection& connection, const StatementGiftRange& range,
                        qsizetype batchSize = qel::db::RowsByKey::BatchSize);

    // The givers read so far: all of them once wholeOrder().
    int giverCount() const { return int(order_.size()); }
    bool wholeOrder() const { return wholeOrder_; }
    // The givers' "Indiv ID Num" in the order nextGiver() gives them (so far).
    const QList<qint32>& giverOrder() const { return order_; }
    // The next giver with all of its gifts; nothing at the end.
    std::optional<StatementGiver> nextGiver();
    // One short read of what the run needs later, between two givers: the next batch of the order
    // until it is whole, then the next batch of the gifts' givers looked at for those no longer on
    // file. False when nothing is left to read ahead.
    bool readAhead();
    // Reads the rest of the order now (with the sums of its givers), where it is not read yet.
    void readWholeOrder();
    // The lines of every giver's gifts are counted (their batches read, or the range counted when
    // asked), and the gifts of givers no longer on file are found: what the notice of the whole run
    // tells costs no more reading.
    bool noticeRead() const;

    // What the run's account lines cannot show over the reader's range: the splits of accounts off
    // `accounts`, and the gifts without splits (GiftsWithoutSplits()). Counted with the sums or the
    // gifts as the run reads them, else in one pass over the range when asked before the run has
    // read them all; the gifts without splits are read by name only when there are some. Of the
    // whole run once wholeOrder().
    QList<OffListAccount> offListAccounts(const QStringList& accounts) const;
    QList<GiftWithoutSplits> giftsWithoutSplits() const;
    // The gifts of the range whose giver is no longer on file, by giver number: no statement
    // shows them (what readAhead() has not looked at yet is read now). None for a run of picked
    // givers.
    QList<GiverNotOnFile> giversNotOnFile() const;

private:
    // A giver's place in the order.
    struct OrderKey {
        QVariant lastName;
        QVariant firstName;
        qint32 indivID = 0;
    };
    // The next `count` givers of the range in name order after the last one read, appended to the
    // order; wholeOrder() once fewer come.
    void readOrder(qsizetype count);
    // Reads the order on until a batch of givers after the next one to give out is known, or the
    // order is whole.
    void readNextBatchOfOrder();
    // The range narrowed to `givers`.
    StatementGiftRange givenRange(const QList<qint32>& givers) const;
    // The next batch of givers with their gifts, into batch_, their lines counted.
    void readGifts();
    // The sums of every giver of a run whose order is one batch, their lines counted: in one pass
    // over the range's gifts in stored order where that wins, else in batches.
    void readEverySum();
    // The sums of the next batch of givers of the order from summedTo_ on.
    void readNextSums();
    // The sums of the givers that `gifts` (a range select with its splits) reads, into summed_,
    // counting their lines into runCounts_.
    void readSums(qel::db::Select gifts);
    // The same, added up here from the lines read straight from the engine, which costs less
    // than its grouping them; false, changing nothing, where the engine gives no such read.
    bool addUpLines(const qel::db::Select& gifts);
    // Every giver's sums, their lines counted, and the gifts of givers no longer on file, added up
    // here from the lines of the range's gifts read straight in their stored order; false,
    // changing nothing, where the engine gives no such read.
    bool tallyInStoredOrder();
    // The next batch of the givers the gifts name, in order of number; the gifts of the range of
    // those no longer on file counted into gone_ (the gifts that name no giver with the first
    // batch); false once every giver is looked at, and for a run of one batch, whose gifts are
    // looked at in one read.
    bool readGoneGivers() const;
    bool linesCounted() const;
    // The line counts: the run's, once it has read every giver's lines, else counted over the
    // range the first time they are asked for.
    const StatementLineCounts& lineCounts() const;

    qel::db::Connection& connection_;
    StatementGiftRange range_;
    qsizetype batchSize_;
    QList<qint32> order_;
    std::optional<OrderKey> lastRead_;  // the last giver of the order read
    bool wholeOrder_ = false;
    bool wholeAtOnce_ = false;  // the first batch held every giver
    qsizetype nextInOrder_ = 0;
    std::deque<StatementGiver> batch_;
    qsizetype summedTo_ = 0;                // the givers of the order whose sums are read
    QHash<qint32, StatementGiver> summed_;  // by "Indiv ID Num", until given out
    StatementLineCounts runCounts_;         // of the givers whose sums or gifts are read
    mutable std::optional<StatementLineCounts> rangeCounts_;
    // The gifts of givers no longer on file: counted with the sums (a run of one batch), or found
    // a batch of givers at a time after the giver numbered goneAfter_.
    mutable std::optional<QList<GiverNotOnFile>> notOnFile_;
    mutable std::map<std::optional<qint32>, GiverNotOnFile> gone_;
    mutable std::optional<qint32> goneAfter_;
};

// The run's gifts that have no split rows, in name and date order: who gave, when, and the
// stored total they count with.
QList<GiftWithoutSplits> GiftsWithoutSplits(qel::db::Connection& connection, const StatementGiftRange& range);

} // namespace qel::contributions

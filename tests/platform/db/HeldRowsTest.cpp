// The rows a long run holds by key: read a batch at a time as the run reaches them, held while it
// is near them, all let go once it holds its limit (four batches, or the holder's own), and a key
// without a row is held as such.
#include "platform/db/HeldRows.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <stdexcept>

using namespace qel::db;

namespace {

// A run over `count` keys, 1 to count, each with a row (its key as text) unless `withoutRow`
// says it has none, held by a holder of `Batches`; it counts its reads and the keys they read.
template <qsizetype Batches = 4>
struct LongRun {
    explicit LongRun(qint32 count, qint32 withoutRow = 0) : withoutRow(withoutRow)
    {
        for (qint32 key = 1; key <= count; ++key)
            keys << key;
        ahead.expect(keys);
    }
    const QString& row(qint32 key)
    {
        return held.get(key, ahead, [&](const QList<qint32>& batch) {
            ++reads;
            read << batch;
            for (const qint32 each : batch)
                if (each != withoutRow)
                    held[each] = QString::number(each);
        });
    }
    QList<qint32> keys;
    RowsByKey ahead;
    HeldRows<QString, Batches> held;
    qint32 withoutRow;
    int reads = 0;
    QList<qint32> read;
};

constexpr qint32 KeysABatch = qint32(RowsByKey::BatchSize);

TEST(HeldRows, ARunReadsEachBatchOnceAndLetsAllGoAtFourBatches)
{
    LongRun<> run(6 * KeysABatch, 7);
    for (const qint32 key : run.keys)
        EXPECT_EQ(run.row(key), key == 7 ? QString() : QString::number(key)) << key;
    // One read a batch, each key read once.
    EXPECT_EQ(run.reads, 6);
    EXPECT_EQ(run.read, run.keys);
    // The first four batches went when the fifth was read: the first key is read again, with the
    // keys after it that are not held; a key of the sixth is still held.
    ASSERT_EQ(run.held.find(1), nullptr);
    EXPECT_NE(run.held.find(6 * KeysABatch), nullptr);
    EXPECT_EQ(run.row(1), QStringLiteral("1"));
    EXPECT_EQ(run.reads, 7);
    EXPECT_EQ(run.read.mid(6 * KeysABatch).size(), KeysABatch);
    EXPECT_EQ(run.read.value(6 * KeysABatch), 1);
}

TEST(HeldRows, AKeyWithoutARowIsHeldAsSuchAndAFailedReadHoldsNothing)
{
    LongRun<> run(10, 3);
    EXPECT_EQ(run.row(3), QString());
    EXPECT_EQ(run.row(3), QString());
    EXPECT_EQ(run.reads, 1); // not read again
    HeldRows<QString> held;
    RowsByKey ahead;
    ahead.expect({1, 2});
    EXPECT_THROW(held.get(1, ahead, [](const QList<qint32>&) { throw std::runtime_error("the read failed"); }),
                 std::runtime_error);
    EXPECT_EQ(held.find(1), nullptr); // read again at the next ask, not taken for a key without a row
    EXPECT_EQ(held.find(2), nullptr);
}

TEST(HeldRows, AHolderOfOneBatchLetsItGoBeforeTheNextRead)
{
    LongRun<1> run(3 * KeysABatch);
    for (const qint32 key : run.keys)
        EXPECT_EQ(run.row(key), QString::number(key)) << key;
    EXPECT_EQ(run.reads, 3);
    EXPECT_EQ(run.read, run.keys);
    // Only the third batch is held: the first key is read again with the keys after it.
    EXPECT_EQ(run.held.find(KeysABatch), nullptr);
    EXPECT_NE(run.held.find(2 * KeysABatch + 1), nullptr);
    EXPECT_EQ(run.row(1), QStringLiteral("1"));
    EXPECT_EQ(run.reads, 4);
    EXPECT_EQ(run.read.mid(3 * KeysABatch), run.keys.mid(0, KeysABatch));
    EXPECT_EQ(run.held.find(3 * KeysABatch), nullptr);
}

// Keys another batch brought (the households of a batch of people): those not held are read in one
// read, a key without a row is held as such, and all go under the same limit as a batch's.
TEST(HeldRows, KeysBroughtByAnotherBatchAreReadWhereNotHeld)
{
    HeldRows<QString, 1> held;
    QList<QList<qint32>> reads;
    const auto hold = [&](const QList<qint32>& keys) {
        held.hold(keys, [&](const QList<qint32>& missing) {
            reads << missing;
            for (const qint32 key : missing)
                if (key != 3)
                    held[key] = QString::number(key);
        });
    };
    hold({1, 2, 3});
    hold({2, 3, 4});
    hold({4, 1});
    EXPECT_EQ(reads, (QList<QList<qint32>>{{1, 2, 3}, {4}}));
    ASSERT_NE(held.find(3), nullptr);
    EXPECT_EQ(*held.find(3), QString());
    QList<qint32> batch;
    for (qint32 key = 5; batch.size() < KeysABatch; ++key)
        batch << key;
    hold(batch); // four held: under the limit, the batch joins them
    EXPECT_NE(held.find(1), nullptr);
    hold({1, 2}); // held: nothing read, nothing goes
    EXPECT_EQ(reads.size(), 3);
    hold({9999}); // at the limit: all go before the read
    EXPECT_EQ(reads.last(), QList<qint32>{9999});
    EXPECT_EQ(held.find(1), nullptr);
    EXPECT_EQ(held.find(5), nullptr);
    EXPECT_NE(held.find(9999), nullptr);
}

} // namespace

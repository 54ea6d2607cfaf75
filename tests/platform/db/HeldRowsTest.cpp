// The rows a long run holds by key: read a batch at a time as the run reaches them, held while it
// is near them, all let go once it holds four batches, and a key without a row is held as such.
#include "platform/db/HeldRows.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <stdexcept>

using namespace qel::db;

namespace {

// A run over `count` keys, 1 to count, each with a row (its key as text) unless `withoutRow`
// says it has none; it counts its reads and the keys they read.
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
    HeldRows<QString> held;
    qint32 withoutRow;
    int reads = 0;
    QList<qint32> read;
};

constexpr qint32 KeysABatch = qint32(RowsByKey::BatchSize);

TEST(HeldRows, ARunReadsEachBatchOnceAndLetsAllGoAtFourBatches)
{
    LongRun run(6 * KeysABatch, 7);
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
    LongRun run(10, 3);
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

} // namespace

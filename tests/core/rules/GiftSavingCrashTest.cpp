// Gifts saved through a crash: a workstation entering gifts is killed at random moments, and
// every time each gift's total still equals its splits and no split is left without its gift.
// The next opening of contribution entry removes a gift left without splits.

#include "core/data/SetDatabase.h"
#include "core/data/TDM.h"
#include "core/rules/GiftTotals.h"
#include "platform/db/Connection.h"

#include "support/DataSetFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

using namespace qel::core;

namespace {

class GiftSavingCrashTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
        set.open(db);
    }

    qint64 scalar(const char* sql) { return db.scalar(QString::fromLatin1(sql)).toLongLong(); }

    qel::test::DataSetFixture set{GetParam()};
    qel::db::Connection db;
};

TEST_P(GiftSavingCrashTest, AKilledWorkstationLeavesEveryTotalEqualToItsSplitsAndNoSplitAlone)
{
    constexpr int Rounds = 40;
    QRandomGenerator random(40);
    for (int round = 0; round < Rounds; ++round) {
        QProcess saver;
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("core_gift_saver")),
                    {set.dictionaryPath(), set.serverConnection()});
        ASSERT_TRUE(saver.waitForStarted());
        while (!saver.canReadLine())
            ASSERT_TRUE(saver.waitForReadyRead(10000)) << "the workstation never opened the set";
        ASSERT_EQ(saver.readLine().trimmed(), "saving");
        QThread::msleep(random.bounded(5, 120));
        ASSERT_EQ(saver.state(), QProcess::Running) << "the workstation stopped by itself in round " << round;
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));

        EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "ContribRecords" g WHERE COALESCE(g."Total", 0) <>
                            (SELECT COALESCE(SUM(s."Amount"), 0) FROM "ContribSplits" s WHERE s."Con ID Num" = g."Con ID Num"))"),
                  0)
            << "round " << round;
        EXPECT_EQ(scalar(R"(SELECT COUNT(*) FROM "ContribSplits" s WHERE NOT EXISTS
                            (SELECT 1 FROM "ContribRecords" g WHERE g."Con ID Num" = s."Con ID Num"))"),
                  0)
            << "round " << round;
    }
    EXPECT_GT(scalar(R"(SELECT COUNT(*) FROM "ContribSplits")"), 3) << "no gift was ever saved";

    // A gift killed before its first split is found when contribution entry opens next.
    // A server sees a killed client go a moment later: until then its entry still holds, and the
    // opening rightly leaves the gifts alone.
    TDM dm(db);
    const auto giftsWithoutSplits = [&] {
        return scalar(R"(SELECT COUNT(*) FROM "ContribRecords" g WHERE NOT EXISTS
                         (SELECT 1 FROM "ContribSplits" s WHERE s."Con ID Num" = g."Con ID Num"))");
    };
    holdGiftEntry(dm);
    for (int tries = 0; tries < 50 && giftsWithoutSplits() != 0; ++tries) {
        QThread::msleep(200);
        holdGiftEntry(dm);
    }
    EXPECT_EQ(giftsWithoutSplits(), 0);
}

QEL_ON_EVERY_BACKEND(GiftSavingCrashTest);

} // namespace

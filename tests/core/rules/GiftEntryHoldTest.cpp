// Two workstations opening contribution entry again and again, each typing a gift between its
// opening and its first split: no opening's clean-up of gifts left without splits takes a gift
// the other is typing.

#include "core/data/TDM.h"
#include "core/rules/GiftTotals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include "support/DataSetFixture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace qel::core;

namespace {

class GiftEntryHoldTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        ASSERT_TRUE(set.isValid()) << qPrintable(set.error());
        ASSERT_TRUE(set.seedSmallCongregation()) << qPrintable(set.error());
    }

    // One desk: opens entry, posts a gift, types a moment, posts its split, closes entry; `rounds`
    // times, its gifts numbered from `firstGift`. The gifts it found gone under its split.
    int enterGifts(int firstGift, int rounds)
    {
        qel::db::Connection desk;
        set.open(desk);
        TDM dm(desk);
        int lost = 0;
        for (int round = 0; round < rounds; ++round) {
            const int gift = firstGift + round;
            const GiftEntryHold entry = holdGiftEntry(dm);
            desk.exec(R"(INSERT INTO "ContribRecords" ("Con ID Num", "Indiv ID Num", "Family ID Num") VALUES (?, 1, 1))",
                      {gift});
            QThread::usleep(500 + 300 * (round % 5));
            if (desk.scalar(R"(SELECT COUNT(*) FROM "ContribRecords" WHERE "Con ID Num" = ?)", {gift}).toInt() == 0) {
                ++lost;
                continue;
            }
            desk.exec(R"(INSERT INTO "ContribSplits" ("Con ID Num", "Indiv ID Num", "Account", "Amount") VALUES (?, 1, 'Tithe', 10000))",
                      {gift});
            desk.exec(R"(UPDATE "ContribRecords" SET "Total" = 10000 WHERE "Con ID Num" = ?)", {gift});
        }
        return lost;
    }

    qel::test::DataSetFixture set{GetParam()};
};

TEST_P(GiftEntryHoldTest, TwoDesksOpeningEntryAtOnceDeleteNoGiftBeingTyped)
{
    constexpr int Rounds = 150;
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int lost = 100;
        try {
            lost = std::min(enterGifts(200000, Rounds), 99);
        } catch (const qel::db::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.userMessage()));
        }
        ::_exit(lost);
    }
    int lostHere = 0;
    try {
        lostHere = enterGifts(100000, Rounds);
    } catch (const qel::db::Error& e) {
        ADD_FAILURE() << qPrintable(e.userMessage());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(lostHere, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "gifts of the other desk deleted (100: it failed)";
    qel::db::Connection db;
    set.open(db);
    EXPECT_EQ(db.scalar(R"(SELECT COUNT(*) FROM "ContribRecords" WHERE "Con ID Num" >= 100000)").toInt(), 2 * Rounds);
}

QEL_ON_EVERY_BACKEND(GiftEntryHoldTest);

} // namespace

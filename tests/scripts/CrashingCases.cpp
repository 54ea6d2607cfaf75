// The cases a run of the test command is tried on (CountCasesCase.cmake): a suite whose second case
// crashes its process, one whose second case hangs until its time limit stops it, and one that ends
// whole. No test run of the tree runs them.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

TEST(CrashingSuite, PassesBeforeTheCrash) {}
TEST(CrashingSuite, Crashes)
{
    std::raise(SIGSEGV);
}
TEST(CrashingSuite, NeverRunsAfterTheCrash) {}
TEST(CrashingSuite, NorDoesThisOne) {}

TEST(HangingSuite, PassesBeforeTheHang) {}
TEST(HangingSuite, Hangs)
{
    std::this_thread::sleep_for(std::chrono::minutes(10));
}
TEST(HangingSuite, NeverRunsAfterTheHang) {}

TEST(WholeSuite, Passes) {}
TEST(WholeSuite, Fails)
{
    FAIL() << "a failure of its own";
}
TEST(WholeSuite, IsSkipped)
{
    GTEST_SKIP() << "skipped on purpose";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

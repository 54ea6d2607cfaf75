// Shared entry point of every test program: one QApplication for widget and painter tests.
#include "support/FreshProcessState.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The build lists each program's cases to register them one by one with ctest, where no display
// may be: listing runs no case, so it needs no application.
bool onlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// What ctest takes as "skipped" (SKIP_RETURN_CODE): every case run was skipped, a suite of server
// cases without a server, say.
constexpr int AllSkipped = 77;

} // namespace

int main(int argc, char** argv)
{
    if (onlyListing(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QELTests"));
    qel::test::SetUpAsTestProgram();
    ::testing::InitGoogleTest(&argc, argv);
    // The cases of a suite share a process: each starts as the first did.
    ::testing::UnitTest::GetInstance()->listeners().Append(new qel::test::FreshProcessState);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return AllSkipped;
    return result;
}

// Shared entry point of every test program: one QApplication for widget and painter tests.
#include "core/ProgramState.h"
#include "platform/report/PrinterChoice.h"
#include "support/QuickPasswordHashes.h"

#include <QApplication>
#include <QLocale>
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

// The cases of a suite share a process: each starts from the program-wide values and the default
// locale a fresh process has, whatever the cases before it left there.
class FreshProgramState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        qel::core::ResetProgramState();
        QLocale::setDefault(startLocale_);
    }

private:
    const QLocale startLocale_;
};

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
    qel::core::SetPasswordHashCost(qel::test::QuickPasswordHashCost);
    // The cases of the printer paths run as on a machine with a printer; those of a machine
    // without one take it away.
    qel::report::assumePrinterInstalled(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return AllSkipped;
    return result;
}

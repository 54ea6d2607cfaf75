// Shared entry point of every test program: one QApplication for widget and painter tests.
#include "support/DataSetFixture.h"
#include "support/QuickPasswordHashes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QELTests"));
    qel::core::SetPasswordHashCost(qel::test::QuickPasswordHashCost);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    qel::test::dropServerTemplate();
    return failed;
}

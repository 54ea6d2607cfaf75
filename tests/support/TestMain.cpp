// Shared entry point of every test program: one QApplication for widget and painter tests.
#include "support/QuickPasswordHashes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QELTests"));
    qel::core::SetPasswordHashCost(qel::test::QuickPasswordHashCost);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "TestData.h"

#include <QtGlobal>

namespace qel::test {

QString testSourceDir()
{
    return qEnvironmentVariable("QEL_TEST_SOURCE_DIR", QStringLiteral(QEL_TEST_SOURCE_DIR_DEFAULT));
}

} // namespace qel::test

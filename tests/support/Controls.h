#pragma once

// Finds a window's control by its object name (the component name), failing the test when it is
// missing.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace qel::test {

template <typename W>
W* control(const QObject& window, const char* name)
{
    W* found = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace qel::test

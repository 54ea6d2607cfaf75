/*
 * Checks that a folder path ends in exactly one separator, a slash or backslash as already typed,
 * and that a file name is joined after it. An empty folder yields the bare file name.
 */
#include "core/FileInFolder.h"

#include <gtest/gtest.h>

using namespace qel::core;

TEST(FileInFolder, PathsEndInOneSeparator)
{
    const struct {
        const char* path;
        const char* withSeparator;
        const char* file;
    } cases[] = {
        {"/home/church/data", "/home/church/data/", "/home/church/data/QELPreferences.ZRV"},
        {"/home/church/data/", "/home/church/data/", "/home/church/data/QELPreferences.ZRV"},
        {"C:\\QEL\\", "C:\\QEL\\", "C:\\QEL\\QELPreferences.ZRV"},
        {"/", "/", "/QELPreferences.ZRV"},
        {"", "", "QELPreferences.ZRV"},  // no folder: the name alone, never the root
    };
    // Both helpers run on each case, so the joined file is checked against the same separator
    // rule.
    for (const auto& c : cases) {
        EXPECT_EQ(AddTrailingBackslash(QLatin1String(c.path)), QLatin1String(c.withSeparator)) << c.path;
        EXPECT_EQ(FileInFolder(QLatin1String(c.path), QStringLiteral("QELPreferences.ZRV")),
                  QLatin1String(c.file))
            << c.path;
    }
}

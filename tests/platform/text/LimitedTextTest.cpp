/*
 * Checks LimitedText<7>: every way of giving it text keeps at most the first seven characters, and
 * the result compares equal to plain strings, lets -> reach string methods and joins with +.
 */
#include "platform/text/LimitedText.h"

#include <gtest/gtest.h>

using qel::text::LimitedText;

TEST(LimitedText, AssignmentsAreCutToTheCapacityAndCompareAsText)
{
    const struct {
        QString assigned;
        QString kept;
    } cases[] = {
        {"Network", "Network"},
        {"Networks", "Network"},
        {"", ""},
        {QString::fromUtf16(u"\u00e9t\u00e9 long text"), QString::fromUtf16(u"\u00e9t\u00e9 lon")},
    };
    for (const auto& c : cases) {
        // The limit counts UTF-16 characters, so the accented case keeps "été lon": each é is a
        // single QChar.
        LimitedText<7> value;
        value = c.assigned;
        EXPECT_EQ(value.str(), c.kept);
        EXPECT_TRUE(value == c.kept);
        EXPECT_EQ(LimitedText<7>(c.assigned), value);
    }
    LimitedText<7> connection = "Local";
    EXPECT_TRUE(connection == "Local");
    EXPECT_TRUE(connection == QLatin1String("Local"));
    EXPECT_FALSE(connection == "Network");
    EXPECT_TRUE(connection->startsWith(QLatin1Char('L')));
    EXPECT_EQ(connection + QStringLiteral("/x"), QStringLiteral("Local/x"));
}

#include "platform/text/Ansi.h"

#include <gtest/gtest.h>

using qel::text::fromAnsi;
using qel::text::toAnsi;

TEST(Ansi, EncodesTheCodePageAndReplacesWhatItLacks)
{
    const struct {
        const char16_t* text;
        QByteArray bytes;
    } cases[] = {
        {u"Smith", "Smith"},
        {u"O'Brien & Sons", "O'Brien & Sons"},
        {u"Caf\u00e9 \u00c5ngstr\u00f6m", "Caf\xe9 \xc5ngstr\xf6m"},
        {u"\u20ac5 \u2013 \u201cquoted\u201d \u2122", "\x80" "5 \x96 \x93quoted\x94 \x99"},
        {u"\u0160\u017e\u0178\u0152", "\x8a\x9e\x9f\x8c"},
        {u"\u0416\u4e2d", "??"},                 // Cyrillic and CJK are not in the code page
        {u"a\U0001F600b", "a?b"},                // one '?' for a character outside the BMP
        {u"\u00a0\u00ff", "\xa0\xff"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toAnsi(text), c.bytes) << text.toStdString();
    }
}

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = fromAnsi(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(decoded[0x80], QChar(0x20AC));
    EXPECT_EQ(decoded[0x92], QChar(0x2019));
    EXPECT_EQ(decoded[0xE9], QChar(0x00E9));
    EXPECT_EQ(toAnsi(decoded), all);
}

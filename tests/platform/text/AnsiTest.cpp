#include "platform/text/Ansi.h"

#include <gtest/gtest.h>

using qel::text::fromAnsi;
using qel::text::toAnsi;

TEST(Ansi, EncodesTheCodePageAndSpellsInPlainLettersWhatItLacks)
{
    const struct {
        const char16_t* text;
        QByteArray bytes;
        bool plainLetters;
    } cases[] = {
        {u"Smith", "Smith", false},
        {u"O'Brien & Sons", "O'Brien & Sons", false},
        {u"N\u00fa\u00f1ez-O'Brien, Ra\u00fal & Zo\u00eb", "N\xfa\xf1" "ez-O'Brien, Ra\xfal & Zo\xeb", false},
        {u"\u20ac5 \u2013 \u201cquoted\u201d \u2122", "\x80" "5 \x96 \x93quoted\x94 \x99", false},
        {u"\u0160\u017e\u0178\u0152", "\x8a\x9e\x9f\x8c", false},
        {u"\u00a0\u00ff", "\xa0\xff", false},
        {u"", "", false},
        // A word with letters the code page lacks: in plain letters.
        {u"Nguy\u1ec5n, \u0110\u00e0o", "Nguyen, Dao", true},
        {u"\u0141\u00f3d\u017a, Kraj\u00f3w", "Lodz, Kraj\xf3w", true},  // the word, not its neighbour
        {u"e\u0302\u0303", "e", true},          // a base letter with two marks typed apart
        {u"\u00e9\u0303", "e", true},             // a mark no letter of the code page carries
        {u"e\u0301", "\xe9", false},              // one letter of the code page once composed
        {u"\u0416\u0443\u043a\u043e\u0432 \u039d\u03af\u03ba\u03b7", "Zhukov Nike", true},  // Cyrillic, Greek
        // No letters: one '?' each, also for a character outside the BMP.
        {u"a\U0001F600b\u2603", "a?b?", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const qel::text::AnsiText encoded = qel::text::encodeAnsi(text);
        EXPECT_EQ(encoded.bytes, c.bytes) << text.toStdString();
        EXPECT_EQ(encoded.plainLetters, c.plainLetters) << text.toStdString();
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

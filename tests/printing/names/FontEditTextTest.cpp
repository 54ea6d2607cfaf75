#include "printing/names/FontEditText.h"

#include <gtest/gtest.h>

using namespace qel::printing;

// The window's printer box and the record's font both write the caption; the window and the record
// read it back through the one parser.
TEST(FontEditTextTest, TheCaptionGivesItsFaceSizeAndStyles)
{
    struct Case {
        const char* text;
        const char* family;
        int size;
        bool bold, italic, underline;
    };
    const Case cases[] = {
        {"Times New Roman, 12pt ", "Times New Roman", 12, false, false, false},
        {"Arial, 10pt Bold Italic ", "Arial", 10, true, true, false},
        {"Courier New, 9pt Underline", "Courier New", 9, false, false, true},
        // A face with a comma of its own: the last ", " ends it.
        {"Odd, Face, 14pt ", "Odd, Face", 14, false, false, false},
        // A size that is no number is kept as 0 for the reader to judge.
        {"Arial, pt ", "Arial", 0, false, false, false},
    };
    for (const Case& c : cases) {
        const std::optional<FontEditText> font = ParseFontEditText(QString::fromUtf8(c.text));
        ASSERT_TRUE(font) << c.text;
        EXPECT_EQ(font->family, QString::fromUtf8(c.family)) << c.text;
        EXPECT_EQ(font->pointSize, c.size) << c.text;
        EXPECT_EQ(font->bold, c.bold) << c.text;
        EXPECT_EQ(font->italic, c.italic) << c.text;
        EXPECT_EQ(font->underline, c.underline) << c.text;
    }
    for (const char* faceless : {"", "12pt", ", 12pt "})
        EXPECT_FALSE(ParseFontEditText(QString::fromUtf8(faceless))) << faceless;
}

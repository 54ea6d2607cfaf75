// A column's text as printouts read it: the blanks a stored text keeps after it cut (or white space
// at both ends), then the text cut to its printed width; nothing for an empty column.
#include "platform/db/ColumnText.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

struct Case {
    QVariant stored;
    Trim trim;
    qsizetype width;
    const char* read;
};

TEST(ColumnTextTest, TrimsThenCutsToTheWidth)
{
    const Case cases[] = {
        {QStringLiteral("  Ann  "), Trim::TrailingBlanks, -1, "  Ann"},
        {QStringLiteral("  Ann  "), Trim::BothEnds, -1, "Ann"},
        // Only blanks count as trailing; a tab or line break stays unless both ends are trimmed.
        {QStringLiteral("\tAnn\n"), Trim::TrailingBlanks, -1, "\tAnn\n"},
        {QStringLiteral("\tAnn\n"), Trim::BothEnds, -1, "Ann"},
        {QStringLiteral("Carter    "), Trim::TrailingBlanks, 3, "Car"},
        {QStringLiteral("Carter    "), Trim::TrailingBlanks, 8, "Carter"},
        // The cut comes after the trim: a blank inside the text may end the cut text.
        {QStringLiteral("Al B  "), Trim::TrailingBlanks, 3, "Al "},
        {QStringLiteral("   "), Trim::TrailingBlanks, 2, ""},
        {QVariant(), Trim::BothEnds, 5, ""},
        {QVariant(42), Trim::TrailingBlanks, -1, "42"},
    };
    for (const Case& c : cases) {
        const QVariantMap row{{QStringLiteral("Last Name"), c.stored}};
        EXPECT_EQ(columnText(row, QStringLiteral("Last Name"), c.trim, c.width), QString::fromLatin1(c.read))
            << c.stored.toString().toStdString() << " width " << c.width;
    }
}

} // namespace

#include "platform/db/FieldValue.h"

#include <gtest/gtest.h>

using namespace qel::db;

TEST(FieldValue, TextIsCutToItsWidthInWholeCharacters)
{
    const FieldDef name{QStringLiteral("Goes By"), FieldType::Text, 4};
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const struct {
        QString input;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("Anne"), QStringLiteral("Anne")},
        {QStringLiteral("Annette"), QStringLiteral("Anne")},
        {QStringLiteral("Al   "), QStringLiteral("Al")},
        {QStringLiteral("Al  Bo"), QStringLiteral("Al")},
        {QStringLiteral("   "), QVariant()},
        {QStringLiteral("Abc") + clef, QStringLiteral("Abc")},
        {QStringLiteral("Ab") + clef + QStringLiteral("x"), QStringLiteral("Ab") + clef},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldValue::fromInput(name, c.input), c.expected) << c.input.toStdString();
}

#include "platform/db/FieldValue.h"

#include <QDateTime>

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

TEST(FieldValue, DatesAreStoredAsYearMonthDay)
{
    const FieldDef date{QStringLiteral("Event Date"), FieldType::Date};
    const struct {
        QVariant input;
        QVariant expected;
    } cases[] = {
        {QDate(2009, 6, 7), QStringLiteral("2009-06-07")},
        {QDate(2009, 12, 31), QStringLiteral("2009-12-31")},
        {QDate(1, 1, 1), QStringLiteral("0001-01-01")},
        {QDate(987, 10, 5), QStringLiteral("0987-10-05")},
        {QDate(9999, 12, 31), QStringLiteral("9999-12-31")},
        {QDateTime(QDate(2004, 5, 6), QTime(13, 30)), QStringLiteral("2004-05-06")},
        {QDate(), QVariant()},
        {QStringLiteral("2009-06-07"), QStringLiteral("2009-06-07")},
        {QStringLiteral(" 1998-02-28 "), QStringLiteral("1998-02-28")},
        {QStringLiteral("2004/05/06"), QStringLiteral("2004-05-06")},
        {QStringLiteral(""), QVariant()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldValue::fromInput(date, c.input), c.expected) << c.input.toString().toStdString();
    EXPECT_EQ(FieldValue::fromDatabase(date, QDate(2001, 2, 3)), QVariant(QStringLiteral("2001-02-03")));
}

/*
 * Tests FieldValue, which turns input and database values into the form stored for a FieldDef.
 * Text is trimmed and cut to the field's width, and dates become yyyy-MM-dd text. The last test
 * reads values back through an in-memory SQLite connection. Each one, read straight from the
 * engine, must match the driver's value in both value and type.
 */
#include "platform/db/FieldValue.h"
#include "platform/db/SqliteRows.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <optional>

#include <gtest/gtest.h>

using namespace qel::db;

// The width of 4 counts UTF-16 units but never splits a surrogate pair. "Abc" plus the clef is 5
// units, and cutting at 4 would split the clef, so it is dropped to give "Abc". "Ab" plus the clef
// plus "x" keeps the clef, at exactly 4 units. Trailing spaces are dropped after the cut, and
// all-blank text becomes null.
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

// Years are zero-padded to four digits. A date-time keeps only its date, and an invalid date or
// empty text is null. Text input is trimmed, and slashes are read as dashes.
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

// A value read straight from the engine takes the form a driver's value takes, for every field
// type and every way the engine may hold it.
TEST(FieldValue, ValuesStraightFromTheEngineTakeTheDriversForm)
{
    // The connection is named so that it does not replace the default connection. The in-memory
    // database needs no file.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("field-value-engine"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    const FieldType types[] = {FieldType::Text,    FieldType::Memo,    FieldType::AutoInc, FieldType::Int16,
                               FieldType::Int32,   FieldType::Money,   FieldType::Double,  FieldType::Logical,
                               FieldType::Date,    FieldType::Time,    FieldType::Binary};
    // The values span the engine's storage classes: null, integers, a real, text with trailing,
    // only or no spaces, non-ASCII text, numeric text, date-time text and a blob.
    const QVariant stored[] = {QVariant(),
                               QVariant(qlonglong(0)),
                               QVariant(qlonglong(-42)),
                               QVariant(2.5),
                               QVariant(QStringLiteral("Ann  ")),
                               QVariant(QStringLiteral("   ")),
                               QVariant(QStringLiteral("")),
                               QVariant(QString::fromUtf8("Nguy\xe1\xbb\x85n ")),
                               QVariant(QStringLiteral("17")),
                               QVariant(QStringLiteral("2009-06-07 00:00:00")),
                               QVariant(QByteArray("\x01\x02", 2))};
    for (const QVariant& value : stored) {
        // Binding the value to "SELECT ?" makes the engine hand it back in the storage class it
        // chose, with no table needed.
        std::optional<SqliteRows> rows = SqliteRows::open(db, QStringLiteral("SELECT ?"), {value});
        ASSERT_TRUE(rows && rows->next());
        for (const FieldType type : types) {
            // Width 20 is wide enough that none of the stored texts are cut.
            const FieldDef field{QStringLiteral("F"), type, 20};
            const QVariant engine = FieldValue::fromEngine(field, *rows, 0);
            const QVariant driver = FieldValue::fromDatabase(field, rows->value(0));
            EXPECT_EQ(engine, driver) << int(type) << " " << value.toString().toStdString();
            // Numbers of different types can compare equal as QVariants, so the type is checked
            // separately.
            EXPECT_EQ(engine.typeId(), driver.typeId()) << int(type) << " " << value.toString().toStdString();
        }
    }
}

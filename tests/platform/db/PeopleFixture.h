/*
 * Builds the two table definitions the dataset tests share, and fills them through a Connection.
 * familiesDef and peopleDef each return a TableDef with its fields, its named indexes and the
 * index it opens on. seedPeople must run on a fresh connection before any row is read: it creates
 * both tables, then inserts two families and five people with bound INSERT statements. Every
 * People column the seed leaves out (time, member, pledge, comments, picture) starts empty, so
 * tests that need those values set them themselves.
 */
#pragma once

// A small households-and-people set for the dataset tests.

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <QVariantList>

namespace qel::test {

inline db::TableDef familiesDef()
{
    using db::FieldType;
    db::TableDef t;
    t.name = QStringLiteral("Families");
    t.fields = {
        {QStringLiteral("Family ID Num"), FieldType::AutoInc},
        {QStringLiteral("Family Name"), FieldType::Text, 30, true},
    };
    // The open index is named by the same text as this entry, so a table opened on this definition
    // reads households in name order.
    t.indexes = {{QStringLiteral("FAMILY NAME ORDER"), {QStringLiteral("Family Name")}}};
    t.openIndex = QStringLiteral("FAMILY NAME ORDER");
    return t;
}

inline db::TableDef peopleDef()
{
    using db::FieldType;
    db::TableDef t;
    t.name = QStringLiteral("People");
    t.fields = {
        {QStringLiteral("Indiv ID Num"), FieldType::AutoInc},
        {QStringLiteral("Family ID Num"), FieldType::Int32},
        {QStringLiteral("Last Name"), FieldType::Text, 20, true},
        {QStringLiteral("Goes By"), FieldType::Text, 10},
        {QStringLiteral("Birth Date"), FieldType::Date},
        {QStringLiteral("Start Time"), FieldType::Time},
        {QStringLiteral("Member"), FieldType::Logical},
        {QStringLiteral("Pledge"), FieldType::Money},
        {QStringLiteral("Comments"), FieldType::Memo},
        {QStringLiteral("Picture"), FieldType::Binary},
    };
    // The first two entries list the same two columns and differ only in name; the last two give
    // one-column orders on the family number and the birth date.
    t.indexes = {
        {QStringLiteral("LAST NAME AND GOES BY ORDER"), {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
        {QStringLiteral("LAST NAME DESCENDING ORDER"), {QStringLiteral("Last Name"), QStringLiteral("Goes By")}},
        {QStringLiteral("FAMILY ID NUM ORDER"), {QStringLiteral("Family ID Num")}},
        {QStringLiteral("BIRTH DATE ORDER"), {QStringLiteral("Birth Date")}},
    };
    t.openIndex = QStringLiteral("LAST NAME AND GOES BY ORDER");
    return t;
}

// Families 1 "Carter" and 2 "Adams"; five people (family, last name, goes by, birth date).
inline void seedPeople(db::Connection& c)
{
    c.createTable(familiesDef());
    c.createTable(peopleDef());
    // Carter is inserted first so the auto-increment gives it id 1 and Adams id 2, the numbers the
    // people below refer to.
    for (const char* name : {"Carter", "Adams"})
        c.exec(QStringLiteral("INSERT INTO \"Families\" (\"Family Name\") VALUES (?)"), {QString::fromLatin1(name)});
    // Listed in insert order, so the people's auto-increment ids run Jim 1, Ann 2, Amy 3, Bob 4,
    // Zoe 5. The lower-case "adams" and "baker" test case-blind ordering, and Ann has no birth
    // date.
    const struct {
        int family;
        const char* last;
        const char* goesBy;
        const char* birth;
    } people[] = {
        {1, "Carter", "Jim", "1970-05-01"},
        {2, "adams", "Ann", nullptr},
        {1, "Carter", "Amy", "1972-01-15"},
        {2, "Adams", "Bob", "1965-11-30"},
        {1, "baker", "Zoe", "2001-02-03"},
    };
    // A missing birth date is bound as a QVariant typed QString but holding no value, so the
    // column receives NULL rather than an empty text.
    for (const auto& p : people)
        c.exec(QStringLiteral("INSERT INTO \"People\" (\"Family ID Num\", \"Last Name\", \"Goes By\", \"Birth Date\") "
                              "VALUES (?, ?, ?, ?)"),
               {p.family, QString::fromLatin1(p.last), QString::fromLatin1(p.goesBy),
                p.birth ? QVariant(QString::fromLatin1(p.birth)) : QVariant(QMetaType::fromType<QString>())});
}

} // namespace qel::test

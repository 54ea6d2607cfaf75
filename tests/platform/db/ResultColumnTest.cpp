// Reading a statement's result by column name: the same value whatever place a column has, on
// every engine, for stored columns, qualified columns of a join and expressions; a name the result
// lacks is refused, never read as an empty value.
#include "PeopleBackendTest.h"

#include "platform/db/Error.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/Select.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

class ResultColumnTest : public qel::test::PeopleBackendTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PeopleBackendTest);
        c().declareTables({qel::test::familiesDef(), qel::test::peopleDef()});
    }

    QSqlQuery rowsOf(const Select& select, const QString& orderBy)
    {
        QVariantList values;
        return c().exec(select.statement(c().dialect(), values) + QStringLiteral(" ORDER BY ") + select.sql(orderBy),
                        values);
    }
};

TEST_P(ResultColumnTest, AColumnIsReadByItsNameWhereverItStands)
{
    // The same columns in two orders, a family's name joined in and a count beside them.
    const QStringList orders[] = {{QStringLiteral("p.Indiv ID Num"), QStringLiteral("p.Goes By"), QStringLiteral("f.Family Name")},
                                  {QStringLiteral("f.Family Name"), QStringLiteral("p.Goes By"), QStringLiteral("p.Indiv ID Num")}};
    for (const QStringList& columns : orders) {
        Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
        s.join(QStringLiteral("Families"), QStringLiteral("f"), QStringLiteral("Family ID Num"), QStringLiteral("p.Family ID Num"));
        for (const QString& column : columns)
            s.column(column);
        s.expression(QStringLiteral("LENGTH(%1)").arg(s.sql(QStringLiteral("p.Goes By"))), QStringLiteral("Letters"),
                     FieldType::Int32);
        QSqlQuery rows = rowsOf(s, QStringLiteral("p.Indiv ID Num"));
        const int goesBy = resultColumn(rows, QStringLiteral("Goes By"));
        const int family = resultColumn(rows, QStringLiteral("Family Name"));
        const int letters = resultColumn(rows, QStringLiteral("Letters"));
        QStringList read;
        while (rows.next())
            read << QStringLiteral("%1 %2 %3").arg(rows.value(goesBy).toString(), rows.value(family).toString(),
                                                    rows.value(letters).toString());
        EXPECT_EQ(read, (QStringList{QStringLiteral("Jim Carter 3"), QStringLiteral("Ann Adams 3"),
                                     QStringLiteral("Amy Carter 3"), QStringLiteral("Bob Adams 3"),
                                     QStringLiteral("Zoe Carter 3")}))
            << columns.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_P(ResultColumnTest, ANameTheResultLacksIsRefused)
{
    Select s(c(), QStringLiteral("People"));
    s.column(QStringLiteral("Goes By"));
    const QSqlQuery rows = rowsOf(s, QStringLiteral("Goes By"));
    // Neither a field the statement left out nor a misspelling reads as an empty value.
    for (const char* name : {"Last Name", "Goes Bye"})
        EXPECT_THROW(resultColumn(rows, QLatin1String(name)), UsageError) << name;
}

QEL_ON_EVERY_BACKEND(ResultColumnTest);

} // namespace

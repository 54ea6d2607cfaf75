// A Select made into its statement once and run again with new values: each run reads the rows of
// its own values, the statement is made and prepared once, and values that do not fit its marks
// are refused before anything runs.
#include "PeopleBackendTest.h"

#include "platform/db/Error.h"
#include "platform/db/RowsByKey.h"
#include "platform/db/SelectStatement.h"
#include "support/SetUpBase.h"

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

class SelectStatementTest : public qel::test::PeopleBackendTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(PeopleBackendTest);
        c().declareTables({qel::test::familiesDef(), qel::test::peopleDef()});
    }
    // "Goes By" of every row of a run, in its order.
    static QStringList goesBy(const CachedQuery& rows)
    {
        QStringList names;
        while (rows->next())
            names << rows->value(QStringLiteral("Goes By")).toString();
        return names;
    }
};

// The values of a run take the places of the built ones in the order of the marks: an
// expression's first, then the filter's, then a written condition's.
TEST_P(SelectStatementTest, EachRunReadsTheRowsOfItsOwnValues)
{
    int made = 0;
    const SelectStatement read([&] {
        ++made;
        Select s(c(), QStringLiteral("People"), QStringLiteral("p"));
        s.column(QStringLiteral("Goes By"))
            .expression(QStringLiteral("CASE WHEN %1 = ? THEN 1 ELSE 0 END").arg(s.sql(QStringLiteral("Last Name"))),
                        QStringLiteral("Named"), FieldType::Int32, {QStringLiteral("Carter")})
            .where(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 1))
            .whereSql(s.sql(QStringLiteral("Indiv ID Num")) + QStringLiteral(" >= ?"), {1})
            .orderBy(QStringLiteral("Indiv ID Num"));
        return s;
    });
    EXPECT_EQ(made, 0); // nothing is made before it runs

    const struct {
        QVariantList values;
        QStringList goesBy;
        QList<int> named;
    } runs[] = {
        {{QStringLiteral("Carter"), 1, 1}, {"Jim", "Amy", "Zoe"}, {1, 1, 0}},
        {{QStringLiteral("baker"), 1, 2}, {"Amy", "Zoe"}, {0, 1}},
        {{QStringLiteral("Adams"), 2, 1}, {"Ann", "Bob"}, {0, 1}},
        {{QStringLiteral("Adams"), 3, 1}, {}, {}},
    };
    const int keptBefore = c().cachedStatements();
    for (const auto& run : runs) {
        const CachedQuery rows = read.run(run.values);
        QStringList names;
        QList<int> named;
        while (rows->next()) {
            names << rows->value(QStringLiteral("Goes By")).toString();
            named << rows->value(QStringLiteral("Named")).toInt();
        }
        EXPECT_EQ(names, run.goesBy) << run.values.at(0).toString().toStdString();
        EXPECT_EQ(named, run.named) << run.values.at(0).toString().toStdString();
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(c().cachedStatements(), keptBefore + 1);
}

// A batch of keys: a short batch repeats its first key, and each matching row still comes once.
TEST_P(SelectStatementTest, ABatchOfKeysReadsEachRowOnce)
{
    const SelectStatement read([&] {
        Select s(c(), QStringLiteral("People"));
        s.column(QStringLiteral("Goes By"));
        return RowsByKey::where(s, QStringLiteral("Indiv ID Num")).orderBy(QStringLiteral("Indiv ID Num"));
    });
    EXPECT_EQ(goesBy(read.run(RowsByKey::values({4, 1}))), (QStringList{"Jim", "Bob"}));
    EXPECT_EQ(goesBy(read.run(RowsByKey::values({5}))), QStringList{"Zoe"});
    EXPECT_EQ(goesBy(read.run(RowsByKey::values({9}))), QStringList());
}

// Too few or too many values are refused with a message, and the statement runs on as before.
TEST_P(SelectStatementTest, ValuesThatDoNotFitTheMarksAreRefused)
{
    const SelectStatement read([&] {
        Select s(c(), QStringLiteral("People"));
        s.column(QStringLiteral("Goes By")).where(Filter::where(QStringLiteral("Indiv ID Num"), Op::Equal, 0));
        return s;
    });
    for (const QVariantList& values : {QVariantList{}, QVariantList{1, 2}}) {
        try {
            read.run(values);
            ADD_FAILURE() << values.size() << " values ran";
        } catch (const UsageError& e) {
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("People"))) << e.userMessage().toStdString();
        }
    }
    EXPECT_EQ(goesBy(read.run({3})), QStringList{"Amy"});
}

} // namespace

QEL_ON_EVERY_BACKEND(SelectStatementTest);

// A run looks its keys up in its order, and a key may come again far on: a miss reads the keys
// that come after the key where the run meets it then, each once, those held passed over; a run
// that starts over reads from the start again.
TEST(RowsByKey, AMissReadsTheKeysTheRunMeetsNext)
{
    RowsByKey ahead;
    ahead.expect({1, 2, 3, 1, 4, 5, 4, 6, 2, 7});
    const auto none = [](qint32) { return true; };
    EXPECT_EQ(ahead.batchFrom(1, none), (QList<qint32>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ahead.batchFrom(2, none), (QList<qint32>{2, 3, 1, 4, 5, 6, 7}));
    EXPECT_EQ(ahead.batchFrom(1, none), (QList<qint32>{1, 4, 5, 6, 2, 7}));
    EXPECT_EQ(ahead.batchFrom(2, [](qint32 key) { return key != 7; }), (QList<qint32>{2}));
    EXPECT_EQ(ahead.batchFrom(4, none), (QList<qint32>{4, 5, 6, 2, 7}));
    EXPECT_EQ(ahead.batchFrom(9, none), QList<qint32>{9});
    EXPECT_TRUE(ahead.expects(6));
    EXPECT_FALSE(ahead.expects(9));

    // A batch holds Size keys at most.
    QList<qint32> many;
    for (qint32 key = 1; key <= 2 * RowsByKey::BatchSize; ++key)
        many << key;
    ahead.expect(many);
    EXPECT_EQ(ahead.batchFrom(RowsByKey::BatchSize, none), many.mid(RowsByKey::BatchSize - 1, RowsByKey::BatchSize));
}

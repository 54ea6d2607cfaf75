/*
 * Tests NameRule against row sets built as literal statements. rowsOf turns rows of text into a
 * UNION ALL query sorted by its first two columns, and OfOrder is asked for a rule from that
 * order. Each typed text is then passed to Find, after which NameOf tells which row the cursor
 * stands on. Every test runs once per database backend.
 */
#include "widgets/NameRule.h"

#include "platform/db/Query.h"
#include "support/Backends.h"

#include <gtest/gtest.h>

using qel::db::Query;
using qel::widgets::NameRule;

namespace {

// People and households written out as rows of a statement, in the order a list shows them.
class NameRuleTest : public qel::test::BackendTest {
protected:
    void SetUp() override { QEL_OPEN_BACKEND(database_); }

    // `rows`: one text per column of `columns` each; ordered by the first two columns.
    Query& rowsOf(const QStringList& columns, const QList<QStringList>& rows)
    {
        QStringList selects;
        QVariantList values;
        for (const QStringList& row : rows) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i) {
                // Each cell becomes a bound placeholder cast to VARCHAR(40) and named after its
                // column, so every row's SELECT has the same columns; values are bound row by row
                // and cell by cell, and each row needs at least as many texts as there are
                // columns.
                cells << QStringLiteral("CAST(? AS VARCHAR(40)) AS \"%1\"").arg(columns[i]);
                values << row[i];
            }
            // For example, two columns and two rows give two SELECTs joined by UNION ALL, with
            // four bound values.
            selects << QStringLiteral("SELECT ") + cells.join(QStringLiteral(", "));
        }
        // A new Query replaces the last one, so a reference returned by an earlier call must not
        // be used after the next call.
        query_ = std::make_unique<Query>(database_.connection());
        query_->setSql(selects.join(QStringLiteral(" UNION ALL ")), values);
        // Only the first two columns order the rows, and the tests ask OfOrder about exactly this
        // order; a third column such as First Name plays no part in it.
        query_->setSortOrder(columns.mid(0, 2));
        query_->open();
        return *query_;
    }

    qel::test::BackendDatabase database_;
    std::unique_ptr<Query> query_;
};

const QStringList PersonColumns{QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("First Name")};
// Listed in the order the sort gives them. Olsen has an empty Goes By, and NameOf is expected to
// name her by her First Name.
const QList<QStringList> People{
    {QStringLiteral("De la Cruz"), QStringLiteral("José"), QStringLiteral("José")},
    {QStringLiteral("Foster"), QStringLiteral("Bob"), QStringLiteral("Robert")},
    {QStringLiteral("Foster"), QStringLiteral("Sarah"), QStringLiteral("Sarah")},
    {QStringLiteral("Franklin"), QStringLiteral("Mark"), QStringLiteral("Mark")},
    {QStringLiteral("Müller"), QStringLiteral("Zoë"), QStringLiteral("Zoë")},
    {QStringLiteral("O'Brien"), QStringLiteral("Peggy"), QStringLiteral("Margaret")},
    {QStringLiteral("Olsen"), QString(), QStringLiteral("Ruth")},
    {QStringLiteral("Van Dyke"), QStringLiteral("Annie"), QStringLiteral("Anna")},
};

// The typed text, and the row it names as the box names it ("" for no one, with the row where the
// last name would stand).
struct Named {
    const char* typed;
    const char* named;
    // Left null where named has text, since near is read only after a miss.
    const char* near = nullptr;
};

TEST_P(NameRuleTest, ATypedTextNamesThePersonItBeginsOrNoOne)
{
    Query& rows = rowsOf(PersonColumns, People);
    const auto rule = NameRule::OfOrder(rows);
    ASSERT_TRUE(rule);
    const Named cases[] = {
        {"Fos", "Foster, Bob"},
        {"Foster, Sarah", "Foster, Sarah"},
        {"foster sarah", "Foster, Sarah"},
        {"FOSTER, ROBERT", "Foster, Bob"},
        {"Van Dyke Anna", "Van Dyke, Annie"},
        {"De la Cruz Jose", "De la Cruz, José"},
        {"muller, zoe", "Müller, Zoë"},
        {"Obrien", "O'Brien, Peggy"},
        {"O\u2019Brien, Margaret", "O'Brien, Peggy"},
        {"Olsen, R", "Olsen, Ruth"},
        {"Foster, Mark", "", "Foster, Bob"},
        {"Fosterz", "", "Franklin, Mark"},
        {"Zzz Yyy", "", "Van Dyke, Annie"},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool found = rule->Find(rows, QString::fromUtf8(c.typed));
        // A miss is marked by an empty named, so found must be true exactly when named has text.
        EXPECT_EQ(found, *c.named != 0);
        EXPECT_EQ(rule->NameOf(rows), QString::fromUtf8(found ? c.named : c.near));
        if (!found)
            continue;
        // The name the box takes names the same row.
        EXPECT_TRUE(rule->Find(rows, rule->NameOf(rows)));
        EXPECT_EQ(rule->NameOf(rows), QString::fromUtf8(c.named));
    }
}

TEST_P(NameRuleTest, ATypedTextNamesTheHouseholdItBegins)
{
    Query& rows = rowsOf({QStringLiteral("Family Name"), QStringLiteral("Family ID Num")},
                         {{QStringLiteral("Foster, Robert & Sarah"), QStringLiteral("1")},
                          {QStringLiteral("O'Brien, Peggy"), QStringLiteral("2")},
                          {QStringLiteral("Zimmer, Nathan"), QStringLiteral("3")}});
    const auto rule = NameRule::OfOrder(rows);
    ASSERT_TRUE(rule);
    // A household list has one name column. "foster, s" begins no household name and leaves the
    // cursor on the next one, O'Brien.
    const Named cases[] = {{"fos", "Foster, Robert & Sarah"}, {"obrien", "O'Brien, Peggy"},
                           {"foster, s", "", "O'Brien, Peggy"}, {"Zzz", "", "Zimmer, Nathan"}};
    for (const Named& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool found = rule->Find(rows, QString::fromUtf8(c.typed));
        EXPECT_EQ(found, *c.named != 0);
        EXPECT_EQ(rule->NameOf(rows), QString::fromUtf8(found ? c.named : c.near));
    }
}

// A list in any other order is no list of names.
TEST_P(NameRuleTest, AnotherOrderHasNoNameRule)
{
    // Ordered by Env Num first, the rows are not in name order, so OfOrder gives no rule.
    Query& rows = rowsOf({QStringLiteral("Env Num"), QStringLiteral("Last Name")}, {{QStringLiteral("12"), QStringLiteral("Foster")}});
    EXPECT_FALSE(NameRule::OfOrder(rows));
}

// Instantiates the parameterised tests on each backend the support code provides.
QEL_ON_EVERY_BACKEND(NameRuleTest);

} // namespace

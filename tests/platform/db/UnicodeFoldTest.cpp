/*
 * Tests the case-folding comparison used for sorting, searching, ranges and filters on text, over
 * every backend from allBackends() and over one in-memory SQLite connection. The fixture empties
 * "People" and inserts seven rows whose last names differ only in case or accent, so ties fall to
 * "Goes By". Table cursor searches, engine-side ranges and filters, and loose (accent- and
 * apostrophe-free) matching must all agree on this one order. The last test compares
 * compareUnicodeFolded with the QEL_FOLD collation and qel_lower installed by installUnicodeFold.
 */
#include "PeopleBackendTest.h"
#include "PeopleWalk.h"

#include "platform/db/Table.h"
#include "platform/db/UnicodeFold.h"
#include "support/SetUpBase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qel::db;

namespace {

using qel::test::walk;
using qel::test::who;

// Accented capitals and small letters must sort together, beyond the 26 ASCII letters.
class UnicodeFoldTest : public qel::test::PeopleBackendTest {
protected:
    void SetUp() override
    {
        // The base fixture must finish its own setup before the table is cleared and refilled.
        QEL_SET_UP_BASE(PeopleBackendTest);
        // The table is cleared so only the seven rows below take part in each order and count.
        c().exec(QStringLiteral("DELETE FROM \"People\""));
        const char* people[][2] = {{"Ärger", "Bo"}, {"Zeller", "Al"}, {"élise", "Dee"}, {"ärger", "Al"},
                                   {"Adams", "Ann"}, {"Élise", "Cy"},  {"Ebert", "Eve"}};
        for (const auto& p : people)
            c().exec(QStringLiteral("INSERT INTO \"People\" (\"Last Name\", \"Goes By\") VALUES (?, ?)"),
                     {QString::fromUtf8(p[0]), QString::fromUtf8(p[1])});
    }
};

// Folded, "ärger" and "Ärger" tie, so "Goes By" decides the order: Al comes before Bo.
TEST_P(UnicodeFoldTest, AccentedNamesSortAndSearchWithoutRegardToCase)
{
    Table t(c(), qel::test::peopleDef());
    t.open();
    // Folded, the accented letters come after z; capitals and small letters meet, then "Goes By".
    const QStringList order{QStringLiteral("Adams/Ann"), QStringLiteral("Ebert/Eve"), QStringLiteral("Zeller/Al"),
                            QStringLiteral("ärger/Al"),  QStringLiteral("Ärger/Bo"),  QStringLiteral("Élise/Cy"),
                            QStringLiteral("élise/Dee")};
    EXPECT_EQ(walk(t), order);

    // The key is matched case-folded, so "ÄRGER" lands on the first folded tie, ärger/Al.
    EXPECT_TRUE(t.findKey({QStringLiteral("ÄRGER")}));
    EXPECT_EQ(who(t), QStringLiteral("ärger/Al"));
    EXPECT_TRUE(t.findKey({QStringLiteral("ÉLISE"), QStringLiteral("dee")}));
    EXPECT_EQ(who(t), QStringLiteral("élise/Dee"));
    // findNearest stops at the first row at or after the key: "él" folds before "élise", so the
    // cursor lands on Élise/Cy, which sorts before Dee.
    EXPECT_TRUE(t.findNearest({QStringLiteral("ÉL")}));
    EXPECT_EQ(who(t), QStringLiteral("Élise/Cy"));
    // Because "ärgez" folds after "ärger", the next row is Élise/Cy. "zz" then lands on ärger/Al,
    // since accented letters fold after z.
    EXPECT_TRUE(t.findNearest({QStringLiteral("ärgez")}));
    EXPECT_EQ(who(t), QStringLiteral("Élise/Cy"));
    EXPECT_TRUE(t.findNearest({QStringLiteral("zz")}));
    EXPECT_EQ(who(t), QStringLiteral("ärger/Al"));

    // The engine agrees: a range and filters are its comparisons, not the cursor's.
    t.setRange({QStringLiteral("ärger")}, {QStringLiteral("ÄRGER")});
    // Both range ends fold to "ärger", so the range is exactly the two tied rows.
    EXPECT_EQ(walk(t), (QStringList{QStringLiteral("ärger/Al"), QStringLiteral("Ärger/Bo")}));
    t.cancelRange();
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("ÉLISE"), TextCase::Insensitive));
    t.setFiltered(true);
    // The engine's case-insensitive equality must match both Élise rows and no others.
    EXPECT_EQ(t.recordCount(), 2);
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::StartsWith, QStringLiteral("äR"), TextCase::Insensitive));
    EXPECT_EQ(walk(t), (QStringList{QStringLiteral("ärger/Al"), QStringLiteral("Ärger/Bo")}));
    t.setFiltered(false);

    // A post moves the row by the same fold.
    ASSERT_TRUE(t.findKey({QStringLiteral("Adams")}));
    t.edit();
    t.setValue(QStringLiteral("Last Name"), QStringLiteral("ÉLISE"));
    // After the post, "ÉLISE" folds equal to the two élise rows and "Ann" sorts before "Cy". That
    // gives Ebert, Zeller, ärger/Al, Ärger/Bo, ÉLISE/Ann, so the zero-based position is 4.
    t.post();
    EXPECT_EQ(who(t), QStringLiteral("ÉLISE/Ann"));
    EXPECT_EQ(t.position(), 4);
}

// Typing searches of names also pass over accents and apostrophes, and both engines read a text
// so as the program does; the sort order stays that of the case fold.
TEST_P(UnicodeFoldTest, NameSearchesPassOverAccentsAndApostrophes)
{
    const struct {
        const char* text;
        const char* loose;
    } cases[] = {
        {"Müller", "muller"},
        {"O'Brien", "obrien"},
        {"O\u2019Brien", "obrien"},
        {"José De la Cruz", "jose de la cruz"},
        {"ZOË", "zoe"},
        {"Nguyễn", "nguyen"},
        {"Mu\u0308ller", "muller"},   // the accent stored apart from its letter
        {"Søren Straße", "søren straße"}, // letters of their own, not accented ones
        {"100% a_b\\", "100% a_b\\"},  // pattern characters stay
        {"", ""},
    };
    for (const auto& one : cases) {
        const QString text = QString::fromUtf8(one.text);
        EXPECT_EQ(looseText(text), QString::fromUtf8(one.loose)) << one.text;
        // The dialect's loose expression is run over a bound parameter, so the engine's loose form
        // is checked against looseText for each case.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT ") + c().dialect().loose(QStringLiteral("?")), {text}).toString(),
                  QString::fromUtf8(one.loose))
            << one.text;
    }

    Table t(c(), qel::test::peopleDef());
    t.open();
    // A loose "ARG" drops case and the umlaut, so it matches both ärger rows.
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::StartsWith, QStringLiteral("ARG"), TextCase::Loose));
    t.setFiltered(true);
    EXPECT_EQ(walk(t), (QStringList{QStringLiteral("ärger/Al"), QStringLiteral("Ärger/Bo")}));
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::Equal, QStringLiteral("elise"), TextCase::Loose));
    EXPECT_EQ(walk(t), (QStringList{QStringLiteral("Élise/Cy"), QStringLiteral("élise/Dee")}));
    // A pattern character typed is that character.
    t.setFilter(Filter::where(QStringLiteral("Last Name"), Op::StartsWith, QStringLiteral("_rger"), TextCase::Loose));
    // If "_" worked as a one-character wildcard, it would match both ärger rows. An empty walk
    // shows it was taken literally.
    EXPECT_TRUE(walk(t).isEmpty());
}

// Each TEST_P runs once per backend, named by backendName.
INSTANTIATE_TEST_SUITE_P(Engines, UnicodeFoldTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

TEST(UnicodeFold, ComparesLikeTheCursorsOnEveryPath)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"adams", "ADAMS", 0},  {"Ärger", "ärger", 0}, {"Élise", "élise", 0}, {"Zeller", "ärger", -1},
        {"abc", "abcd", -1},    {"Ab", "aB", 0},       {"Straße", "STRASSE", 1}, {"Øst", "øst", 0},
        {"ab\xc3\x84", "AB\xc3\xa4", 0}, {"", "a", -1},
    };
    // Each pair is also checked reversed, so the comparison must be antisymmetric. "Straße"
    // against "STRASSE" gives 1, showing "ß" is not expanded to "ss".
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(compareUnicodeFolded(a, b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(compareUnicodeFolded(b, a), -c.order) << c.b << " " << c.a;
    }

    // The engine's collation, over the fast ASCII path and the rest, gives the same answers.
    const QString name = QStringLiteral("unicodefold.test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(installUnicodeFold(db));
        for (const auto& c : cases) {
            QSqlQuery q(db);
            // (a > b) - (a < b) turns the collation into -1, 0 or 1. This lets the result be
            // compared directly with each expected order.
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT (? COLLATE QEL_FOLD > ?) - (? COLLATE QEL_FOLD < ?)")));
            const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
            // The four placeholders take a, b, a, b in that order.
            for (const QString& v : {a, b, a, b})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec() && q.next());
            EXPECT_EQ(q.value(0).toInt(), c.order) << c.a << " " << c.b;
        }
        QSqlQuery lower(db);
        ASSERT_TRUE(lower.exec(QStringLiteral("SELECT qel_lower('ÄRGER Élise'), qel_lower(NULL)")) && lower.next());
        EXPECT_EQ(lower.value(0).toString(), QStringLiteral("ärger élise"));
        // qel_lower passes NULL through as NULL rather than turning it into an empty string.
        EXPECT_TRUE(lower.value(1).isNull());
    }
    // The QSqlDatabase handle is scoped so it is destroyed before removeDatabase. Qt warns if a
    // connection is still in use when it is removed.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

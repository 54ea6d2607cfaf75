/*
 * Checks that the navigator enables First, Prior, Next and Last only where the cursor of its
 * Families table can move. Families are inserted, moved through and deleted with the navigator's
 * own buttons. Each test opens a fresh backend, creates the table and binds the navigator in
 * SetUp, so every test starts from an empty table.
 */
#include "widgets/RecordNavigator.h"

#include "platform/db/PeopleFixture.h"
#include "platform/db/Table.h"
#include "support/Backends.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace qel::widgets;

using qel::db::Table;

namespace {

class RecordNavigatorTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_OPEN_BACKEND(database_);
        connection_.createTable(qel::test::familiesDef());
        families_.open();
        navigator_.setTable(&families_);
    }

    bool enabled(RecordNavigator::Button b) const { return navigator_.button(b)->isEnabled(); }
    // First, prior, next, last.
    std::array<bool, 4> moves() const
    {
        return {enabled(RecordNavigator::nbFirst), enabled(RecordNavigator::nbPrior), enabled(RecordNavigator::nbNext),
                enabled(RecordNavigator::nbLast)};
    }
    void addFamily(const QString& name)
    {
        // The name is set between Insert and Post so that it lands on the new row. After Post the
        // cursor is expected on that row, as the Smith check below relies on.
        navigator_.BtnClick(RecordNavigator::nbInsert);
        families_.setValue(families_.requireField(QStringLiteral("Family Name")), name);
        navigator_.BtnClick(RecordNavigator::nbPost);
    }

    qel::test::BackendDatabase database_;
    qel::db::Connection& connection_ = database_.connection();
    // Members are built in declaration order, so connection_ and then families_ can use database_
    // only because it is declared before them.
    Table families_{connection_, qel::test::familiesDef()};
    RecordNavigator navigator_;
};

using Moves = std::array<bool, 4>;

TEST_P(RecordNavigatorTest, MovesAreOfferedOnlyWhereTheCursorCanGo)
{
    EXPECT_EQ(moves(), (Moves{false, false, false, false})) << "an empty table";

    // The first family of an empty set is the only row: nowhere to go.
    addFamily(QStringLiteral("Miller"));
    EXPECT_EQ(moves(), (Moves{false, false, false, false})) << "the only row";

    // A second family sorted after it: the cursor stands on the last row.
    addFamily(QStringLiteral("Smith"));
    EXPECT_EQ(families_.value(QStringLiteral("Family Name")).toString(), "Smith");
    EXPECT_EQ(moves(), (Moves{true, true, false, false})) << "on the last row";

    // One sorted before both: on the first row.
    addFamily(QStringLiteral("Adams"));
    EXPECT_EQ(moves(), (Moves{false, false, true, true})) << "on the first row";

    navigator_.BtnClick(RecordNavigator::nbNext);
    // With three rows, the middle one is the only place where all four moves are on.
    EXPECT_EQ(moves(), (Moves{true, true, true, true})) << "in the middle";
    navigator_.BtnClick(RecordNavigator::nbPrior);
    EXPECT_EQ(moves(), (Moves{false, false, true, true})) << "back on the first row";
    navigator_.BtnClick(RecordNavigator::nbLast);
    // Last from the first row jumps straight to Smith, where only the backward moves remain.
    EXPECT_EQ(moves(), (Moves{true, true, false, false}));

    // Deleting the last row stands on the new last row.
    navigator_.BtnClick(RecordNavigator::nbDelete);
    EXPECT_EQ(families_.value(QStringLiteral("Family Name")).toString(), "Miller");
    // After the delete Miller is the last row, so the moves match those on any last row.
    EXPECT_EQ(moves(), (Moves{true, true, false, false}));
}

QEL_ON_EVERY_BACKEND(RecordNavigatorTest);

} // namespace

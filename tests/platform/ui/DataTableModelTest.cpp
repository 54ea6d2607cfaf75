/*
 * Runs DataTableModel against a seeded People table on each backend. The model shows a Table's or
 * Query's rows in cursor order and formats values per role. It follows its source as the source
 * opens, closes, reorders, filters or follows a master row. Edits made through setData move the
 * cursor to the edited row and go through the Table's edit and post steps, so a refused post comes
 * back as a false setData and an editFailed signal. With setShowsNewRow, a row being appended or
 * inserted shows in the grid until post or cancel.
 */
#include "platform/db/PeopleFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "support/Backends.h"
#include "support/TempFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qel::db;
using qel::ui::DataTableModel;

namespace {

class DataTableModelTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_OPEN_BACKEND(database_);
        qel::test::seedPeople(connection_);
        // Pledge is stored as the integer 12345678. The test below expects it shown as 1,234.57
        // and edited as 1234.5678, so the column carries four implied decimals.
        connection_.exec(QStringLiteral("UPDATE \"People\" SET \"Pledge\" = ?, \"Member\" = ? WHERE \"Goes By\" = ?"),
                         {qlonglong(12345678), 1, QStringLiteral("Jim")});
    }
    QStringList column(const DataTableModel& model, int col)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.data(model.index(row, col)).toString();
        return texts;
    }
    qel::test::BackendDatabase database_;
    // This member is declared after database_ so that it is bound only once the database exists.
    Connection& connection_ = database_.connection();
};

TEST_P(DataTableModelTest, ShowsTheVisibleRowsInCursorOrder)
{
    Table people(connection_, qel::test::peopleDef());
    DataTableModel model(people, {QStringLiteral("last name"), QStringLiteral("Goes By"), QStringLiteral("Pledge"),
                                  QStringLiteral("Birth Date"), QStringLiteral("Member")});
    // The tester checks the model's structure and signals as the table changes, and fails the test
    // at the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    people.open();
    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 5);
    model.setCaption(QStringLiteral("Goes By"), QStringLiteral("Known as"));
    // The column was asked for as "last name", yet the header reads "Last Name". So the header
    // does not echo the name as passed in, and setCaption replaces it, as "Known as" shows.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Last Name"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Known as"));
    EXPECT_EQ(column(model, 1), (QStringList{"Ann", "Bob", "Zoe", "Amy", "Jim"}));

    // Jim is row 4 in the default order: Ann, Bob, Zoe, Amy, Jim.
    const QModelIndex jimPledge = model.index(4, 2);
    EXPECT_EQ(model.data(jimPledge).toString(), QStringLiteral("1,234.57"));
    EXPECT_EQ(model.data(jimPledge, Qt::EditRole).toString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(model.data(model.index(4, 3), Qt::EditRole).toDate(), QDate(1970, 5, 1));
    EXPECT_EQ(model.data(model.index(4, 3)).toString(), QStringLiteral("5/1/1970")); // four-digit year
    EXPECT_FALSE(model.data(model.index(0, 3)).isValid()); // no birth date
    // Member is shown as a check state: Jim's 1 is Checked and Ann's row is Unchecked.
    EXPECT_EQ(model.data(model.index(4, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(0, 4), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Order, filter and link changes reach the grid.
    people.setIndexName(QStringLiteral("Last Name Descending Order"));
    EXPECT_EQ(column(model, 1), (QStringList{"Jim", "Amy", "Zoe", "Bob", "Ann"}));
    // Only family 2's members remain once the filter is switched on.
    people.setFilter(Filter::where(QStringLiteral("Family ID Num"), Op::Equal, 2));
    people.setFiltered(true);
    EXPECT_EQ(column(model, 1), (QStringList{"Bob", "Ann"}));
    people.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_P(DataTableModelTest, EditsFromTheGridGoThroughTheCursor)
{
    Table people(connection_, qel::test::peopleDef());
    DataTableModel model(people, {QStringLiteral("Goes By"), QStringLiteral("Member")});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    people.open();
    // Cells are read-only until setEditable(true), and setData refuses them until then.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);

    QSignalSpy current(&model, &DataTableModel::currentRowChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Editing row 2 moves the cursor there first, announced by one currentRowChanged. It leaves
    // the table in Edit until something posts or cancels.
    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("Zoey")));
    EXPECT_EQ(people.position(), 2);
    EXPECT_EQ(people.state(), DatasetState::Edit);
    EXPECT_EQ(current.count(), 1);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("Zoey"));
    ASSERT_TRUE(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    // Another row: the edit is posted on the way.
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Annie")));
    EXPECT_EQ(connection_.scalar(QStringLiteral("SELECT \"Member\" FROM \"People\" WHERE \"Goes By\" = ?"),
                                 {QStringLiteral("Zoey")}).toInt(),
              1);
    // Cancel drops only the edit still open on row 0.
    people.cancel();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Ann"));

    QSignalSpy failed(&model, &DataTableModel::editFailed);
    people.events().beforePost = [](Table&, Refusal& r) { r.refuse(QStringLiteral("Not now")); };
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Annie")));
    // Moving to row 1 must post row 0 first. The refusal makes setData return false, reports its
    // message once through editFailed and leaves the cursor on row 0.
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("Bobby")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("Not now"));
    EXPECT_EQ(people.position(), 0);
}

TEST_P(DataTableModelTest, QueryResultsAndDetailsFollowTheirSource)
{
    Query query(connection_);
    query.setSql(QStringLiteral("SELECT \"Family ID Num\", \"Family Name\" FROM \"Families\" ORDER BY \"Family Name\""));
    Table people(connection_, qel::test::peopleDef());
    people.setMasterLink(query, QStringLiteral("Family ID Num"));
    DataTableModel families(query);
    DataTableModel members(people, {QStringLiteral("Goes By")});
    QAbstractItemModelTester t1(&families, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(&members, QAbstractItemModelTester::FailureReportingMode::Fatal);
    query.open();
    people.open();
    EXPECT_EQ(families.columnCount(), 2);
    EXPECT_EQ(column(families, 1), (QStringList{"Adams", "Carter"}));
    // The first family in name order is Adams, whose members are Ann and Bob.
    EXPECT_EQ(column(members, 0), (QStringList{"Ann", "Bob"}));
    query.next();
    EXPECT_EQ(column(members, 0), (QStringList{"Zoe", "Amy", "Jim"})); // baker before Carter
}

TEST_P(DataTableModelTest, ShowsTheRowBeingInsertedUntilPostOrCancel)
{
    Table people(connection_, qel::test::peopleDef());
    // The families Table is made here with people passed as its third argument, and is reached
    // again below through masterLink()->master.
    people.setMasterLink(*new Table(connection_, qel::test::familiesDef(), &people), QStringLiteral("Family ID Num"));
    DataTableModel model(people, {QStringLiteral("Goes By"), QStringLiteral("Member")});
    model.setEditable(true);
    model.setShowsNewRow(true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto* families = qobject_cast<Table*>(people.masterLink()->master);
    families->open();
    // Carter's family is made current, so people shows only its three members.
    families->locate({QStringLiteral("Family Name")}, {QStringLiteral("Carter")});
    people.open();
    ASSERT_EQ(column(model, 0), (QStringList{"Zoe", "Amy", "Jim"}));
    QSignalSpy current(&model, &DataTableModel::currentRowChanged);

    // A splits grid appends and types into the new row in place.
    people.append();
    // append adds the blank row at the end and makes it current, as row 3.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(current.last().at(0).toInt(), 3);
    EXPECT_TRUE(model.setData(model.index(3, 0), QStringLiteral("Kim")));
    people.setValue(QStringLiteral("Last Name"), QStringLiteral("Carter"));
    EXPECT_EQ(column(model, 0), (QStringList{"Zoe", "Amy", "Jim", "Kim"}));
    people.cancel();
    EXPECT_EQ(column(model, 0), (QStringList{"Zoe", "Amy", "Jim"}));

    // insert() shows the new row before the current one; the post puts it in index order.
    people.findKey({QStringLiteral("Carter"), QStringLiteral("Jim")});
    people.insert();
    // With Jim current at row 2, insert puts the blank row at 2 and moves Jim down to 3.
    EXPECT_EQ(column(model, 0), (QStringList{"Zoe", "Amy", "", "Jim"}));
    EXPECT_EQ(current.last().at(0).toInt(), 2);
    EXPECT_TRUE(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    people.setValue(QStringLiteral("Last Name"), QStringLiteral("Carter"));
    people.setValue(QStringLiteral("Goes By"), QStringLiteral("Ben"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("Ben"));
    people.post();
    // Posting places Ben between Amy and Jim, and the check set before the post is kept.
    EXPECT_EQ(column(model, 0), (QStringList{"Zoe", "Amy", "Ben", "Jim"}));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
}

// Instantiates every TEST_P above once for each backend.
QEL_ON_EVERY_BACKEND(DataTableModelTest);

} // namespace

/*
 * Checks OpenSelectionTables and CloseSelectionTables on the members data module for every
 * backend. While open, each detail table drops its master link and holds every row of its table,
 * the person table holds every seeded individual, and the macro table is open. After closing, the
 * details are closed with their master link back, so a detail opened later follows the current
 * person again.
 */
#include "printing/selection/SelectionTables.h"

#include "members/MembersDataModule.h"

using namespace qel::printing;

class SelectionTablesTest : public MembersDataModuleTest {};

TEST_P(SelectionTablesTest, DetailTablesShowEveryPersonWhileOpenAndFollowThePersonAfterwards)
{
    goToPerson(1, 1);
    OpenSelectionTables(*dm);

    // goToPerson chose person 1, yet the person table is not narrowed to that person.
    EXPECT_EQ(person().recordCount(), qel::test::DataSetFixture::SeededIndividuals);
    for (qel::db::Table* t : {dm->tbOffices, dm->tbTalents, dm->tbActivities, dm->tbUser1, dm->tbUser2,
                              dm->tbVisitation, dm->tbAttendance, dm->tbQL}) {
        SCOPED_TRACE(t->name().toStdString());
        EXPECT_TRUE(t->isOpen());
        EXPECT_FALSE(t->masterLink());
        EXPECT_EQ(t->recordCount(), count(t->definition().name));
    }
    EXPECT_TRUE(dm->tbMacros->isOpen());

    CloseSelectionTables(*dm);
    for (qel::db::Table* t : {dm->tbOffices, dm->tbTalents, dm->tbActivities, dm->tbUser1, dm->tbUser2,
                              dm->tbVisitation, dm->tbQL}) {
        SCOPED_TRACE(t->name().toStdString());
        EXPECT_FALSE(t->isOpen());
        ASSERT_TRUE(t->masterLink());
    }
    EXPECT_FALSE(dm->tbMacros->isOpen());
    // A detail follows the person again once opened.
    dm->tbOffices->open();
    ASSERT_TRUE(person().locate({QStringLiteral("Indiv ID Num")}, {1}));
    // After reopening, Offices holds only the located person's rows, counted with the same filter.
    EXPECT_EQ(dm->tbOffices->recordCount(), count(QStringLiteral("Offices"), QStringLiteral("\"Indiv ID Num\" = 1")));
}

QEL_ON_EVERY_BACKEND(SelectionTablesTest);

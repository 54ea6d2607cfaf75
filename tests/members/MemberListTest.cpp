/*
 * Checks how a household's members are listed. NameLine joins the name parts that are present into
 * one line, and TShowFamilyForm lists one family's people by rank, with NameLine and Age columns,
 * and preselects a tagged member. The fixture stores Smith's members out of rank order and adds a
 * Jones family that must not appear. It also inserts a bare row numbered 40000 with rank 3, which
 * ends Smith's list.
 */
#include "MembersSet.h"

#include "members/family/NameLine.h"
#include "members/family/TShowFamilyForm.h"
#include "widgets/DatasetGrid.h"
#include "platform/ui/ModalShow.h"

#include <QDate>

using namespace qel::members;

namespace {

TEST(NameLineTest, JoinsTheNamePartsThatArePresent)
{
    struct Case {
        PersonNameParts person;
        const char* line;
    };
    // Goes By appears in parentheses only when it is present and differs from the first name; the
    // comparison is case-sensitive, so "john" beside "John" still shows.
    const Case cases[] = {
        {{"Smith", "Dr.", "John", "Robert", "Bob", "Jr."}, "Smith, Dr. John Robert (Bob), Jr."},
        {{"Smith", "", "John", "", "John", ""}, "Smith, John"},
        {{"Smith", "", "John", "", "", ""}, "Smith, John"}, // no Goes By: no empty parenthesis
        {{"Smith", "", "John", "", "john", ""}, "Smith, John (john)"},
        {{"Smith", "Mrs.", "Ann", "Lee", "Ann", "III"}, "Smith, Mrs. Ann Lee, III"},
        {{"Featherstonehaugh-Cholmondeley", "Rev.", "Bartholomew", "Maximilian", "Bart", "Sr."},
         "Featherstonehaugh-Cholmondeley, Rev. Bartholomew M"}, // cut to 50 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameLine(c.person).toStdString(), c.line);
}

class MemberListTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        family = data.addFamily("Smith");
        other = data.addFamily("Jones");
        // Born forty years and one day ago, so the age reads 40 whatever today's date is.
        const QString birth = QDate::currentDate().addYears(-40).addDays(-1).toString(Qt::ISODate);
        // Stored out of rank order; the list shows them by rank.
        second = data.addPerson(family, 2, "Smith", "Ann", "Ann", {{"Family Status", "Wife"}});
        head = data.addPerson(family, 1, "Smith", "John", "Bob", {{"Birth", birth}, {"Title", "Dr."}});
        data.addPerson(other, 1, "Jones", "Tom", "Tom");
        data.db.exec("INSERT INTO \"Individuals\" (\"Indiv ID Num\", \"Family ID Num\", \"Family Rank Order\", "
                     "\"Last Name\", \"First Name\") VALUES (?, ?, ?, ?, ?)",
                     {40000, family, 3, "Smith", "Late"});
    }

    MembersSet data{GetParam()};
    qint32 family = 0, other = 0, head = 0, second = 0;
};

TEST_P(MemberListTest, ListsOneHouseholdByRankWithNameLineAndAge)
{
    TShowFamilyForm form(data.db);
    form.tbIndivInfo()->open();
    form.SetFamily(family);
    qel::db::Table& t = *form.tbIndivInfo();
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName("NameLine").asString(), "Smith, Dr. John (Bob)");
    EXPECT_EQ(t.fieldByName("Age").asString(), "40");
    t.next();
    EXPECT_EQ(t.fieldByName("NameLine").asString(), "Smith, Ann");
    // Ann has no birth date, so her age is empty rather than zero.
    EXPECT_EQ(t.fieldByName("Age").asString(), "");
    EXPECT_EQ(form.Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Name");
}

TEST_P(MemberListTest, PreselectsTheTaggedMemberAndStopsAtTheLastRowWhenNoneMatches)
{
    struct Case {
        qint32 tag;
        qint32 selected; // 0: the first row stays
    };
    // Tag 0 keeps the first row, John at rank 1; Ann's number and the bare row's number select
    // those rows; 12345 is not in the family, so the walk stops on the last row, 40000.
    const Case cases[] = {{0, 0}, {second, second}, {40000, 40000}, {12345, 40000}};
    for (const Case& c : cases) {
        qint32 selected = -1;
        // The override takes the user's place: it runs FormShow, reads the current row's number
        // and rejects the dialog.
        qel::ui::ModalShowOverride user([&](QDialog& dialog) {
            auto& list = dynamic_cast<TShowFamilyForm&>(dialog);
            list.FormShow();
            selected = qint32(list.tbIndivInfo()->fieldByName("Indiv ID Num").asInteger());
            return int(QDialog::Rejected);
        });
        TShowFamilyForm::Execute(data.db, family, c.tag, nullptr);
        EXPECT_EQ(selected, c.selected ? c.selected : head) << c.tag;
    }
}


QEL_ON_EVERY_BACKEND(MemberListTest);

} // namespace

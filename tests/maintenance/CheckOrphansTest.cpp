// Orphaned names and families: the two anti-joins on a fixture with both kinds, IDs past 16 bits,
// a name holding the column separator, the deletion with the person's lists, and the printouts.
#include "MaintenanceSet.h"

#include "maintenance/orphans/OrphanChecks.h"
#include "maintenance/orphans/TCheckOrphansForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/AmericanLocale.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using qel::maintenance::OrphanListKind;
using qel::maintenance::TCheckOrphansForm;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// Only the start of the prompt is compared, so anything the names check adds after this sentence
// does not affect the tests.
const QString NoPeopleMessage = QStringLiteral("You have some families with no individuals.");

class CheckOrphansTest : public MaintenanceSetTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, so the seeded tables exist before the orphan rows are
        // inserted into them.
        QEL_SET_UP_BASE(MaintenanceSetTest);
        // insert returns the new row's key. A family with no members makes this household the
        // single entry the families check should list.
        lonely = qint32(insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
                               {{QStringLiteral("Family Name"), QStringLiteral("Lonely, Lee")}}));
        // This person points at family 900. The seeded set has no such family, which is why the
        // names check lists him.
        stray = qint32(insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"),
                              {{QStringLiteral("Family ID Num"), 900},
                               {QStringLiteral("Last Name"), QStringLiteral("Stray")},
                               {QStringLiteral("First Name"), QStringLiteral("Ann")}}));
        // A key past 16 bits, and a name holding the three blanks that part the columns.
        wide = qint32(insert(QStringLiteral("Individuals"), QStringLiteral("Indiv ID Num"),
                             {{QStringLiteral("Indiv ID Num"), 40000},
                              {QStringLiteral("Family ID Num"), 70000},
                              {QStringLiteral("Last Name"), QStringLiteral("Van   Dyke")},
                              {QStringLiteral("First Name"), QStringLiteral("Bo")}}));
        // One talent belongs to the wide person and should go when he is deleted. The other
        // belongs to person 1 and must survive that deletion.
        insert(QStringLiteral("Talents"), QStringLiteral("Talents ID Num"),
               {{QStringLiteral("Indiv ID Num"), wide}, {QStringLiteral("Talent"), QStringLiteral("Piano")}});
        insert(QStringLiteral("Talents"), QStringLiteral("Talents ID Num"),
               {{QStringLiteral("Indiv ID Num"), 1}, {QStringLiteral("Talent"), QStringLiteral("Choir")}});
    }

    // Collects the visible text of every list row, in display order, so whole listings can be
    // compared at once.
    QStringList listed(const TCheckOrphansForm& form)
    {
        QStringList lines;
        for (int row = 0; row < form.ListBox->count(); ++row)
            lines << form.ListBox->item(row)->text();
        return lines;
    }

    // Prints whatever list the form holds now onto a fresh canvas, then renders the finished
    // document as text for substring and golden-file checks.
    QString dump(const TCheckOrphansForm& form)
    {
        qel::report::ReportCanvas canvas;
        form.RvSystem1Print(canvas);
        return qel::report::dumpDocument(canvas.takeDocument());
    }

    // These keys are filled in by SetUp. Stray's key is assigned by the database, so expected
    // lines format it with arg rather than hard-coding it.
    qint32 lonely = 0;
    qint32 stray = 0;
    qint32 wide = 0;
};

// The names check shows one line per person as "Last, First", then the person key, then the family
// key, with three blanks between columns. Each row also carries the person key as item data.
TEST_P(CheckOrphansTest, BothChecksListTheirOrphansWithTheKeysAsItemData)
{
    TCheckOrphansForm form(db);
    form.CheckIndButtonClick();
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Stray, Ann   %1   900").arg(stray),
                                         QStringLiteral("Van   Dyke, Bo   40000   70000")}));
    // Row 1 is the wide person. His key 40000 is above 65535, so reading it back whole shows it
    // was not cut to 16 bits.
    EXPECT_EQ(form.ListBox->item(1)->data(Qt::UserRole).toInt(), 40000);
    EXPECT_TRUE(prompts.lastText().startsWith(NoPeopleMessage));
    EXPECT_TRUE(form.DeleteItemButton->isEnabled());
    const QString names = dump(form);
    // The printout quotes the name field, so the three blanks inside "Van   Dyke" survive and are
    // not read as a column break.
    EXPECT_TRUE(names.contains(QStringLiteral("\"Van   Dyke, Bo\""))) << qPrintable(names);
    qel::test::expectGolden(QStringLiteral("maintenance/golden/OrphanNames.txt"), names);

    // Running the families check replaces the names listing. Each family line is "Name   key",
    // with no third column.
    form.CheckFamiliesButtonClick();
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Lonely, Lee   %1").arg(lonely)}));
    EXPECT_FALSE(form.DeleteItemButton->isEnabled());
    EXPECT_EQ(form.ListKind(), OrphanListKind::Families);
    qel::test::expectGolden(QStringLiteral("maintenance/golden/OrphanFamilies.txt"), dump(form));

    // The shared tables are as the window found them.
    EXPECT_TRUE(person().masterLink().has_value());
}

// Once all three orphans are removed, neither check lists anything, and the names check shows no
// message at all.
TEST_P(CheckOrphansTest, ASoundSetListsNothingAndSaysNothing)
{
    db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?"), {lonely});
    db.exec(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" IN (?, ?)"), {stray, wide});
    TCheckOrphansForm form(db);
    form.CheckIndButtonClick();
    EXPECT_EQ(form.ListBox->count(), 0);
    EXPECT_TRUE(prompts.shown().empty());
    form.CheckFamiliesButtonClick();
    EXPECT_EQ(form.ListBox->count(), 0);
    // An empty list prints its heading and the empty line only.
    EXPECT_TRUE(dump(form).contains(QStringLiteral("Family Name")));
}

// Delete does nothing without a selection. With a selection it asks first, naming the person's
// gifts, then removes the person and his talents, and leaves other people's rows alone.
TEST_P(CheckOrphansTest, DeletingANameAsksFirstAndTakesThePersonsListsAlong)
{
    TCheckOrphansForm form(db);
    form.CheckIndButtonClick();
    prompts.clear();
    form.DeleteItemButtonClick(); // nothing selected
    EXPECT_TRUE(prompts.shown().empty());

    // Bo's gift stays on file under his number: the question names it.
    insert(QStringLiteral("ContribRecords"), QStringLiteral("Con ID Num"),
           {{QStringLiteral("Indiv ID Num"), wide}, {QStringLiteral("Con Date"), QDate(2009, 6, 7)}, {QStringLiteral("Total"), 123400}});
    // The American locale makes the stored Total of 123400 appear as "$12.34" in the question.
    const qel::test::AmericanLocale locale;
    form.ListBox->setCurrentRow(1);
    // The scripted No is tied to a question that mentions this name, so the person stays on file.
    prompts.thenAnswer(Answer::No, "Van   Dyke");
    form.DeleteItemButtonClick();
    // Lines in the question are separated by "\r". The gift summary sits on a line of its own.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\rVan   Dyke, Bo: 1 gift ($12.34)\r"))) << qPrintable(prompts.lastText());
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Indiv ID Num\" = ?"), {wide}), 1);

    prompts.thenAnswer(Answer::Yes, "Van   Dyke");
    form.DeleteItemButtonClick();
    // Answering Yes removes the person and his talent. Person 1's talent stays, and the listing
    // refreshes to Stray alone.
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Indiv ID Num\" = ?"), {wide}), 0);
    EXPECT_EQ(count(QStringLiteral("Talents"), QStringLiteral("\"Indiv ID Num\" = ?"), {wide}), 0);
    EXPECT_EQ(count(QStringLiteral("Talents"), QStringLiteral("\"Indiv ID Num\" = 1")), 1);
    EXPECT_EQ(listed(form), (QStringList{QStringLiteral("Stray, Ann   %1   900").arg(stray)}));

    // A person given a household meanwhile is not deleted.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Family ID Num\" = ? WHERE \"Indiv ID Num\" = ?"), {lonely, stray});
    form.ListBox->setCurrentRow(0);
    prompts.thenAnswer(Answer::Yes, "Stray");
    form.DeleteItemButtonClick();
    EXPECT_EQ(count(QStringLiteral("Individuals"), QStringLiteral("\"Indiv ID Num\" = ?"), {stray}), 1);
}

// Eighty lines are enough to reach at least a second page. The "Indiv ID" heading must still
// appear only once in the whole document.
TEST(OrphanPrintouts, TheHeadingIsOnTheFirstPageOnly)
{
    QList<qel::maintenance::OrphanLine> lines;
    for (int i = 1; i <= 80; ++i)
        lines.append({{QStringLiteral("Name %1, Pat").arg(i), QString::number(i), QStringLiteral("9")}, i});
    qel::report::ReportCanvas canvas;
    qel::maintenance::PrintOrphanList(canvas, OrphanListKind::Names, lines);
    EXPECT_GE(canvas.pageNumber(), 2);
    const QString dump = qel::report::dumpDocument(canvas.takeDocument());
    EXPECT_EQ(dump.count(QStringLiteral("\"Indiv ID\"")), 1);
    EXPECT_TRUE(dump.contains(QStringLiteral("Name 80, Pat")));
}

} // namespace

// Runs every CheckOrphansTest case once on each database backend.
QEL_ON_EVERY_BACKEND(CheckOrphansTest);

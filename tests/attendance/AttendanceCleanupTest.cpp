// The attendance clean-up tools on each engine: duplicates and orphans counted when the window
// opens and deleted only after Yes, a date and event changed as stored, a failure halfway that
// changes nothing, a read-only group refused, and a filter and link left on the shared tables that
// decide nothing.

#include "attendance/utilities/AttendanceRepairs.h"
#include "attendance/utilities/TAttElimDupesForm.h"
#include "attendance/utilities/TChangeAttEventNameForm.h"
#include "attendance/utilities/TRemoveAttOrphansForm.h"
#include "core/users/GroupRightsPolicy.h"
#include "members/MembersDataModule.h"
#include "platform/ui/DateEdit.h"
#include "support/EngineStatements.h"
#include "support/Painted.h"
#include "support/SetUpBase.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qel::attendance;
using qel::db::Filter;
using qel::db::Op;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;
using Kind = ScriptedPrompts::Kind;

// Fixture for the attendance clean-up forms, built on the members data module: each test starts
// with attendance linked to a person narrowed by a filter, a state the tools must look past.
class AttendanceCleanupTest : public MembersDataModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the table reopened below belongs to dm.
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // Left by other windows: the people narrowed to one family, the attendance linked to them.
        leavePeopleFiltered();
        // The table is closed before its index and master link change and reopened after, so every
        // attendance row it shows belongs to the current person of the filtered people.
        dm->tbAttendance->close();
        dm->tbAttendance->setIndexName(QStringLiteral("Indiv ID Num Order"));
        dm->tbAttendance->setMasterLink(person(), QStringLiteral("Indiv ID Num"));
        dm->tbAttendance->open();
    }

    // Seeded: (1, 2009-03-01, Church), (2, 2009-03-01, Church), (6, 2009-03-08, Church).
    qint32 attend(qint32 indiv, const QString& date, const QString& event)
    {
        // An empty event is bound as a typed null QString, so it is stored as NULL rather than as
        // an empty string.
        db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
                {indiv, date, event.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(event)});
        // Reads the highest attendance number after the insert, which the tests use as the new
        // row's number.
        return stored(QStringLiteral("SELECT MAX(\"Att ID Num\") FROM \"Attendance\"")).toInt();
    }
    QStringList rows()
    {
        // Each row becomes "number person date event", with '-' for a NULL event, ordered by
        // number, so comparing two snapshots catches any deleted or changed row.
        return column(QStringLiteral("SELECT \"Att ID Num\" || ' ' || \"Indiv ID Num\" || ' ' || \"Event Date\" || ' ' || "
                                     "COALESCE(\"Event\", '-') FROM \"Attendance\" ORDER BY \"Att ID Num\""));
    }
};

TEST_P(AttendanceCleanupTest, DuplicatesAreCountedOnOpeningAndGoOnlyAfterYes)
{
    // The lowest number among the seeded rows is the row that must survive among its equals.
    const qint32 first = stored("SELECT MIN(\"Att ID Num\") FROM \"Attendance\"").toInt();
    attend(1, "2009-03-01", "Church"); // three equal rows: the lowest number stays
    attend(1, "2009-03-01", "Church");
    attend(1, "2009-03-01", "church ");       // written differently: the same event
    attend(1, "2009-03-01", "Sunday School"); // two events on one date
    // The first of the two NULL-event rows; it should be kept, as checked below.
    const qint32 blank = attend(2, "2009-04-05", "");
    attend(2, "2009-04-05", "");              // empty events are equal
    const QStringList before = rows();

    TAttElimDupesForm form(db);
    // Four rows go: the seeded Church row for person 1 plus three equal rows leaves three extra,
    // and the NULL pair leaves one.
    const QString question = "Delete 4 duplicate attendance rows?";
    prompts.thenAnswer(Answer::No, question);
    form.Run();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(form.lblStatus->text(), "Nothing was deleted.");

    // Every DELETE on Attendance now fails; one error and unchanged rows show that no partial
    // deletion is kept.
    qel::test::refuseStatements(db, "fail_del", "DELETE", "Attendance", "The disk is full");
    prompts.thenAnswer(Answer::Yes, question);
    form.Run();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(rows(), before);
    // Lifts the refusal so the next Yes can delete.
    qel::test::allowStatements(db, "fail_del", "Attendance");

    prompts.thenAnswer(Answer::Yes, question);
    form.Run();
    EXPECT_EQ(prompts.lastText(), "Finished.\r\r4 duplicate attendance rows deleted.");
    EXPECT_EQ(form.lblStatus->text(), "Finished.");
    // Of person 1's Church rows only one is left, and the Sunday School row on that date is
    // untouched.
    EXPECT_EQ(count("Attendance", "\"Indiv ID Num\" = 1 AND \"Event\" <> 'Sunday School'"), 1);
    EXPECT_EQ(count("Attendance", "\"Att ID Num\" = ?", {first}), 1);
    EXPECT_EQ(count("Attendance", "\"Att ID Num\" = ?", {blank}), 1);
    // 3 seeded plus 6 added is 9, minus the 4 duplicates leaves 5.
    EXPECT_EQ(count("Attendance"), 5);

    // With nothing left to delete, the form reports so without asking.
    prompts.clear();
    form.Run();
    EXPECT_EQ(prompts.lastText(), "No duplicate attendance rows were found.");

    // A table holding one row has nothing to pair it with, and the row must remain.
    db.exec("DELETE FROM \"Attendance\" WHERE \"Att ID Num\" <> ?", {first}); // a single row stays
    form.Run();
    EXPECT_EQ(count("Attendance"), 1);
}

TEST_P(AttendanceCleanupTest, OrphansBesideLivingPeopleGoAfterYes)
{
    // People 49, 50 and 51 hold no people row, so their 7 rows are orphans; 3 seeded plus 8 added
    // minus 7 leaves 4.
    for (int i = 0; i < 5; ++i)
        attend(50, QStringLiteral("2009-05-%1").arg(i + 1, 2, 10, QLatin1Char('0')), "Church");
    attend(51, "2009-05-01", "Church");
    attend(49, "2009-05-01", "Church");
    attend(2, "2009-05-01", "Church"); // Mary is filtered away by another window, but on file
    const QStringList before = rows();

    TRemoveAttOrphansForm form(db);
    const QString question = "Delete 7 attendance rows of people no longer on file?";
    prompts.thenAnswer(Answer::No, question);
    form.Run();
    EXPECT_EQ(rows(), before);

    prompts.thenAnswer(Answer::Yes, question);
    form.Run();
    EXPECT_EQ(prompts.lastText(), "Finished.\r\r7 attendance rows of people no longer on file deleted.");
    EXPECT_EQ(count("Attendance", "\"Indiv ID Num\" IN (49, 50, 51)"), 0);
    EXPECT_EQ(count("Attendance"), 4);
}

TEST_P(AttendanceCleanupTest, AChangedPairKeepsItsStoredValuesAndIsListedOnce)
{
    attend(4, "2009-03-01", "Church");
    attend(4, "2009-03-01", "Sunday School");
    attend(2, "2009-11-01", "Church");
    attend(2, "2009-10-01", "Church");
    TChangeAttEventNameForm form(db);
    // Fills the list of date and event pairs, which the test reads back through the lambda below.
    form.FormShow();
    auto listed = [&form] {
        QStringList texts;
        for (int row = 0; row < form.lbPairs->count(); ++row)
            texts << form.lbPairs->item(row)->text();
        return texts;
    };
    // Sorted as text: the months interleave as the text gives them.
    EXPECT_EQ(listed(), QStringList({"10/1/2009  Church", "11/1/2009  Church", "3/1/2009  Church",
                                     "3/1/2009  Sunday School", "3/8/2009  Church"}));
    form.MakeChangesClick();
    EXPECT_EQ(prompts.lastText(), "You must first select a date/event from the Attendance List.");

    // Row 2 of the text-sorted list is "3/1/2009  Church"; choosing it fills the new date and
    // event with that pair's stored values.
    form.lbPairs->setCurrentRow(2);
    EXPECT_EQ(form.dtNewDate->date(), QDate(2009, 3, 1));
    EXPECT_EQ(form.cbNewEvent->currentText(), "Church");
    form.cbNewEvent->setEditText("");
    form.MakeChangesClick();
    EXPECT_EQ(prompts.lastText(), "You must specify BOTH a date and event.");

    form.cbNewEvent->setEditText("Worship");
    // Three rows share that pair: the two seeded ones and the one added for person 4.
    prompts.thenAnswer(Answer::No, "Change 3 attendance rows of 3/1/2009  Church to 3/1/2009  Worship?");
    form.MakeChangesClick();
    EXPECT_EQ(count("Attendance", "\"Event\" = 'Worship'"), 0);

    prompts.thenAnswer(Answer::Yes, "Change 3 attendance rows of 3/1/2009  Church to 3/1/2009  Worship?");
    form.MakeChangesClick();
    // The three changed rows form one pair, listed once and sorted again among the others.
    EXPECT_EQ(listed(), QStringList({"10/1/2009  Church", "11/1/2009  Church", "3/1/2009  Sunday School",
                                     "3/1/2009  Worship", "3/8/2009  Church"}));
    EXPECT_EQ(count("Attendance", "\"Event\" = 'Worship' AND \"Event Date\" = '2009-03-01'"), 3);

    // Row 3 is now "3/1/2009  Worship"; changing only the date moves all three rows and leaves the
    // Sunday School row on the old date.
    form.lbPairs->setCurrentRow(3);
    form.dtNewDate->setDate(QDate(2009, 3, 15));
    prompts.thenAnswer(Answer::Yes, "Change 3 attendance rows of 3/1/2009  Worship to 3/15/2009  Worship?");
    form.MakeChangesClick();
    EXPECT_EQ(count("Attendance", "\"Event\" = 'Worship' AND \"Event Date\" = '2009-03-15'"), 3);
    EXPECT_EQ(count("Attendance", "\"Event\" = 'Sunday School' AND \"Event Date\" = '2009-03-01'"), 1);
}

TEST_P(AttendanceCleanupTest, AReadOnlyGroupIsRefusedBeforeAnythingIsCounted)
{
    attend(1, "2009-03-01", "Church");
    attend(50, "2009-03-01", "Church");
    // The group name is set first so the rights installed on db are those of a read-only group.
    qel::core::Program().UserGroup = QStringLiteral("Read Only Full Access");
    qel::core::InstallGroupRights(db, qel::core::Program().UserGroup);
    const QStringList before = rows();
    TAttElimDupesForm dupes(db);
    TRemoveAttOrphansForm orphans(db);
    TChangeAttEventNameForm change(db);
    change.FormShow();
    change.lbPairs->setCurrentRow(0);
    change.cbNewEvent->setEditText("Worship");
    // Each tool runs in turn and must show one error and no confirmation, so the refusal comes
    // before any counting or question.
    const std::function<void()> tools[] = {[&] { dupes.Run(); }, [&] { orphans.Run(); }, [&] { change.MakeChangesClick(); }};
    for (const auto& tool : tools) {
        prompts.clear();
        tool();
        EXPECT_EQ(prompts.count(Kind::Error), 1);
        EXPECT_EQ(prompts.count(Kind::Confirmation), 0);
    }
    EXPECT_EQ(rows(), before);
    // Removes the access policy from db so teardown is not held to the read-only rights.
    db.setAccessPolicy(nullptr);
}

TEST_P(AttendanceCleanupTest, TheEventChangeRunsItsProgressBar)
{
    attend(4, "2009-03-01", "Church");
    TChangeAttEventNameForm form(db);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.FormShow();
    ASSERT_NE(form.findChild<QProgressBar*>("ProgBar"), nullptr);
    // Records value/maximum each time the bar paints; a bar whose maximum is 0 draws Qt's busy
    // indicator, recorded as "0/0".
    const auto seen = qel::test::recordPainted<QProgressBar>(
        *form.ProgBar, [](const QProgressBar& bar) { return QString("%1/%2").arg(bar.value()).arg(bar.maximum()); });
    form.lbPairs->setCurrentRow(form.lbPairs->row(form.lbPairs->findItems("3/1/2009  Church", Qt::MatchExactly).front()));
    form.cbNewEvent->setEditText("Worship");
    prompts.thenAnswer(Answer::Yes, "to 3/1/2009  Worship?");
    form.MakeChangesClick();
    // Busy while the rows change, then full.
    EXPECT_TRUE(seen->contains("0/0")) << seen->join('|').toStdString();
    ASSERT_FALSE(seen->isEmpty());
    // The last painted state must be a full bar, value equal to maximum.
    EXPECT_EQ(seen->last(), form.ProgBar->maximum() > 0 ? QString("%1/%1").arg(form.ProgBar->maximum()) : QString());
    EXPECT_GT(form.ProgBar->maximum(), 0);
}

// Runs each test above once for every backend the macro names.
QEL_ON_EVERY_BACKEND(AttendanceCleanupTest);

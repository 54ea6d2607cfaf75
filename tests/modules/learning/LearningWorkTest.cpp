/*
 * Calls the LearningWork functions directly on the fixture database, with no window: response
 * parsing, copying an experience's template into a person's rows, erasing and deleting rows,
 * finding names already entered, building and marking a roster, and adding a person to one. The
 * Pastor's Class template holds Creeds (Jim O'Brien, 2009-09-13), Sacraments (Sue Baker, no date)
 * and Church History (Jim O'Brien, 2009-09-27); Baptism Prep has no topics. Results are read back
 * through rowsOf and count, and refusals show up as a thrown ValidationError or a false return.
 */
#include "LearningSet.h"

#include "modules/learning/LearningWork.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

using namespace qel::modules;

namespace {

class LearningWorkTest : public LearningSetTest {
protected:
    // Runs the roster statement and gives "First Last" per row, from column 1 then column 0, in
    // the statement's order.
    QStringList roster(const RosterChoice& choice)
    {
        qel::db::Query q(db);
        SetRosterStatement(db, q, choice);
        QStringList names;
        for (int row = 0; row < q.recordCount(); ++row)
            names << q.valueAt(row, 1).toString() + QLatin1Char(' ') + q.valueAt(row, 0).toString();
        return names;
    }

    // The CL ID Num of a person's row of a topic.
    qint32 clIdOf(qint32 indivId, const QString& topic)
    {
        return stored(QStringLiteral("SELECT \"CL ID Num\" FROM \"Learning\" WHERE \"Indiv ID Num\" = ? AND \"Topic\" = ?"),
                      {indivId, topic})
            .toInt();
    }
};

TEST_P(LearningWorkTest, ResponsesAreTheMemoLinesWithoutEmptyOnes)
{
    // CRLF and LF both split lines; blank and whitespace-only lines are dropped.
    EXPECT_EQ(ResponseLines(QStringLiteral("Attended\r\nExcused\n\n  \nAbsent\n")),
              (QStringList{"Attended", "Excused", "Absent"}));
    EXPECT_TRUE(ResponseLines(QString()).isEmpty());
}

TEST_P(LearningWorkTest, CreateEntryForEachTopicCopiesTheTemplateOnce)
{
    // Returns the number of rows created: one per template topic.
    EXPECT_EQ(CreateEntryForEachTopic(db, 1, PastorsClass), 3);
    const QStringList once{"Creeds|Jim O'Brien|2009-09-13|", "Sacraments|Sue Baker||",
                           "Church History|Jim O'Brien|2009-09-27|"};
    EXPECT_EQ(rowsOf(1, PastorsClass), once);
    // A person is marked once per experience and topic: the second time is refused whole.
    EXPECT_THROW(CreateEntryForEachTopic(db, 1, PastorsClass), qel::db::ValidationError);
    EXPECT_EQ(rowsOf(1, PastorsClass), once);
    // A template without topics gives one row with the experience alone.
    EXPECT_EQ(CreateEntryForEachTopic(db, 2, BaptismPrep), 1);
    EXPECT_EQ(rowsOf(2, BaptismPrep), QStringList{"|||"});
    EXPECT_EQ(count("Learning", "\"Sequence\" = 3"), 1);
}

TEST_P(LearningWorkTest, EraseTakesEveryPersonsRowsButKeepsTheTemplate)
{
    addRow(1, PastorsClass, "Creeds");
    addRow(4, PastorsClass, "Sacraments");
    addRow(4, BaptismPrep, QString());
    // Returns 2, the Pastor's Class rows of persons 1 and 4; the template and its three topics
    // remain.
    EXPECT_EQ(EraseExperience(db, PastorsClass), 2);
    EXPECT_EQ(count("Learning"), 1);
    EXPECT_EQ(count("LearningTM", "\"Experience\" = ?", {PastorsClass}), 1);
    EXPECT_EQ(count("LearningTD", "\"Learn TM ID Num\" = ?", {pastorsClass}), 3);
}

TEST_P(LearningWorkTest, DeleteTopicsTakesOneExperienceOrAllOfOnePerson)
{
    addRow(1, PastorsClass, "Creeds");
    addRow(1, BaptismPrep, QString());
    addRow(4, PastorsClass, "Creeds");
    // With an experience only that experience's rows of the person go; std::nullopt takes all the
    // person's remaining rows.
    EXPECT_EQ(DeleteLearningRows(db, 1, PastorsClass), 1);
    EXPECT_EQ(count("Learning", "\"Indiv ID Num\" = 1"), 1);
    EXPECT_EQ(DeleteLearningRows(db, 1, std::nullopt), 1);
    EXPECT_EQ(count("Learning"), 1);
}

TEST_P(LearningWorkTest, FindNamesNeedsAllFiveValuesAndAnEmptyDateMatchesRowsWithout)
{
    addRow(1, PastorsClass, "Sacraments", "Sue Baker", {}, "Attended");
    addRow(4, PastorsClass, "Sacraments", "Sue Baker", QDate(2009, 9, 20), "Attended");
    addRow(2, PastorsClass, "Sacraments", "Sue Baker", {}, "Excused");
    addRow(6, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), QString());
    // An empty date matches only rows without one, and a date matches only that date; teacher,
    // response and topic must all agree too.
    const struct {
        LearningValues values;
        QStringList found;
    } cases[] = {
        {{PastorsClass, "Sacraments", "Sue Baker", std::nullopt, "Attended"}, {"Bob Anderson"}},
        {{PastorsClass, "Sacraments", "Sue Baker", QDate(2009, 9, 20), "Attended"}, {"Sue Baker"}},
        {{PastorsClass, "Sacraments", "Sue Baker", std::nullopt, "Excused"}, {"Mary Anderson"}},
        // Apostrophes in experience and teacher; an empty response matches the row without one.
        {{PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), QString()}, {"Helen Carter"}},
        {{PastorsClass, "Creeds", "Jim O'Brien", std::nullopt, QString()}, {}},
        {{PastorsClass, "Creeds", "Sue Baker", QDate(2009, 9, 13), QString()}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindNamesAlreadyEntered(db, c.values), c.found) << qPrintable(c.values.teacher);
}

TEST_P(LearningWorkTest, RosterIsOrderedByNameAndNarrowedByTeacherAndDate)
{
    addRow(6, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13));
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien");
    addRow(4, PastorsClass, "Creeds", "Sue Baker", QDate(2009, 9, 13));
    addRow(2, PastorsClass, "Sacraments", "Sue Baker");
    addRow(5, BaptismPrep, "Creeds");
    // A lowercase last name checks that ordering ignores case: Anderson, baker, Carter.
    db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Name\" = 'baker' WHERE \"Indiv ID Num\" = 4"));
    // Fields are the values, then Select Teacher and Select Date, both off: the roster lists
    // everyone with the topic.
    RosterChoice choice{{PastorsClass, "Creeds", "Jim O'Brien", std::nullopt, QString()}, false, false};
    EXPECT_EQ(roster(choice), (QStringList{"Bob Anderson", "Sue baker", "Helen Carter"}));
    choice.selectTeacher = true;
    EXPECT_EQ(roster(choice), (QStringList{"Bob Anderson", "Helen Carter"}));
    choice.selectDate = true; // an empty date box: the rows without a date
    EXPECT_EQ(roster(choice), QStringList{"Bob Anderson"});
    choice.values.date = QDate(2009, 9, 13);
    EXPECT_EQ(roster(choice), QStringList{"Helen Carter"});
}

TEST_P(LearningWorkTest, MarkingARosterRowSavesWhatIsChosen)
{
    addRow(1, PastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), "Absent");
    const qint32 row = clIdOf(1, "Creeds");
    // Both saves: teacher, date and response.
    EXPECT_TRUE(MarkRosterRow(db, row, {"Attended", QStringLiteral("Sue Baker"), std::optional<QDate>(QDate(2009, 10, 4))}));
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Creeds|Sue Baker|2009-10-04|Attended"});
    // An empty response empties it; an empty date box with "Save date" empties the date.
    EXPECT_TRUE(MarkRosterRow(db, row, {QString(), std::nullopt, std::optional<QDate>()}));
    EXPECT_EQ(rowsOf(1, PastorsClass), QStringList{"Creeds|Sue Baker||"});
    // An id with no row returns false.
    EXPECT_FALSE(MarkRosterRow(db, row + 100, {"Attended", std::nullopt, std::nullopt}));
}

TEST_P(LearningWorkTest, AddingToTheRosterRefusesAPersonWithTheExperience)
{
    addRow(1, PastorsClass, "Creeds");
    // Person 1 already has the experience, so nothing is added; person 4 gets the three topic rows
    // and then appears on the Sacraments roster.
    EXPECT_FALSE(AddNameToRoster(db, 1, PastorsClass));
    EXPECT_EQ(count("Learning"), 1);
    EXPECT_TRUE(AddNameToRoster(db, 4, PastorsClass));
    EXPECT_EQ(rowsOf(4, PastorsClass).size(), 3);
    RosterChoice choice{{PastorsClass, "Sacraments", QString(), std::nullopt, QString()}, false, false};
    EXPECT_EQ(roster(choice), QStringList{"Sue Baker"});
}

} // namespace

QEL_ON_EVERY_BACKEND(LearningWorkTest);

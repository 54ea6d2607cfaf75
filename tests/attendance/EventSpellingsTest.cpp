/*
 * Checks that the totals, the grid marks, the secondary print filter, MarkedAt and the duplicate
 * repair all treat spellings of one event that differ in case or trailing whitespace as the same
 * event. SetUp stores five rows for Sunday: three people at Church under four spellings, with Pat
 * of Grace marked twice, and Bob at the men's breakfast.
 */
#include "AttendanceSet.h"

#include "attendance/entry/AttendanceRows.h"
#include "attendance/reports/AttendanceCounts.h"
#include "attendance/utilities/AttendanceRepairs.h"
#include "printing/outputs/AttendanceGrid.h"
#include "printing/outputs/PersonLookups.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/outputs/SecondaryFilters.h"
#include "support/SetUpBase.h"

#include <QSet>

using namespace qel::attendance;
using namespace qel::printing;

namespace {

// Marks of Sunday's church service as an older set may hold them, one spelling a person, and Pat
// of Grace marked twice; Bob went to the men's breakfast.
class EventSpellingsTest : public AttendanceSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(AttendanceSetTest);
        for (const auto& [person, event] : {std::pair{quinn, QStringLiteral("Church")}, {patMarys, QStringLiteral("CHURCH")},
                                            {patGrace, QStringLiteral("church ")}, {patGrace, QStringLiteral("Church\t")},
                                            {bob, QStringLiteral("Men's Breakfast")}})
            db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
                    {person, Sunday, event});
    }

    // Person 1 of the base set, in family 1.
    static constexpr qint32 bob = 1;
    QList<std::pair<qint32, qint32>> everyone() const // (family, person)
    {
        return {{3, quinn}, {3, patMarys}, {2, patGrace}, {1, bob}};
    }
};

TEST_P(EventSpellingsTest, TheTotalsTheGridTheSelectionAndGetListCountThePeopleOfOneEventAlike)
{
    const QSet<qint32> atChurch{quinn, patMarys, patGrace};
    PersonLookups lookups(db);
    for (const QString& chosen : {QStringLiteral("Church"), QStringLiteral("CHURCH"), QStringLiteral("church "),
                                  QStringLiteral("Church\t")}) {
        SCOPED_TRACE(chosen.toStdString());
        // Four Church rows, but three people.
        EXPECT_EQ(AttendanceTotals(db, chosen, Sunday, Sunday, std::nullopt), (QList<DatedCount>{{Sunday, 3}}));

        PrintRunChoices choices;
        AttendanceCriterion present;
        present.kind = AttendanceCriterion::Kind::PresentCount;
        present.event = chosen;
        present.from = present.to = Sunday;
        // Exactly one attendance is required. Pat of Grace, with two marks under two spellings on
        // one date, must still pass, so those marks count as one.
        present.countMode = AttendanceCriterion::CountMode::Exactly;
        present.count = 1;
        choices.criteria.attendance = present;
        for (const auto& [family, person] : everyone()) {
            const bool there = atChurch.contains(person);
            // One mark per date asked for, here only Sunday.
            EXPECT_EQ(GridMarks({Sunday}, lookups.attendance(person), chosen), QList<bool>{there}) << person;
            EXPECT_EQ(PassesSecondaryFilters(choices, lookups, family, person), there) << person;
        }

        QSet<qint32> listed;
        // Collected into a set, so the check is about who is listed and not about how often.
        for (const MarkedRow& row : MarkedAt(db, Sunday, chosen))
            listed.insert(row.indivId);
        EXPECT_EQ(listed, atChurch);
    }

    // "Eliminate duplicates" takes Pat's second mark only.
    EXPECT_EQ(attendancerepairs::CountDuplicates(db), 1);
    EXPECT_EQ(attendancerepairs::RemoveDuplicates(db), 1);
    EXPECT_EQ(attendanceRows(patGrace), 1);
    EXPECT_EQ(attendanceRows(quinn), 1);
    EXPECT_EQ(attendanceRows(patMarys), 1);
}

// Runs the fixture on every database backend.
QEL_ON_EVERY_BACKEND(EventSpellingsTest);

} // namespace

/*
 * Renders each Places printout onto a ReportCanvas, turns the document into text with dumpDocument
 * and compares that text with a golden file. Before the golden comparison, each test checks a few
 * telltale strings, so a failure names what went missing. SetUp pins the set's three reservations
 * to fixed dates and fills the church with phone and e-mail but no fax. A test that needs the fax
 * form calls fillChurch again. QEL_ON_EVERY_BACKEND runs every test on each database backend.
 */
#include "PlacesSet.h"

#include "modules/places/PlacesPrintouts.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

using namespace qel::core;
using namespace qel::modules;

namespace {

// Fixed dates, so that the dumps do not move with the calendar.
class PlacesPrintoutsTest : public PlacesSetTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the updates below use the ids past, future and
        // chapelFuture that it fills.
        QEL_SET_UP_BASE(PlacesSetTest);
        db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Date\" = ? WHERE \"Places Res ID Num\" = ?"), {"2026-03-01", past});
        db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Date\" = ? WHERE \"Places Res ID Num\" = ?"), {"2026-04-18", future});
        db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Date\" = ? WHERE \"Places Res ID Num\" = ?"), {"2026-04-11", chapelFuture});
        // true gives the church a phone and an e-mail and leaves its fax empty.
        fillChurch(church, true);
    }

    // A note of 2,600 characters in numbered sentences, longer than a page holds below the form.
    static QString longNote()
    {
        QString note;
        // Each sentence runs 75 or 76 characters, and the loop stops at the first size of 2,600 or
        // more, so the note always ends on a whole sentence.
        for (int i = 1; note.size() < 2600; ++i)
            note += QStringLiteral("Sentence %1 of the renter's agreement about chairs, tables and the kitchen. ").arg(i);
        return note;
    }

    tChurchInfo church;
};

TEST_P(PlacesPrintoutsTest, FinishedFormWithKeyAndLongNotesPrintsTheNoteWhole)
{
    const QString note = longNote();
    // The future reservation is in the hall, which needs no attendant, so the form carries key
    // lines. money() turns the whole dollars into the stored units.
    db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Activity\" = 'Spring quilt show', \"Rate\" = ?, "
                           "\"Contact Name\" = 'Sue Baker', \"Contact Address\" = '48 Elm Ave', \"Contact City\" = 'Springfield', "
                           "\"Contact State\" = 'IL', \"Contact Zip\" = '62702', \"Contact Phone\" = '217-555-0102', "
                           "\"Cleaning Deposit\" = ?, \"Notes\" = ? WHERE \"Places Res ID Num\" = ?"),
            {money(0), money(50), note, future});
    qel::report::ReportCanvas canvas;
    PrintFinishedForm(canvas, db, church, future);
    const QString dump = qel::report::dumpDocument(canvas.document());
    // The check is at least two pages, not an exact count, so a layout change that shifts the
    // break does not fail it.
    EXPECT_GE(canvas.document().pages().size(), 2u);
    EXPECT_TRUE(dump.contains(QStringLiteral("Sentence 33 of"))) << "the note's end is printed";
    EXPECT_TRUE(dump.contains(QStringLiteral("Key pickup date:")));
    qel::test::expectGolden(QStringLiteral("modules/places/golden/FinishedFormKey.txt"), dump);
}

TEST_P(PlacesPrintoutsTest, FinishedFormWithAttendantHasNoKeyLines)
{
    // chapelFuture was reserved with Attendant Required set to 1, so the form takes the attendant
    // branch.
    db.exec(QStringLiteral("UPDATE \"PlacesReservations\" SET \"Attendant Phone\" = '217-555-0101', \"Notes\" = ? "
                           "WHERE \"Places Res ID Num\" = ?"),
            {longNote(), chapelFuture});
    // false swaps the phone and e-mail for a fax only, which makes the contact line read "Fax:
    // ..." as checked below.
    fillChurch(church, false);
    qel::report::ReportCanvas canvas;
    PrintFinishedForm(canvas, db, church, chapelFuture);
    const QString dump = qel::report::dumpDocument(canvas.document());
    // The note's text never contains "Key", so this check only sees the form's own lines.
    EXPECT_FALSE(dump.contains(QStringLiteral("Key")));
    EXPECT_TRUE(dump.contains(QStringLiteral("(no rental fee required)")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Fax: 217-555-0199")));
    qel::test::expectGolden(QStringLiteral("modules/places/golden/FinishedFormAttendant.txt"), dump);
}

TEST_P(PlacesPrintoutsTest, RequestForm)
{
    qel::report::ReportCanvas canvas;
    PrintRequestForm(canvas, church);
    qel::test::expectGolden(QStringLiteral("modules/places/golden/RequestForm.txt"), qel::report::dumpDocument(canvas.document()));
}

TEST_P(PlacesPrintoutsTest, ListOfReservationsByCriteria)
{
    {
        qel::report::ReportCanvas none;
        // "Wedding" is booked only in the Chapel, so the hall has no match. The call returns false
        // and prints nothing.
        EXPECT_FALSE(PrintListOfReservations(none, db, church, Hall, QStringLiteral("Wedding"), {}, {}));
        // Either no pages or an empty dump counts as nothing printed.
        EXPECT_TRUE(none.document().pages().empty() || qel::report::dumpDocument(none.document()).isEmpty());
    }
    qel::report::ReportCanvas canvas;
    // An empty group means any group. With the SetUp dates, Quilters (2026-04-18) falls inside
    // April and Scouts (2026-03-01) does not.
    ASSERT_TRUE(PrintListOfReservations(canvas, db, church, Hall, QString(), QDate(2026, 4, 1), QDate(2026, 4, 30)));
    const QString dump = qel::report::dumpDocument(canvas.document());
    EXPECT_TRUE(dump.contains(QStringLiteral("Quilters")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Scouts")));
    qel::test::expectGolden(QStringLiteral("modules/places/golden/ReservationList.txt"), dump);
}

TEST_P(PlacesPrintoutsTest, ListOfPlacesWithBlackouts)
{
    qel::report::ReportCanvas canvas;
    PrintListOfPlaces(canvas, db, church);
    const QString dump = qel::report::dumpDocument(canvas.document());
    // This is the hall's day "1" blackout from the set, 08:00:00 to 12:30:00, printed as a weekday
    // name and 12-hour times.
    EXPECT_TRUE(dump.contains(QStringLiteral("Sunday, 8:00 AM - 12:30 PM")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Member use @ ")));
    qel::test::expectGolden(QStringLiteral("modules/places/golden/PlaceList.txt"), dump);
}

QEL_ON_EVERY_BACKEND(PlacesPrintoutsTest);

} // namespace

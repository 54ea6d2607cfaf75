/*
 * Checks the worship plan functions with and without the database: RunningTimes as a pure
 * calculation, the element lists for each participant type and group name, and then
 * SetRunningTimes, template saving, LoadTemplate, template deletion and ClearAllElements on the
 * fixture's event. The database tests build on WorshipSetTest, whose event starts at 10:30, and
 * run once per backend. The template test positions the events table on the fixture's event and
 * sets the active module before it posts a template, and the saved copy is then compared column by
 * column with that event's elements.
 */
#include "WorshipSet.h"

#include "modules/worship/ElementLists.h"
#include "modules/worship/RunningTimes.h"
#include "modules/worship/WorshipTemplates.h"
#include "core/schema/CommonNames.h"

using namespace qel::modules;

namespace {

// Each expected time is the start plus the minutes of every element before it, so the last
// element's minutes never show: 10:30 + 5 + 20 + 65 gives 12:00 for the fourth. An invalid start
// counts as 00:00, times wrap past midnight (23:50 + 20 gives 00:10), and seconds carry through
// unchanged.
TEST(RunningTimesTest, EachElementStartsWhenTheOneBeforeItEnds)
{
    struct Case {
        const char* what;
        QTime start;
        QList<int> minutes;
        QList<QTime> times;
    };
    const Case cases[] = {
        {"four elements", QTime(10, 30), {5, 20, 65, 10}, {QTime(10, 30), QTime(10, 35), QTime(10, 55), QTime(12, 0)}},
        {"ninety minutes", QTime(10, 45), {90, 5}, {QTime(10, 45), QTime(12, 15)}},
        {"one element", QTime(9, 0), {40}, {QTime(9, 0)}},
        {"no start time", QTime(), {15, 10}, {QTime(0, 0), QTime(0, 15)}},
        {"past midnight", QTime(23, 50), {20, 5}, {QTime(23, 50), QTime(0, 10)}},
        {"seconds kept", QTime(10, 30, 15), {1, 1}, {QTime(10, 30, 15), QTime(10, 31, 15)}},
        {"no elements", QTime(10, 0), {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunningTimes(c.start, c.minutes), c.times) << c.what;
}

// The Individual list is checked only by its size and its two ends. For Group, the items come from
// the second argument, split on CRLF with the empty piece after the final break dropped, and
// without that argument the list is empty.
TEST(ElementListsTest, EachParticipantTypeAndGroupNameHasItsList)
{
    EXPECT_EQ(IndividualElements().size(), 22);
    EXPECT_EQ(IndividualElements().first(), "Welcome");
    EXPECT_EQ(IndividualElements().last(), "Background music");
    EXPECT_EQ(ParticipantTypeElements("Individual"), IndividualElements());
    EXPECT_EQ(ParticipantTypeElements("Congregation"),
              QStringList({"Hymn", "Responsive Reading", "Litany", "Offering"}));
    EXPECT_EQ(ParticipantTypeElements("Group", "Lead the singing\r\nPrayer\r\n"),
              QStringList({"Lead the singing", "Prayer"}));
    EXPECT_TRUE(ParticipantTypeElements("Group").isEmpty());
    EXPECT_TRUE(ParticipantTypeElements("Nobody").isEmpty());

    const QStringList music{"Introit", "Anthem", "Cantata", "Prayer Response", "Special music"};
    // Choir, Orchestra, Band and Ensemble all share one music list.
    const std::pair<const char*, QStringList> groups[] = {
        {"Praise Team", {"Songs of Praise", "Prayer Song", "Offering Song", "Special Music"}},
        {"Drama Team", {"Drama", "Reading"}},
        {"Readers", {"Litany", "Scripture Reading", "Story"}},
        {"Choir", music}, {"Orchestra", music}, {"Band", music}, {"Ensemble", music},
    };
    for (const auto& [name, items] : groups)
        EXPECT_EQ(GroupNameElements(QString::fromLatin1(name)), items) << name;
    // The match on the group name is exact: "choir" and "Youth Choir" give no list even though
    // "Choir" does, and neither does the empty name.
    for (const char* other : {"Youth Choir", "choir", "Ushers", ""})
        EXPECT_FALSE(GroupNameElements(QString::fromLatin1(other))) << other;
}

class WorshipPlanTest : public WorshipSetTest {};

TEST_P(WorshipPlanTest, RunningTimesAreStoredInElementOrder)
{
    // Typed out of order, and a second event that is left alone.
    addElement(event, 3, "Individual", "Sue Baker", "Sermon", 65);
    // Elements are inserted out of order, so the expected times follow Element Order (Welcome 5,
    // Hymn 20, Sermon 65, Hymn 10) and not insertion order.
    addElement(event, 1, "Individual", "Bob Anderson", "Welcome", 5);
    addElement(event, 4, "Congregation", "Congregation", "Hymn", 10);
    addElement(event, 2, "Congregation", "Congregation", "Hymn", 20);
    const qint32 other = addEvent("Vespers", QDate(2009, 3, 15), QTime(18, 0));
    addElement(other, 1, "Individual", "Helen Carter", "Prayer", 5);
    // Only the given event's rows are written, so the Vespers row keeps its empty running time.
    SetRunningTimes(db, event);
    EXPECT_EQ(runningTimes(event), QStringList({"10:30:00", "10:35:00", "10:55:00", "12:00:00"}));
    EXPECT_EQ(runningTimes(other), QStringList({""}));

    // An empty start time counts as midnight; an event without elements is left as it is.
    db.exec("UPDATE \"WorshipEvents\" SET \"Event First Element Start Time\" = NULL WHERE \"Event ID Num\" = ?", {other});
    // With the first-element start set to NULL, the only Vespers element starts at midnight.
    SetRunningTimes(db, other);
    EXPECT_EQ(runningTimes(other), QStringList({"00:00:00"}));
    // An event without elements must pass through without error, and nothing is read back
    // afterwards.
    SetRunningTimes(db, addEvent("Empty", QDate(2009, 3, 22), QTime(9, 0)));
}

TEST_P(WorshipPlanTest, RunningTimesReachOpenCursors)
{
    addElement(event, 1, "Individual", "Bob Anderson", "Welcome", 5);
    addElement(event, 2, "Congregation", "Congregation", "Hymn", 20);
    qel::db::Table& events = *dm->tbEvents;
    qel::db::Table& elements = *dm->tbElements;
    events.open();
    elements.open();
    // The cursors are opened and positioned before the call to show that the stored time reaches
    // an already open cursor's current row: the last row is the second element, 10:30 + 5.
    ASSERT_TRUE(events.locate({"Event ID Num"}, {event}));
    elements.last();
    SetRunningTimes(db, event);
    EXPECT_EQ(elements.value("Element Running Time").toString(), "10:35:00");
}

TEST_P(WorshipPlanTest, TemplatesSaveOnceLoadAppendAndDeleteWithTheirElements)
{
    planService(true);
    qel::db::Table& events = *dm->tbEvents;
    qel::db::Table& templates = *dm->tbTemplates;
    events.open();
    ASSERT_TRUE(events.locate({"Event ID Num"}, {event}));
    templates.open();
    dm->tbTemplateElements->open();
    // The events table must sit on the fixture's event before the post, because the new template's
    // elements are compared against that event's elements.
    qel::core::Program().ActiveModule = qel::core::amWorshipEvents;

    templates.insert();
    templates.setValue("Template Name", "Sunday morning");
    templates.post();
    const qint32 saved = templates.value("Template ID Num").toInt();
    // Seven is the number of elements planService adds.
    EXPECT_EQ(count("WorshipTemplateElements", "\"Template ID Num\" = ?", {saved}), 7);
    // The twelve fields went over; minutes and running times stay behind.
    for (const QString& field : qel::core::schema::TemplateElementFields) {
        const QString sql = QStringLiteral("SELECT t.\"%1\" FROM \"WorshipTemplateElements\" t ORDER BY t.\"Template "
                                           "Element ID Num\"").arg(field);
        const QString original = QStringLiteral("SELECT e.\"%1\" FROM \"WorshipEventElements\" e WHERE e.\"Event ID "
                                                "Num\" = ? ORDER BY e.\"Element Order\"").arg(field);
        EXPECT_EQ(column(sql), column(original, {event})) << field.toStdString();
    }
    // A new name posts the template again without a second copy.
    templates.edit();
    templates.setValue("Template Name", "Sunday service");
    templates.post();
    EXPECT_EQ(count("WorshipTemplateElements"), 7);

    // Loading appends: twice doubles, with the orders as saved.
    const qint32 next = addEvent("Evening Worship", QDate(2009, 3, 22), QTime(18, 0));
    // The next event starts with one element of its own, so two loads give 1 + 7 + 7 = 15 rows,
    // with order 7 appearing twice. Only the typed prayer keeps minutes, because loaded copies
    // leave Element Time NULL.
    addElement(next, 1, "Individual", "Jim Baker", "Prayer", 3);
    EXPECT_EQ(LoadTemplate(db, saved, next), 7);
    EXPECT_EQ(LoadTemplate(db, saved, next), 7);
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ?", {next}), 15);
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ? AND \"Element Order\" = 7", {next}), 2);
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ? AND \"Element Time\" IS NOT NULL", {next}), 1);

    // Deleting the template takes its elements with it.
    const qint32 other = insert("WorshipTemplates", "Template ID Num", {{"Template Name", "Funeral"}});
    insert("WorshipTemplateElements", "Template Element ID Num", {{"Template ID Num", other}, {"Element", "Eulogy"}});
    templates.refresh();
    ASSERT_TRUE(templates.locate({"Template ID Num"}, {saved}));
    templates.deleteRecord();
    EXPECT_EQ(count("WorshipTemplates"), 1);
    EXPECT_EQ(count("WorshipTemplateElements", "\"Template ID Num\" = ?", {saved}), 0);
    EXPECT_EQ(count("WorshipTemplateElements", "\"Template ID Num\" = ?", {other}), 1);

    // Clearing empties one event only.
    EXPECT_EQ(ClearAllElements(db, next), 15);
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ?", {next}), 0);
    EXPECT_EQ(count("WorshipEventElements", "\"Event ID Num\" = ?", {event}), 7);
    EXPECT_EQ(ClearAllElements(db, next), 0);
}

} // namespace

// Instantiates the parameterised tests once for each database backend.
QEL_ON_EVERY_BACKEND(WorshipPlanTest);

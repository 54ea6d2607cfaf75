/*
 * Renders the flow sheet and the personnel list onto a ReportCanvas, then checks the text dump of
 * the resulting document against golden files and against substrings; LineShading is also tested
 * on its own. The fixture sets the global default area code to 217 for each test and restores the
 * previous value in TearDown. It also gives the event a location, a theme and two-line comments so
 * that these fields appear in the dumps. The flowSheet helper stores running times before it
 * prints, so the times on the sheet come from the current elements.
 */
#include "WorshipSet.h"

#include "modules/worship/RunningTimes.h"
#include "modules/worship/WorshipPrintouts.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

using namespace qel::core;
using namespace qel::modules;

namespace {

TEST(LineShadingTest, EveryNthLineOfASectionIsShaded)
{
    // Collects the 1-based line numbers for which nextLine returns true. With frequency n, every
    // nth line is shaded (frequency 2 over 7 lines gives 2, 4, 6); with shading off, no line is.
    const auto shaded = [](bool on, int frequency, int lines) {
        LineShading shading(on, frequency);
        QList<int> marked;
        for (int line = 1; line <= lines; ++line)
            if (shading.nextLine())
                marked << line;
        return marked;
    };
    EXPECT_EQ(shaded(true, 2, 7), QList<int>({2, 4, 6}));
    EXPECT_EQ(shaded(true, 3, 7), QList<int>({3, 6}));
    EXPECT_EQ(shaded(true, 1, 3), QList<int>({1, 2, 3}));
    EXPECT_EQ(shaded(false, 2, 7), QList<int>());
    LineShading shading(true, 2);
    shading.nextLine();
    // Restarting resets the count, so the first line of the next section is unshaded again even
    // though one line had already been counted.
    shading.restart();
    EXPECT_FALSE(shading.nextLine()); // a new section counts from 1 again
    EXPECT_TRUE(shading.nextLine());
}

class WorshipPrintoutsTest : public WorshipSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(WorshipSetTest);
        // The preference is global and outlives the test, so its value is saved here for TearDown.
        areaCode_ = Program().GlobalPreferences.DefaultAreaCode();
        Program().GlobalPreferences.setDefaultAreaCode(QStringLiteral("217"));
        db.exec("UPDATE \"WorshipEvents\" SET \"Event Location\" = 'Sanctuary', \"Event Theme\" = 'Trust', "
                "\"Event Comments\" = 'Good attendance.\nThe choir ran long.' WHERE \"Event ID Num\" = ?",
                {event});
    }

    void TearDown() override
    {
        Program().GlobalPreferences.setDefaultAreaCode(areaCode_);
        WorshipSetTest::TearDown();
    }

    QString flowSheet()
    {
        SetRunningTimes(db, event);
        qel::report::ReportCanvas canvas(WorshipPage());
        PrintFlowSheet(canvas, nullptr, db, event);
        // Dumping the document to text lets the output be compared with golden files and searched
        // for substrings.
        return qel::report::dumpDocument(canvas.document());
    }

    QString personnel(const PersonnelChoices& choices = {})
    {
        qel::report::ReportCanvas canvas(WorshipPage());
        PrintPersonnelList(canvas, nullptr, db, event, choices);
        return qel::report::dumpDocument(canvas.document());
    }

    QString areaCode_;
};

TEST_P(WorshipPrintoutsTest, FlowSheetWithDeaconColumnCrossesAPage)
{
    planService(true);
    // Orders 8 to 40 add 33 four-minute hymns after planService's seven, enough to push the sheet
    // onto a second page with the continued heading.
    for (int order = 8; order <= 40; ++order)
        addElement(event, order, "Congregation", "Congregation", "Hymn", 4, {{"Element Title", QString("Hymn %1").arg(order)}});
    const QString dump = flowSheet();
    EXPECT_TRUE(dump.contains("Deacon"));
    EXPECT_TRUE(dump.contains("Morning Worship - continued"));
    EXPECT_TRUE(dump.contains("Page 2"));
    qel::test::expectGolden(QStringLiteral("modules/worship/golden/FlowSheetDeacon.txt"), dump);
}

TEST_P(WorshipPrintoutsTest, FlowSheetWithoutDeaconHasNoDeaconColumn)
{
    planService(false);
    EXPECT_FALSE(EventNamesDeacon(db, event));
    const QString dump = flowSheet();
    EXPECT_FALSE(dump.contains("Deacon"));
    // 10:30 plus the 5 + 4 + 6 + 12 + 3 + 2 minutes of the six elements before the sermon gives
    // 11:02.
    EXPECT_TRUE(dump.contains("11:02 AM")); // the sermon, after 32 minutes
    qel::test::expectGolden(QStringLiteral("modules/worship/golden/FlowSheet.txt"), dump);
}

TEST_P(WorshipPrintoutsTest, PersonnelListWithAllThreeSections)
{
    planService(false);
    addGroup("Ushers", "Nobody Listed", "", ""); // named by no element
    const QString dump = personnel();
    // 217 numbers lose their area code, others print as stored.
    EXPECT_TRUE(dump.contains("555-0101"));
    EXPECT_FALSE(dump.contains("217-555-0101"));
    EXPECT_TRUE(dump.contains("309-555-0199"));
    qel::test::expectGolden(QStringLiteral("modules/worship/golden/Personnel.txt"), dump);
}

TEST_P(WorshipPrintoutsTest, GroupLeadersAreSortedOnceWithoutThePraiseTeam)
{
    planService(false);
    addElement(event, 8, "Group", "Bell Ringers", "Special music", 4);
    addGroup("Bell Ringers", "Helen Carter", "", "217-555-0103");
    addElement(event, 9, "Group", "Readers", "Story", 4); // no such group defined
    // Group names named by the elements are listed sorted and once each, although Choir is named
    // twice; Readers is listed even though no group of that name is defined.
    EXPECT_EQ(ParticipatingGroups(db, event), QStringList({"Bell Ringers", "Choir", "Praise Team", "Readers"}));
    const QString dump = personnel();
    const qsizetype leaders = dump.indexOf("Group Leader");
    ASSERT_GE(leaders, 0);
    const QString list = dump.mid(leaders);
    // Helen Carter comes before Mary Anderson in the leader list, Mary appears once although the
    // Choir is named twice, and Tom Anderson, leader of the Praise Team, is left out of the leader
    // list.
    EXPECT_LT(list.indexOf("Helen Carter"), list.indexOf("Mary Anderson"));
    EXPECT_EQ(list.count("Mary Anderson"), 1);
    EXPECT_FALSE(list.contains("Tom Anderson"));
    // The praise team is still listed among the participating groups.
    EXPECT_TRUE(dump.left(leaders).contains("Praise Team"));
}

TEST_P(WorshipPrintoutsTest, ShadingFollowsFrequencyAndTheTickBox)
{
    planService(false);
    const auto shadedLines = [this](const PersonnelChoices& choices) {
        qel::report::ReportCanvas canvas(WorshipPage());
        PrintPersonnelList(canvas, nullptr, db, event, choices);
        // Counts the "shade" entries in the dump as the measure of how many lines were shaded.
        return qel::report::dumpDocument(canvas.document()).count("shade");
    };
    PersonnelChoices individuals;
    // Only the individuals section is printed: Bob, Sue and Helen. With the default frequency only
    // the second is shaded, so frequency 1 must give three times as many shade entries.
    individuals.groupsLeaders = individuals.praiseTeam = false;
    // Three individuals: with frequency 2 only the second is shaded; frequency 1 shades all.
    const qsizetype perLine = shadedLines(individuals);
    EXPECT_GT(perLine, 0);
    individuals.frequency = 1;
    EXPECT_EQ(shadedLines(individuals), 3 * perLine);
    individuals.useShading = false;
    EXPECT_EQ(shadedLines(individuals), 0);
}

} // namespace

// Instantiates the printout tests once for each database backend.
QEL_ON_EVERY_BACKEND(WorshipPrintoutsTest);

/*
 * Tests the full-information printout on every backend. SetUp gives the Smiths a label text, an
 * alternate address, a map square and a 900-word family comment, gives John an occupation,
 * retirement, newsletter and joining date, and gives Mary a talent; it also sets captions for
 * three user fields. Each test builds a request with `request`, which can steer the selection to
 * chosen people through the driver's `chooseIndividuals` hook, then prints it with `print` and
 * searches the page texts. The driver's preview hook does nothing and `keepDocument` is set, so a
 * run leaves its laid-out document for the checks.
 */
#include "printing/outputs/FullInformation.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportDump.h"

#include "../PrintRequests.h"
#include "../PrintingSet.h"
#include "support/GoldenFile.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;

namespace {

using qel::report::ReportDocument;

// Comments of about `words` words, ending in "the end".
QString longComment(const QString& who, int words)
{
    // Builds "who-1 who-2 … who-N" and appends " the end". For example, longComment("lou", 2) is
    // "lou-1 lou-2 the end", so finding the last numbered word and "the end" shows the text was
    // printed to its end.
    QStringList text;
    for (int i = 1; i <= words; ++i)
        text << QStringLiteral("%1-%2").arg(who).arg(i);
    return text.join(QLatin1Char(' ')) + QStringLiteral(" the end");
}

class FullInformationTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        parms.SetDefaults();
        // The empty preview keeps runs from showing anything, and keepDocument lets
        // `driver.lastDocument()` be read after a run.
        driver.hooks.preview = [](std::shared_ptr<const ReportDocument>, const QString&) {};
        driver.hooks.keepDocument = true;
        // These captions are what the printout shows for the user fields; "Confirmed" is searched
        // for in AFamilyWhoseCommentsRunPastAPage.
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1, QStringLiteral("Ministry"));
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate1, QStringLiteral("Confirmed"));
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser3, QStringLiteral("Shirt"));
        // The 900-word family comment is long enough to push the Smiths' block onto a second page;
        // "B7" is expected back as "Map: B7".
        data.db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"Label Text\" = ?, \"altAddress1\" = ?, \"altCity\" = ?, "
                                    "\"altState\" = ?, \"altZip\" = ?, \"Address Format\" = ?, \"Family Comments\" = ?, "
                                    "\"Include Family in Directory\" = 1, \"resMap\" = ? WHERE \"Family ID Num\" = ?"),
                     {QStringLiteral("The Smith Family"), QStringLiteral("1 Lake Rd"), QStringLiteral("Lakeside"),
                      QStringLiteral("MI"), QStringLiteral("49000"), QStringLiteral("Standard"),
                      longComment(QStringLiteral("family"), 900), QStringLiteral("B7"), data.smiths});
        // Retired plus "Teacher" is expected as "Teacher (R)", and the joining date 1990-04-01 as
        // "4/1/1990".
        data.db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Retired\" = 1, \"Occupation\" = ?, \"Comments\" = ?, "
                                    "\"Get Newsletter\" = 1, \"Joining\" = ? WHERE \"Indiv ID Num\" = ?"),
                     {QStringLiteral("Teacher"), QStringLiteral("Sings bass."), QStringLiteral("1990-04-01"), data.john});
        // Mary's talent exists only to show that talents stay out of the printout when they are
        // not asked for.
        data.db.exec(QStringLiteral("INSERT INTO \"Talents\" (\"Indiv ID Num\", \"Talent\") VALUES (?, ?)"),
                     {data.mary, QStringLiteral("Piano")});
    }

    PrintRequest request(QList<qint64> ids, bool byFamily)
    {
        PrintRequest r = ListRequest(OutputForm::FullInformation, parms, QStringLiteral("Full Info"));
        r.selection.fullInfoByFamily = byFamily;
        r.choices.fullInfo.byFamily = byFamily;
        r.choices.fullInfo.offices = true;
        r.choices.fullInfo.user1 = true;
        r.choices.fullInfo.personComments = true;
        r.choices.fullInfo.familyComments = true;
        // An empty id list leaves the selection ListRequest built; otherwise the run starts from
        // individuals and the hook hands back exactly these ids.
        if (!ids.isEmpty()) {
            r.selection.firstStep = FirstStep::Individuals;
            // The ids are captured by value, so the hook still holds them after `request` returns;
            // it also stays on the driver for later runs in the same test.
            driver.hooks.chooseIndividuals = [ids] { return std::optional<QList<qint64>>(ids); };
        }
        return r;
    }

    const ReportDocument& print(const PrintRequest& r) { return PrintedDocument(driver, parms, r); }

    PrintingSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    tPrintParms parms;
    PrintStatusDisplay display;
    // Declared after `data` and `display` because it is built from them, and members are
    // initialised in declaration order.
    PrintRunDriver driver{data.db, display};
};

} // namespace

TEST_P(FullInformationTest, AFamilyWhoseCommentsRunPastAPage)
{
    // Only John is chosen, but by family, so his whole household is expected: Mary and Thomas as
    // well.
    const ReportDocument& doc = print(request({data.john}, true));
    // At least two pages, because the family comment overflows the first.
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList all = PageTexts(doc);
    // All members, also those not chosen, each once; the family once.
    EXPECT_EQ(all.count(QStringLiteral("Smith")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Mr. John Q Smith Jr")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Mrs. Mary A Smith")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Thomas Smith")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("The Smith Family (Label)")));
    EXPECT_TRUE(all.contains(QStringLiteral("Map: B7")));
    EXPECT_TRUE(all.contains(QStringLiteral("Teacher (R)")));
    EXPECT_TRUE(all.contains(QStringLiteral("Youth Choir")));
    EXPECT_TRUE(all.contains(QStringLiteral("Confirmed")));
    // Talents were not asked for.
    EXPECT_FALSE(all.contains(QStringLiteral("Talents:")));
    EXPECT_FALSE(all.contains(QStringLiteral("Piano")));
    // The comments go on on the next page after the page headline and an empty line, whole.
    EXPECT_TRUE(PageTexts(doc, 1).contains(QStringLiteral("Full Info - Page 2")));
    const QString text = all.join(QLatin1Char(' '));
    // The comment's final words must be present, proving the text carried over the page break was
    // not cut.
    EXPECT_TRUE(text.contains(QStringLiteral("family-900 the end")));
    qel::test::expectGolden(QStringLiteral("printing/golden/FullInfoFamily.txt"), qel::report::dumpDocument(doc));
}

TEST_P(FullInformationTest, FieldTextsOfAPersonWithoutDates)
{
    const ReportDocument& doc = print(request({data.robert}, false));
    const QStringList all = PageTexts(doc);
    // By individual the heading is the formal name; blank dates show dashes, no birth no age.
    EXPECT_TRUE(all.contains(QStringLiteral("Dr. Robert Brown")));
    EXPECT_TRUE(all.contains(QStringLiteral("Personal & Church-related Info")));
    // Robert has no dates stored, so ten or more date fields print as dashes.
    EXPECT_GE(all.count(QStringLiteral("--/--/----")), 10);
    EXPECT_FALSE(all.contains(QStringLiteral("(R)")));
    EXPECT_FALSE(all.contains(QStringLiteral("Mail Addrs:")));
    EXPECT_TRUE(all.contains(QStringLiteral("No")));
    const QStringList smith = PageTexts(print(request({data.john}, false)));
    EXPECT_TRUE(smith.contains(QStringLiteral("Yes")));
    EXPECT_TRUE(smith.contains(QStringLiteral("Mail Addrs:")));
    EXPECT_TRUE(smith.join(QLatin1Char('|')).contains(QStringLiteral("PO Box 9, Fairview, OH 44102.")));
    EXPECT_TRUE(smith.contains(QStringLiteral("4/1/1990")));
    EXPECT_TRUE(smith.contains(QStringLiteral("47")));  // born 5 December 1961, on 1 March 2009
}

TEST_P(FullInformationTest, FamiliesOfOneNameAreEachPrintedOnceBlocksApartWithoutPageBreaks)
{
    // No ids: the selection runs by field criteria, here membership status "Member".
    PrintRequest r = request({}, true);
    r.choices.fullInfo.onePerPage = false;
    r.choices.fullInfo.familyComments = false;
    r.selection.firstStep = FirstStep::FieldBased;
    r.selection.criteria.membershipStatuses = {QStringLiteral("Member")};
    const QStringList all = PageTexts(print(r));
    // Both Young households, though they share the name and follow each other.
    EXPECT_EQ(all.count(QStringLiteral("Young")), 2);
    EXPECT_TRUE(all.contains(QStringLiteral("Pat Young")));
    EXPECT_TRUE(all.contains(QStringLiteral("Chris Young")));
    EXPECT_EQ(all.count(QStringLiteral("White")), 1);
    // Bill White is no member, but his family is printed whole.
    EXPECT_TRUE(all.contains(QStringLiteral("Bill White")));
    // The second family follows the first on its page.
    const QStringList first = PageTexts(*driver.lastDocument(), 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Brown")));
    EXPECT_TRUE(first.contains(QStringLiteral("Lee")));
}

TEST_P(FullInformationTest, ALongListAndPersonNumbersBeyondSixteenBitsPrintWhole)
{
    // Lou's id, 70000, does not fit in 16 bits.
    const qint32 family = data.addFamily(QStringLiteral("Large"), {{"resAddress1", "9 Wide Rd"}});
    const qint32 person = data.addPerson(family, 1, QStringLiteral("Large"), QStringLiteral("Lou"), QStringLiteral("Lou"),
                                         {{"Indiv ID Num", 70000}, {"Comments", longComment(QStringLiteral("lou"), 500)}});
    // Confirms addPerson kept the id it was given rather than assigning one.
    ASSERT_EQ(person, 70000);
    QStringList offices;
    for (int i = 1; i <= 200; ++i) {
        // Zero padding keeps each name from being a prefix of another ("Office 1" would match
        // "Office 10"), so the checks for 001 and 200 find exactly those offices.
        offices << QStringLiteral("Office %1").arg(i, 3, 10, QLatin1Char('0'));
        data.office(person, offices.last());
    }
    ASSERT_GT(offices.join(QStringLiteral(", ")).size(), 2000);
    const ReportDocument& doc = print(request({person}, false));
    const QString text = PageTexts(doc).join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("Office 001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Office 200")));
    EXPECT_TRUE(text.contains(QStringLiteral("lou-500 the end")));
    EXPECT_GT(longComment(QStringLiteral("lou"), 500).size(), 2000);
}

// Households are read a batch at a time and let go behind the run: a household met again past a
// batch of others (Susan Jones of the Browns, after the fillers in name order) is read again and
// printed whole.
TEST_P(FullInformationTest, AHouseholdMetAgainPastABatchOfOthersPrintsWhole)
{
    // 260 filler households, which sort in name order between the Brown household and Susan Jones.
    data.addFillers(260);
    const QString text = PageTexts(print(request({}, false))).join(QLatin1Char(' '));
    // "2 Oak St" appears twice: once with Robert's household and again when Susan Jones, of the
    // same household, is reached after the fillers.
    EXPECT_EQ(text.count(QStringLiteral("2 Oak St")), 2);
    EXPECT_EQ(text.count(QStringLiteral(" Long Rd")), 260);
    const qsizetype jones = text.indexOf(QStringLiteral("Jones"));
    // Jones comes after the last filler, and the Browns' address is printed again after her name.
    EXPECT_GT(jones, text.indexOf(QStringLiteral("Person 260")));
    EXPECT_GT(text.indexOf(QStringLiteral("2 Oak St"), jones), jones);
}

QEL_ON_EVERY_BACKEND(FullInformationTest);

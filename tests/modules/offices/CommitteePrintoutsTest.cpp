/*
 * Tests the nominating-committee printouts: which positions count as leaders or assistants, the
 * nomination forms and the full committee list drawn into a ReportCanvas, and the sub-committee
 * and office-roster texts. The drawn pages are dumped and compared with golden text files, and the
 * texts are converted to ANSI bytes before they are compared. The fixture replaces every office
 * row with a known set and builds a Worship and a Finance committee. It also sets the program-wide
 * default area code to 217 and gives two people work phones, so that phone trimming shows in the
 * output. The default area code is restored on tear-down.
 */
#include "OfficesSet.h"

#include "modules/offices/CommitteeFiles.h"
#include "modules/offices/NomComReports.h"
#include "modules/offices/OfficeTexts.h"
#include "core/settings/TPreferences.h"
#include "platform/report/ReportCanvas.h"
#include "platform/report/ReportDump.h"
#include "platform/text/Ansi.h"
#include "support/GoldenFile.h"
#include "support/SetUpBase.h"

using namespace qel::core;
using namespace qel::modules;

namespace {

// IsLeaderPosition accepts any piece of a leader word, so even "Co" counts, while the empty string
// and plain positions such as Member do not.
TEST(CommitteePositionsTest, LeadersAreAnyPieceOfTheLeaderWords)
{
    const std::pair<const char*, bool> cases[] = {
        {"Leader", true}, {"Co-Leader", true}, {"Head", true},      {"Chair", true},      {"Co-Chair", true},
        {"Coordinator", true}, {"Teacher", true}, {"Co-Teacher", true}, {"Co", true}, // a piece is enough
        {"Assistant", false}, {"Secretary", false}, {"Member", false}, {"", false},
    };
    for (const auto& [position, leader] : cases)
        EXPECT_EQ(IsLeaderPosition(QString::fromLatin1(position)), leader) << position;
    // Each of these positions contains Assistant or Associate, with or without a leader word, and
    // IsAssistantPosition accepts them all.
    for (const char* assistant : {"Assistant", "Associate", "Assistant Leader", "Associate Leader", "Associate Head",
                                  "Teaching Assistant", "Assistant Teacher"})
        EXPECT_TRUE(IsAssistantPosition(QString::fromLatin1(assistant))) << assistant;
    EXPECT_FALSE(IsAssistantPosition(QStringLiteral("Leader")));
}

class CommitteePrintoutsTest : public OfficesSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(OfficesSetTest);
        // The preference belongs to the whole program, so its value is kept here and put back in
        // TearDown.
        areaCode_ = Program().GlobalPreferences.DefaultAreaCode();
        Program().GlobalPreferences.setDefaultAreaCode(QStringLiteral("217"));
        // 309-555-0199 has a different area code and stays whole; 555-0142 has 8 characters and is
        // never trimmed.
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Work Phone\" = '309-555-0199' WHERE \"Indiv ID Num\" = 1"));
        db.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Work Phone\" = '555-0142' WHERE \"Indiv ID Num\" = 4"));
        // All office rows of the base data go, so the printouts show only the rows added below.
        db.exec(QStringLiteral("DELETE FROM \"Offices\""));
        // The holders mix term ends with pastoral sponsor, ex-officio, emeritus, leader, assistant
        // and secretary positions, so each mark and heading of the printouts appears.
        addOffice(1, QStringLiteral("Elder"), QStringLiteral("Chair"), QDate(2009, 12, 31));
        addOffice(4, QStringLiteral("Elder"), QStringLiteral("Member"), QDate(2010, 6, 30));
        addOffice(5, QStringLiteral("Elder"), QStringLiteral("Pastoral Sponsor"));
        addOffice(6, QStringLiteral("Elder"), QStringLiteral("Ex-Officio"));
        addOffice(2, LongOffice, QStringLiteral("Co-Leader"), QDate(2009, 5, 1));
        addOffice(3, LongOffice, QStringLiteral("Assistant"));
        addOffice(6, LongOffice, QStringLiteral("Secretary"));
        addOffice(4, LongOffice, QStringLiteral("Emeritus"));
        // Worship's own Leader and Pastor fields hold names as text.
        worship_ = addCommittee(QStringLiteral("Worship"), {{"Leader", QStringLiteral("Sue Baker")},
                                                            {"Pastor", QStringLiteral("Jim Baker")}});
        // Usher is given to the committee but nobody holds it.
        for (const QString& office : {QStringLiteral("Elder"), LongOffice, QStringLiteral("Usher")})
            insert("NomComOffices", "Comm Office ID Num", {{"Comm ID Num", worship_}, {"Office", office}});
        addMember(worship_, 1, "Anderson", "Bob");
        addMember(worship_, 4, "Baker", "Sue");
        addMember(worship_, 99, "Gone", "Pat"); // a person no longer in the file
        const qint32 finance = addCommittee(QStringLiteral("Finance"), {{"Secretary", QStringLiteral("Helen Carter")}});
        addMember(finance, 6, "Carter", "Helen");
    }

    void TearDown() override
    {
        Program().GlobalPreferences.setDefaultAreaCode(areaCode_);
        OfficesSetTest::TearDown();
    }

    void addMember(qint32 commId, qint32 indivId, const char* last, const char* goesBy)
    {
        insert("NomComMembers", "Comm Mem ID Num",
               {{"Comm ID Num", commId}, {"Indiv ID Num", indivId}, {"Last Name", last}, {"Goes By", goesBy}});
    }

    // Many more holders of one office (and members of one committee), for the page breaks.
    void addCrowd(int people)
    {
        // Each new person is in family 3 and named with two digits, P00 to P59, so names sort in
        // number order; every seventh (n = 0, 7, 14 and so on) gets a 2009 term end, and every
        // person also joins Worship.
        for (int n = 0; n < people; ++n) {
            const qint32 id = insert("Individuals", "Indiv ID Num",
                                     {{"Family ID Num", 3}, {"Last Name", QStringLiteral("Zeller")},
                                      {"First Name", QStringLiteral("Person %1").arg(n, 2, 10, QLatin1Char('0'))},
                                      {"Goes By", QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0'))}});
            addOffice(id, QStringLiteral("Elder"), QString(), n % 7 == 0 ? QVariant(QDate(2009, 1, 1)) : QVariant());
            addMember(worship_, id, "Zeller", qPrintable(QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0'))));
        }
    }

    // The choices for Worship and 2009; every other field keeps its default.
    NominationChoices choices() const
    {
        NominationChoices c;
        c.commId = worship_;
        c.year = 2009;
        return c;
    }

    // Set in SetUp from the ID that addCommittee returns.
    qint32 worship_ = 0;
    QString areaCode_;
};

TEST_P(CommitteePrintoutsTest, NominationForms)
{
    qel::report::ReportCanvas canvas;
    PrintNominationPages(canvas, nullptr, db, choices());
    qel::test::expectGolden(QStringLiteral("modules/offices/golden/NominationForms.txt"),
                            qel::report::dumpDocument(canvas.document()));
}

TEST_P(CommitteePrintoutsTest, NominationFormsBreakInsideAnOfficeWithShadingAndPageNumbers)
{
    // Sixty more Elder holders force page breaks inside that office, giving at least three pages.
    addCrowd(60);
    NominationChoices c = choices();
    c.useLineShading = true;
    c.shadePercent = 10;
    c.printPageNumbers = true;
    qel::report::ReportCanvas canvas;
    PrintNominationPages(canvas, nullptr, db, c);
    EXPECT_GE(canvas.document().pages().size(), 3u);
    qel::test::expectGolden(QStringLiteral("modules/offices/golden/NominationFormsLong.txt"),
                            qel::report::dumpDocument(canvas.document()));
}

TEST_P(CommitteePrintoutsTest, FullCommitteeListRunsOntoASecondPage)
{
    // Sixty more members make the full list run onto exactly two pages.
    addCrowd(60);
    qel::report::ReportCanvas canvas;
    PrintFullNomComList(canvas, nullptr, db, choices(), {QStringLiteral("Nominating Committee"), QStringLiteral("2009")});
    EXPECT_EQ(canvas.document().pages().size(), 2u);
    qel::test::expectGolden(QStringLiteral("modules/offices/golden/FullCommitteeList.txt"),
                            qel::report::dumpDocument(canvas.document()));
}

TEST_P(CommitteePrintoutsTest, SubCommitteesFile)
{
    // The text is converted to code-page bytes and compared byte by byte with the golden file.
    qel::test::expectGoldenBytes(QStringLiteral("modules/offices/golden/SubCommittees.txt"),
                                 qel::text::toAnsi(SubCommitteesText(db, false)));
}

TEST_P(CommitteePrintoutsTest, OfficeRosterFile)
{
    const QStringList offices{QStringLiteral("Elder"), LongOffice, QStringLiteral("Usher")};
    const QByteArray roster = qel::text::toAnsi(OfficeRosterText(db, offices, RosterChoices{}));
    EXPECT_TRUE(roster.contains("\x97" "09")); // the end-of-term dash in the code page
    qel::test::expectGoldenBytes(QStringLiteral("modules/offices/golden/OfficeRoster.txt"), roster);
    // An empty list of offices gives an empty roster.
    EXPECT_TRUE(OfficeRosterText(db, {}, RosterChoices{}).isEmpty());
}

TEST_P(CommitteePrintoutsTest, RosterPasses)
{
    struct Case {
        RosterChoices choices;
        QStringList contains;
        QStringList lacks;
    };
    const QString dash = QString(TermDash);
    const Case cases[] = {
        // Pastors ticked: the sponsor stands apart; Ex-Officio clear: listed with the members.
        {RosterChoices{}, {"Pastor : Jim Baker", "Helen Carter" + dash + "Ex-Officio\t"}, {"Ex-Officio : "}},
        // Pastors clear: the sponsor is a member with the mark of the position.
        {RosterChoices{false, true, true, true, false},
         {"James Baker" + dash + "Pastor\t", "Ex-Officio : Helen Carter", "Emeritus : Susan Baker"},
         {"Pastor : "}},
        // Goes By and inverted names.
        {RosterChoices{true, false, false, false, true}, {"Anderson, Bob" + dash + "09\t555-0101\t309-555-0199"}, {}},
    };
    for (const Case& c : cases) {
        const QString roster = OfficeRosterText(db, {QStringLiteral("Elder"), LongOffice}, c.choices);
        for (const QString& text : c.contains)
            EXPECT_TRUE(roster.contains(text)) << text.toStdString() << "\n" << roster.toStdString();
        for (const QString& text : c.lacks)
            EXPECT_FALSE(roster.contains(text)) << text.toStdString();
    }
    // A position of no pass is listed with the members; leaders and assistants get their headings.
    const QString roster = OfficeRosterText(db, {LongOffice}, RosterChoices{});
    // Mary Anderson's 2009-05-01 term end gives "09"; the columns are split by tabs and the lines
    // end in CRLF.
    EXPECT_TRUE(roster.contains("Co-Leader:\tHome\tWork\r\nMary Anderson" + dash + "09\t555-0101\t\r\n\r\nAssistant:\r\n"));
    // Helen Carter, a secretary, is listed with the members without any heading.
    EXPECT_TRUE(roster.contains("Helen Carter\t555-0103\t\r\n"));
}

} // namespace

QEL_ON_EVERY_BACKEND(CommitteePrintoutsTest);

/*
 * Tests deleting and archiving the members of a household through the delete-family window and its
 * helper functions, against each backend. The fixture builds the Wood household with three members
 * and one other household that must stay untouched. The tests check how the question text is built
 * and which fields an archive row holds. They also check that tick boxes, date, reason and group
 * rights decide what happens, and that changes made at another workstation, failed statements and
 * kept history are handled.
 */
#include "members/MembersSet.h"
#include "support/EngineStatements.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRightsPolicy.h"
#include "members/household/DeleteFamilyWork.h"
#include "members/household/TDeleteFamilyForm.h"
#include "support/AmericanLocale.h"
#include "platform/ui/DateEdit.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace qel::core;
using namespace qel::members;

namespace {

using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

// These texts are given to the scripted prompts with their answers. BothQuestion is the middle
// part of the question that is asked when people are both archived and deleted.
const char* const ArchiveQuestion = "Are you sure you wish to archive ";
const char* const BothQuestion = "\rand proceed with the deletion?";
const char* const DeleteQuestion = "Are you sure? There's no way to\rundo deletions once they are done!";

class DeleteFamilyTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // As the program's data module declares them: the question reads the gifts through them.
        data.db.declareTables(qel::core::schema::dataSetTables());
        // Bob's status, Visitor, is in neither pick list. The archive reasons are the two entries
        // the reason combo offers.
        Program().MembersPickList = QStringList{"Active Member", "Inactive Member"};
        Program().ArchivePickList = QStringList{"Moved", "Deceased"};
        Program().UserGroup = QStringLiteral("Administrative");
        Program().ActiveModule = amNamesEntry;
        wood = data.addFamily("Wood", {{"resAddress1", "4 Birch Ln"}, {"resAddress2", "Apt 2"}, {"resCity", "Salem"},
                                       {"resState", "OR"}, {"resZip", "97301"}, {"Home Phone", "503-555-0142"}});
        ann = data.addPerson(wood, 1, "Wood", "Ann", "Annie", {{"Membership Status", "Active Member"}});
        bob = data.addPerson(wood, 2, "Wood", "Robert", "Bob", {{"Membership Status", "Visitor"}});
        cal = data.addPerson(wood, 3, "Wood", "Calvin", "Cal", {{"Membership Status", "Inactive Member"}});
        other = data.addFamily("Other");
        data.addPerson(other, 1, "Other", "Olga", "Olga");
    }

    // Clears any access policy a test installed, so the next test starts without group rights on
    // the connection.
    void TearDown() override { data.db.setAccessPolicy(nullptr); }

    // The table name and condition are spliced into the SQL text and only the values are bound.
    // The default condition counts every row.
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {}) const
    {
        return data.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }
    int members(qint32 family) const { return count("Individuals", "\"Family ID Num\" = ?", {family}); }
    bool familyExists(qint32 family) const { return count("FamilyRecords", "\"Family ID Num\" = ?", {family}) == 1; }

    // Passing 0, or nothing, opens the window on the Wood household.
    std::unique_ptr<TDeleteFamilyForm> open(qint32 family = 0)
    {
        return std::make_unique<TDeleteFamilyForm>(data.db, family ? family : wood, "Wood");
    }
    // Sets both tick boxes of every listed line to the given values.
    static void tickAll(TDeleteFamilyForm& form, bool archive, bool remove)
    {
        for (int i = 0; i < form.DeleteCount(); ++i) {
            form.setArchiveTicked(i, archive);
            form.setDeleteTicked(i, remove);
        }
    }

    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qint32 wood = 0, ann = 0, bob = 0, cal = 0, other = 0;
};

// The question names each person it archives.
TEST_P(DeleteFamilyTest, TheQuestionFollowsWhatIsTickedAndNamesWhomItArchives)
{
    // Names are built from goes-by and last name and joined with ", ". With both archive and
    // delete, the archive sentence and "\rand proceed with the deletion?" replace the "Are you
    // sure?" that opens the delete question. With nothing archived and no delete, no question is
    // asked.
    const DeleteLine annie{ann, "Annie", "Active Member", "Wood"}, calvin{cal, "Cal", "Inactive Member", "Wood"};
    struct Case {
        QList<DeleteLine> archived;
        bool remove;
        std::optional<QString> question;
    } cases[] = {
        {{}, false, std::nullopt},
        {{annie}, false, QString("Are you sure you wish to archive Annie Wood?")},
        {{annie, calvin}, false, QString("Are you sure you wish to archive Annie Wood, Cal Wood?")},
        {{}, true, QString(DeleteQuestion)},
        {{calvin}, true,
         QString("Are you sure you wish to archive Cal Wood\rand proceed with the deletion? There's no way to\r"
                 "undo deletions once they are done!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteArchiveQuestion(c.archived, c.remove), c.question) << c.archived.size() << c.remove;

    // Nothing ticked: nothing asked, nothing changed, the window stays.
    auto form = open();
    // The window opens with nothing ticked anyway. Unticking every line explicitly makes this
    // check independent of that.
    tickAll(*form, false, false);
    form->DeleteArchiveButtonClick();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(members(wood), 3);
}

TEST_P(DeleteFamilyTest, ArchiveRowTakesThePersonTheResidenceAndTheWindowsDetails)
{
    // The person carries fields that must not end up in the row ("Home Phone", "Comments"), and it
    // has no "User Date 2", so that date is written as a null value.
    const QVariantMap person = {
        {"Indiv ID Num", 77},          {"Last Name", "Wood"},       {"Title", "Mrs."},        {"First Name", "Ann"},
        {"Goes By", "Annie"},          {"Middle Name", "Lee"},      {"Suffix", "Jr"},         {"Work Phone", "503-555-7"},
        {"Membership Status", "Active"}, {"Affiliation", "Local"},  {"Birth", "1950-01-02"},  {"Anniversary", "1970-06-01"},
        {"Baptism", "1951-03-04"},     {"Joining", "1980-09-09"},   {"User Date 1", "2001-01-01"},
        {"User Date 4", "2004-04-04"}, {"Home Phone", "person's"},  {"Comments", "never copied"}};
    const QVariantMap family = {{"resAddress1", "4 Birch Ln"}, {"resAddress2", "Apt 2"}, {"resCity", "Salem"},
                                {"resState", "OR"},           {"resZip", "97301"},      {"Home Phone", "503-555-0142"},
                                {"mailAddress1", "PO Box 1"}};
    const ArchiveDetails details{QDate(2026, 5, 1), "Moved", "Left for Portland", "Asked to be removed"};
    // The row is a list of field and value pairs. It is turned into a map so each field can be
    // looked up.
    const FieldValues row = ArchiveRow(person, family, details);
    QVariantMap written;
    for (const auto& [field, value] : row)
        written.insert(field, value);
    // Address and home phone come from the residence, not from the person. "Membership Status"
    // becomes "Last Mem Stat" and "Joining" becomes "Join". The date, reason and both comments
    // come from the window's details.
    const std::pair<const char*, QVariant> expected[] = {
        {"Indiv ID Num", 77},         {"Last Name", "Wood"},          {"Title", "Mrs."},
        {"First Name", "Ann"},        {"Goes By", "Annie"},           {"Middle Name", "Lee"},
        {"Suffix", "Jr"},             {"Address1", "4 Birch Ln"},     {"Address2", "Apt 2"},
        {"City", "Salem"},            {"State", "OR"},                {"Zip", "97301"},
        {"Home Phone", "503-555-0142"}, {"Work Phone", "503-555-7"},  {"Last Mem Stat", "Active"},
        {"Affiliation", "Local"},     {"Birth", "1950-01-02"},        {"Anniversary", "1970-06-01"},
        {"Baptism", "1951-03-04"},    {"Join", "1980-09-09"},         {"User Date 1", "2001-01-01"},
        {"User Date 2", QVariant()},  {"User Date 4", "2004-04-04"},  {"Archive Date", QDate(2026, 5, 1)},
        {"Leave Reason", "Moved"},    {"Clerk Comments", "Left for Portland"},
        {"Confidential Comments", "Asked to be removed"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(written.value(field), value) << field;
    // The checks above cover 27 fields, and the row holds 28 in all.
    EXPECT_EQ(written.size(), 28);
    EXPECT_FALSE(written.contains("Comments"));

    // No confidential comment typed: the field is not written at all.
    EXPECT_FALSE(ArchiveRow(person, family, {QDate(2026, 5, 1), "Moved", "", ""}).contains({"Confidential Comments", ""}));
}

// The window opens with no one ticked (a member's status ticks no one: recording one death must
// not archive the spouse); the people ticked are archived alone, and the question names them.
TEST_P(DeleteFamilyTest, NoOneIsTickedAtFirstAndThoseTickedAreArchivedAlone)
{
    // Opening the window sets the active module to delete family.
    auto form = open();
    EXPECT_EQ(Program().ActiveModule, amDeleteFamily);
    EXPECT_EQ(form->windowTitle(), "Delete/archive Wood");
    ASSERT_EQ(form->DeleteCount(), 3);
    // Each line shows the person's goes-by name, in the order the household lists its members.
    EXPECT_EQ(form->ArchiveListBox->item(0)->text(), "Annie");
    for (int line = 0; line < 3; ++line) {
        EXPECT_FALSE(form->isArchiveTicked(line)) << line;
        EXPECT_FALSE(form->isDeleteTicked(line)) << line;
    }
    EXPECT_EQ(form->ArchiveDateEdit->date(), QDate::currentDate());
    EXPECT_EQ(form->ReasonCombo->count(), 2);

    form->setArchiveTicked(0, true);
    form->setArchiveTicked(2, true);
    form->ReasonCombo->setEditText("Moved");
    // Answering No to the question writes nothing, and the window stays open for the next click.
    prompts.thenAnswer(Answer::No, "Are you sure you wish to archive Annie Wood, Cal Wood?");
    form->DeleteArchiveButtonClick();
    EXPECT_EQ(count("Archive"), 0);

    prompts.thenAnswer(Answer::Yes, ArchiveQuestion);
    form->DeleteArchiveButtonClick();
    EXPECT_EQ(prompts.lastText(), "Archive of selected name(s) completed.");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Both archive rows carry today's date, the reason typed and the household's first address
    // line. No one is deleted because no delete box was ticked.
    EXPECT_EQ(count("Archive"), 2);
    EXPECT_EQ(count("Archive", "\"Indiv ID Num\" IN (?, ?) AND \"Archive Date\" = ? AND \"Leave Reason\" = ?"
                               " AND \"Address1\" = ?",
                    {ann, cal, QDate::currentDate().toString(Qt::ISODate), "Moved", "4 Birch Ln"}),
              2);
    EXPECT_EQ(members(wood), 3);
}

TEST_P(DeleteFamilyTest, ArchivingWithoutDateOrReasonIsRefusedWithNothingChanged)
{
    struct Case {
        bool date;
        const char* reason;
    } cases[] = {{false, "Moved"}, {true, ""}, {false, ""}};
    for (const Case& c : cases) {
        // Clears the previous case's prompts, so lastText belongs to this case.
        prompts.clear();
        auto form = open();
        tickAll(*form, true, true);
        if (!c.date)
            form->ArchiveDateEdit->setDate(QDate());
        form->ReasonCombo->setEditText(c.reason);
        prompts.thenAnswer(Answer::Yes, BothQuestion);
        form->DeleteArchiveButtonClick();
        EXPECT_EQ(prompts.lastText(), ArchiveDetailsMissingMessage) << c.date << c.reason;
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(count("Archive"), 0);
        EXPECT_EQ(members(wood), 3);
        EXPECT_TRUE(familyExists(wood));
    }
}

TEST_P(DeleteFamilyTest, ALargeHouseholdGoesOnlyWhenEveryMemberIsDeleted)
{
    // The first pass leaves the last line unticked, so 22 are deleted and the household stays. The
    // second pass ticks all 23, so the household record goes as well. Each pass builds its own
    // household.
    for (int untickedLines : {1, 0}) {
        const qint32 big = data.addFamily("Large");
        for (int i = 1; i <= 23; ++i)
            data.addPerson(big, i, "Large", QStringLiteral("Child %1").arg(i), QStringLiteral("C%1").arg(i));
        auto form = open(big);
        ASSERT_EQ(form->DeleteCount(), 23) << "every member is listed, none past a fixed number of slots";
        tickAll(*form, false, true);
        for (int i = 0; i < untickedLines; ++i)
            form->setDeleteTicked(22 - i, false);
        prompts.thenAnswer(Answer::Yes, DeleteQuestion);
        form->DeleteArchiveButtonClick();
        EXPECT_EQ(form->Outcome().deleted, 23 - untickedLines);
        EXPECT_EQ(members(big), untickedLines);
        EXPECT_EQ(familyExists(big), untickedLines > 0);
        EXPECT_EQ(form->Outcome().familyDeleted, untickedLines == 0);
    }
    EXPECT_EQ(members(wood), 3);
    EXPECT_EQ(members(other), 1);
}

TEST_P(DeleteFamilyTest, AMemberAddedElsewhereKeepsTheHousehold)
{
    auto form = open();
    tickAll(*form, false, true);
    // Dora is added after the window listed three people, so deleting those three leaves one
    // member and the household record.
    const qint32 late = data.addPerson(wood, 4, "Wood", "Dora", "Dora"); // another workstation, after listing
    prompts.thenAnswer(Answer::Yes, DeleteQuestion);
    form->DeleteArchiveButtonClick();
    EXPECT_EQ(form->Outcome().deleted, 3);
    EXPECT_TRUE(familyExists(wood));
    EXPECT_EQ(members(wood), 1);
    EXPECT_EQ(count("Individuals", "\"Indiv ID Num\" = ?", {late}), 1);
}

TEST_P(DeleteFamilyTest, AFailureBetweenArchiveAndDeleteLeavesBothTablesAsTheyWere)
{
    // Every DELETE on Individuals now fails with the given error. The archive rows written before
    // that failure must not remain, and the window stays open for another try.
    qel::test::refuseStatements(data.db, "refuse_delete", "DELETE", "Individuals", "disk I/O error");
    auto form = open();
    tickAll(*form, true, true);
    form->ReasonCombo->setEditText("Deceased");
    prompts.thenAnswer(Answer::Yes, BothQuestion);
    form->DeleteArchiveButtonClick();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().endsWith("Nothing was archived or deleted."));
    EXPECT_EQ(form->result(), QDialog::Rejected) << "the window stays open for another try";
    EXPECT_EQ(count("Archive"), 0);
    EXPECT_EQ(members(wood), 3);
    EXPECT_TRUE(familyExists(wood));
}

TEST_P(DeleteFamilyTest, APersonRemovedAtAnotherWorkstationIsReportedAndSkipped)
{
    auto form = open();
    tickAll(*form, true, true);
    form->ReasonCombo->setEditText("Moved");
    {
        // A second connection, closed at the end of this block, stands for another workstation.
        // Bob is deleted and Cal is moved to the Other household after the window was filled.
        qel::db::Connection elsewhere;
        data.set.open(elsewhere);
        elsewhere.exec("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?", {bob});
        elsewhere.exec("UPDATE \"Individuals\" SET \"Family ID Num\" = ? WHERE \"Indiv ID Num\" = ?", {other, cal});
    }
    prompts.thenAnswer(Answer::Yes, BothQuestion);
    form->DeleteArchiveButtonClick();
    // Both are reported by goes-by name in one information message separated by \r, then the
    // completion message follows. Annie is the only member left, so deleting her empties the
    // household and its record goes too.
    EXPECT_EQ(form->Outcome().skipped, QStringList({"Bob", "Cal"}));
    const auto infos = prompts.shown(Kind::Information);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(infos[0].text.contains("Bob\rCal"));
    EXPECT_EQ(infos[1].text, "All requested archiving and deletions are done.");
    // Only Annie went; Cal, moved to another household meanwhile, is neither archived nor deleted.
    EXPECT_EQ(count("Archive"), 1);
    EXPECT_EQ(count("Archive", "\"Indiv ID Num\" = ?", {ann}), 1);
    EXPECT_EQ(count("Individuals", "\"Indiv ID Num\" = ?", {cal}), 1);
    EXPECT_EQ(members(wood), 0);
    EXPECT_FALSE(familyExists(wood));
}

TEST_P(DeleteFamilyTest, PersonalListsGoWithThePersonAndTheHistoryStays)
{
    // Inserts one row built by the dialect's insert statement.
    const auto add = [&](const char* table, const QStringList& fields, const QVariantList& values) {
        data.db.exec(qel::db::Dialect::insertStatement(table, fields), values);
    };
    // Ann and Bob each get a row in every personal list and every history table, so removing Annie
    // alone can be told apart from removing both.
    for (qint32 id : {ann, bob}) {
        add("Offices", {"Indiv ID Num", "Office"}, {id, "Elder"});
        add("Talents", {"Indiv ID Num", "Talent"}, {id, "Piano"});
        add("User1", {"Indiv ID Num", "User 1 Item"}, {id, "Usher"});
        add("QuickList", {"Indiv ID Num", "Family ID Num", "QLCat", "QLName"}, {id, wood, "Choir", "Wood"});
        add("ChildRegistry", {"Indiv ID Num", "School Name"}, {id, "Salem Elementary"});
        add("Attendance", {"Indiv ID Num", "Event Date", "Event"}, {id, "2026-01-04", "Church"});
        add("Visits", {"Indiv ID Num", "Visit Date", "Visitor"}, {id, "2026-01-05", "Pastor"});
        add("OfficesHistory", {"Indiv ID Num", "Office"}, {id, "Deacon"});
        add("ContribRecords", {"Indiv ID Num", "Family ID Num", "Con Date", "Total"}, {id, wood, "2026-01-04", 100000});
        add("ContribPledges", {"Indiv ID Num", "Family ID Num", "Pledge Year"}, {id, wood, 2026});
    }
    // Under the American locale, the gift total of 100000 is shown as $10.00 in the question.
    const qel::test::AmericanLocale locale;
    auto form = open();
    tickAll(*form, false, false);
    form->setDeleteTicked(0, true);
    prompts.thenAnswer(Answer::Yes, DeleteQuestion);
    form->DeleteArchiveButtonClick();
    // The question named what stays, for Annie alone: Bob was not ticked.
    const auto asked = prompts.shown(Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains("\rAnnie: 1 gift ($10.00), 1 pledge, 1 attendance record\r"))
        << qPrintable(asked.front().text);
    EXPECT_FALSE(asked.front().text.contains("Bob:"));
    // The personal lists lose Annie's rows and keep Bob's. The history tables keep Annie's rows
    // even though she is deleted.
    for (const char* gone : {"Offices", "Talents", "User1", "QuickList", "ChildRegistry"}) {
        EXPECT_EQ(count(gone, "\"Indiv ID Num\" = ?", {ann}), 0) << gone;
        EXPECT_EQ(count(gone, "\"Indiv ID Num\" = ?", {bob}), 1) << gone;
    }
    for (const char* kept : {"Attendance", "Visits", "OfficesHistory", "ContribRecords", "ContribPledges"})
        EXPECT_EQ(count(kept, "\"Indiv ID Num\" = ?", {ann}), 1) << kept;
    EXPECT_TRUE(familyExists(wood));
}

// A group that may not open the contributions is not shown them: the question names the
// attendance alone.
TEST_P(DeleteFamilyTest, AGroupWithoutContributionsIsToldOnlyOfTheAttendanceThatStays)
{
    // Annie has one attendance record and one gift, but the group installed next is not shown
    // contributions.
    data.db.exec(qel::db::Dialect::insertStatement("Attendance", {"Indiv ID Num", "Event Date", "Event"}),
                 {ann, "2026-01-04", "Church"});
    data.db.exec(qel::db::Dialect::insertStatement("ContribRecords", {"Indiv ID Num", "Con Date", "Total"}),
                 {ann, "2026-01-04", 100000});
    Program().UserGroup = QStringLiteral("Full Access without Contributions");
    InstallGroupRights(data.db, Program().UserGroup);
    auto form = open();
    tickAll(*form, false, false);
    form->setDeleteTicked(0, true);
    // Answering No leaves the household untouched. Only the question text is checked.
    prompts.thenAnswer(Answer::No, DeleteQuestion);
    form->DeleteArchiveButtonClick();
    const auto asked = prompts.shown(Kind::Confirmation);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.front().text.contains("\rAnnie: 1 attendance record\r")) << qPrintable(asked.front().text);
    EXPECT_FALSE(asked.front().text.contains("1 gift"));
    EXPECT_EQ(members(wood), 3);
}

TEST_P(DeleteFamilyTest, GroupRightsDecideWhoMayDeleteAndWriteConfidentialComments)
{
    struct Case {
        const char* group;
        bool remove;
        const char* comment;
        bool allowed;
    } cases[] = {
        {"Read Only Full Access", true, "", false},
        {"Read Only Full Access", false, "", false}, // nor archive
        {"General Access", false, "Private matter", false},
        {"General Access", true, "", true},
        {"Full Access", true, "Private matter", true},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // Each case gets its own one-person household, and the archive count taken before the
        // click isolates this case's rows.
        const qint32 family = data.addFamily("Rights");
        data.addPerson(family, 1, "Rights", "Rita", "Rita", {{"Membership Status", "Active Member"}});
        Program().UserGroup = QString::fromLatin1(c.group);
        InstallGroupRights(data.db, Program().UserGroup);
        const int archived = count("Archive");
        auto form = open(family);
        EXPECT_EQ(form->ClerkMemo->isReadOnly(), QString(c.group) == "General Access") << c.group;
        form->ReasonCombo->setEditText("Moved");
        form->ClerkMemo->setPlainText(c.comment);
        form->setArchiveTicked(0, true);
        form->setDeleteTicked(0, c.remove);
        // Yes is scripted with no question text.
        prompts.thenAnswer(Answer::Yes);
        form->DeleteArchiveButtonClick();
        EXPECT_EQ(prompts.count(Kind::Error), c.allowed ? 0 : 1) << c.group << c.comment;
        EXPECT_EQ(count("Archive") - archived, c.allowed ? 1 : 0) << c.group << c.comment;
        EXPECT_EQ(members(family), c.allowed && c.remove ? 0 : 1) << c.group << c.comment;
        // The policy is removed after each case, so the next case installs its group's rights on a
        // connection with no policy set.
        data.db.setAccessPolicy(nullptr);
    }
}


QEL_ON_EVERY_BACKEND(DeleteFamilyTest);

} // namespace

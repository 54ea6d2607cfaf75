/*
 * Runs the prospect household transfer and the delete-names path on every configured database
 * engine. The fixture builds one prospect household of three people, two of whom have
 * interest-file rows, and a second prospect household that must never be touched. The tests either
 * call TransferProspectFamily directly or drive TifDeleteFamilyForm, with the prompts answered by
 * script. NoHouseholdPosts is installed as the access policy to make the household write fail
 * partway, and TearDown removes it so that the next test writes freely.
 */
#include "members/MembersSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/db/AccessPolicy.h"
#include "prospects/family/ProspectRules.h"
#include "prospects/transfer/ProspectTransfer.h"
#include "support/AmericanLocale.h"
#include "prospects/transfer/TifDeleteFamilyForm.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qel::core;
using namespace qel::prospects;

namespace {

using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

// A group that may change people but not households.
class NoHouseholdPosts final : public qel::db::AccessPolicy {
public:
    // Only the household table is refused, so member rows can already be written when the transfer
    // fails; this is what lets the tests see the rollback.
    std::optional<QString> refusePost(const QString& table, const QStringList&) const override
    {
        if (table == QLatin1String("FamilyRecords"))
            return QStringLiteral("You do not have rights to change families.");
        return std::nullopt;
    }
};

class ProspectTransferTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // As the program's data module declares them: the delete question reads the gifts through them.
        data.db.declareTables(qel::core::schema::dataSetTables());
        // The user group and the active module are global program state, and they are set before
        // the dialog is built.
        Program().UserGroup = QStringLiteral("Administrative");
        Program().ActiveModule = amInterestFile;
        // The household starts as a prospect household and not as a member household, which is
        // what the transfer flips.
        smith = data.addFamily("Smith, John & Mary", {{"Interest File Family", true}, {"Member Household", false}});
        // The person row and the prospect row of John differ, so the tests can see which values
        // the transfer copies from the prospect row.
        john = prospect(1, "John", {{"Gender", "Male"}, {"Title", "Mr."}},
                        {{"Family Status", "Husband"}, {"Marital Status", "Married"}, {"Gender", "Male"},
                         {"Occupation", "Carpenter"}, {"Retired", true}});
        // The prospect gender of Mary is blank, which checks that a blank value never overwrites
        // the gender on the person row.
        mary = prospect(2, "Mary", {{"Gender", "Female"}, {"Title", "Mrs."}},
                        {{"Family Status", "Wife"}, {"Marital Status", "Married"}, {"Gender", ""}});
        // No prospect row at all.
        tim = data.addPerson(smith, 3, "Smith", "Timothy", "Tim",
                             {{"Membership Status", "Interest File Name"}, {"Interest File Name", true},
                              {"Gender", "Male"}, {"Family Status", "Minor Child"}});
        other = data.addFamily("Other, Olga", {{"Interest File Family", true}});
        olga = data.addPerson(other, 1, "Other", "Olga", "Olga");
    }

    void TearDown() override { data.db.setAccessPolicy(nullptr); }

    // Every prospect is added to the smith household and marked as a prospect. Its InterestFile
    // row is keyed by the new person id, which the helper returns.
    qint32 prospect(int rank, const QString& first, QVariantMap person, const QVariantMap& interest)
    {
        person.insert("Membership Status", "Interest File Name");
        person.insert("Interest File Name", true);
        const qint32 id = data.addPerson(smith, rank, "Smith", first, first, person);
        QVariantMap row = interest;
        row.insert("Indiv ID Num", id);
        data.addRow("InterestFile", "Interest ID Num", row);
        return id;
    }

    QVariant person(qint32 id, const QString& field) const { return data.value("Individuals", field, "Indiv ID Num", id); }
    QVariant family(qint32 id, const QString& field) const
    {
        return data.value("FamilyRecords", field, "Family ID Num", id);
    }
    // Builds SELECT COUNT(*) FROM the quoted table WHERE the given condition, binding the values
    // to its ? placeholders; the default condition counts every row.
    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& values = {}) const
    {
        return data.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where), values).toInt();
    }

    // Each instantiation runs on one backend, taken from GetParam.
    MembersSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    // These ids are filled in by SetUp; zero means no row was made.
    qint32 smith = 0, john = 0, mary = 0, tim = 0, other = 0, olga = 0;
};

TEST_P(ProspectTransferTest, TheFourBoxesAgainstMembersWithAndWithoutAProspectRow)
{
    struct Case {
        // The four boxes, in the order TransferProspectFamily takes them.
        bool member, personal, directory, frontDesk;
    } cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false},  {false, false, false, true}, {true, true, true, true},
    };
    // Each pass resets the households and people first, so no case sees what the previous transfer
    // wrote.
    for (const Case& c : cases) {
        data.db.exec("UPDATE \"FamilyRecords\" SET \"Interest File Family\" = 1, \"Member Household\" = 0, "
                     "\"Include Family in Directory\" = 0, \"Front Desk OK\" = 0");
        data.db.exec("UPDATE \"Individuals\" SET \"Include in Directory\" = 0, \"Family Status\" = NULL, "
                     "\"Marital Status\" = NULL, \"Occupation\" = NULL, \"Retired\" = 0");
        // The genders go back to the ones the titles gave, so the checks on Mary and Tim start
        // from a known value.
        data.db.exec("UPDATE \"Individuals\" SET \"Gender\" = 'Male' WHERE \"First Name\" <> 'Mary'");
        data.db.exec("UPDATE \"Individuals\" SET \"Gender\" = 'Female' WHERE \"First Name\" = 'Mary'");
        TransferProspectFamily(data.db, smith, {c.member, c.personal, c.directory, c.frontDesk});
        const auto label = testing::Message() << c.member << c.personal << c.directory << c.frontDesk;

        EXPECT_FALSE(family(smith, "Interest File Family").toBool()) << label;
        EXPECT_EQ(family(smith, "Member Household").toBool(), c.member) << label;
        EXPECT_EQ(family(smith, "Include Family in Directory").toBool(), c.directory) << label;
        EXPECT_EQ(family(smith, "Front Desk OK").toBool(), c.frontDesk) << label;
        // The other prospect household is not touched.
        EXPECT_TRUE(family(other, "Interest File Family").toBool()) << label;

        // With the personal box clear, nothing from the prospect row reaches the person, so the
        // fields stay empty as they were reset.
        EXPECT_EQ(person(john, "Family Status").toString(), c.personal ? "Husband" : "") << label;
        EXPECT_EQ(person(john, "Occupation").toString(), c.personal ? "Carpenter" : "") << label;
        EXPECT_EQ(person(john, "Retired").toBool(), c.personal) << label;
        EXPECT_EQ(person(mary, "Marital Status").toString(), c.personal ? "Married" : "") << label;
        // A blank prospect gender keeps the gender the title gave.
        EXPECT_EQ(person(mary, "Gender").toString(), "Female") << label;
        // Without a prospect row nothing is copied.
        EXPECT_EQ(person(tim, "Gender").toString(), "Male") << label;
        EXPECT_EQ(person(tim, "Family Status").toString(), "") << label;
        for (qint32 id : {john, mary, tim}) {
            EXPECT_EQ(person(id, "Include in Directory").toBool(), c.directory) << label;
            // The people stay prospects with their prospect rows.
            EXPECT_EQ(person(id, "Membership Status").toString(), "Interest File Name") << label;
            EXPECT_TRUE(person(id, "Interest File Name").toBool()) << label;
        }
        // Two InterestFile rows remain, so the transfer removes no prospect rows.
        EXPECT_EQ(count("InterestFile"), 2) << label;
    }
}

TEST_P(ProspectTransferTest, ARefusedPostRollsBackHouseholdAndMembers)
{
    // With household posts refused, the whole transfer throws. Afterwards the household is still a
    // prospect and John's member fields are back to their old values, so the member writes were
    // undone too.
    data.db.setAccessPolicy(std::make_shared<NoHouseholdPosts>());
    EXPECT_THROW(TransferProspectFamily(data.db, smith, {true, true, true, true}), qel::db::Error);
    data.db.setAccessPolicy(nullptr);
    EXPECT_TRUE(family(smith, "Interest File Family").toBool());
    EXPECT_EQ(person(john, "Occupation").toString(), "");
    EXPECT_FALSE(person(john, "Include in Directory").toBool());

    // Through the dialog: the failure is shown, "Transfer complete" is not, the dialog stays.
    data.db.setAccessPolicy(std::make_shared<NoHouseholdPosts>());
    // The dialog catches the same error and shows it once. It shows no information message and
    // stays open with result Rejected.
    TifDeleteFamilyForm dialog(data.db, smith);
    dialog.cbIncludeFamInDir->setChecked(true);
    dialog.DeleteButtonClick();
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    EXPECT_EQ(prompts.count(Kind::Information), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    data.db.setAccessPolicy(nullptr);
    EXPECT_FALSE(person(mary, "Include in Directory").toBool());
    EXPECT_TRUE(family(smith, "Interest File Family").toBool());
}

TEST_P(ProspectTransferTest, DeletingSomeMembersKeepsTheHouseholdAndTheirHistory)
{
    data.addRow("Visits", "Visit ID Num", {{"Indiv ID Num", mary}, {"Visit Date", "2026-03-01"}, {"Visit Type", "Home"}});
    // A Total of 250000 shows in the question as $25.00.
    data.addRow("ContribRecords", "Con ID Num", {{"Indiv ID Num", mary}, {"Con Date", "2026-03-01"}, {"Total", 250000}});
    // The American locale fixes the currency format that the question text is matched against.
    const qel::test::AmericanLocale locale;
    TifDeleteFamilyForm dialog(data.db, smith);
    // The dialog opens in transfer mode. ChooseDelete hides the transfer panel and renames the
    // button.
    EXPECT_TRUE(dialog.TransferPanel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.DeleteButton->text(), "Transfer family");
    dialog.ChooseDelete();
    EXPECT_FALSE(dialog.TransferPanel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.DeleteButton->text(), "Delete names");
    ASSERT_EQ(dialog.DeleteListBox->count(), 3);
    EXPECT_EQ(dialog.DeleteListBox->item(1)->text(), "Mary");

    // Nothing ticked: no question, no change.
    dialog.DeleteButtonClick();
    EXPECT_TRUE(prompts.shown().empty());
    // No: nothing changes, the dialog stays.
    dialog.setDeleteTicked(1, true);
    // Answering No changes nothing, so all three members remain and the dialog stays open.
    prompts.thenAnswer(Answer::No);
    dialog.DeleteButtonClick();
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {smith}), 3);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The question names the gift that stays on file under her number.
    EXPECT_TRUE(prompts.lastText().contains("\rMary: 1 gift ($25.00)\r")) << qPrintable(prompts.lastText());

    // Answering Yes deletes Mary together with her prospect row. The household stays because two
    // members remain, and her gift and visit stay on file under her number.
    prompts.thenAnswer(Answer::Yes);
    dialog.DeleteButtonClick();
    EXPECT_EQ(prompts.shown().back().text, "All requested deletions are done.");
    EXPECT_EQ(count("ContribRecords", "\"Indiv ID Num\" = ?", {mary}), 1);
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {smith}), 2);
    EXPECT_EQ(count("FamilyRecords", "\"Family ID Num\" = ?", {smith}), 1);
    // The person's prospect row goes with the person; the visit stays.
    EXPECT_EQ(count("InterestFile", "\"Indiv ID Num\" = ?", {mary}), 0);
    EXPECT_EQ(count("InterestFile", "\"Indiv ID Num\" = ?", {john}), 1);
    EXPECT_EQ(count("Visits", "\"Indiv ID Num\" = ?", {mary}), 1);
    // The remaining ranks are not renumbered.
    EXPECT_EQ(person(tim, "Family Rank Order").toInt(), 3);
}

TEST_P(ProspectTransferTest, DeletingAllOfManyMembersDeletesTheHousehold)
{
    // More than twenty: every member has a line, and all ticked leaves nobody behind.
    for (int rank = 4; rank <= 23; ++rank)
        data.addPerson(smith, rank, "Smith", QStringLiteral("Child%1").arg(rank), QStringLiteral("Kid%1").arg(rank));
    // The highest id before the deletion, which the new person's id must exceed.
    const qint32 highest = data.db.scalar("SELECT MAX(\"Indiv ID Num\") FROM \"Individuals\"").toInt();
    TifDeleteFamilyForm dialog(data.db, smith);
    ASSERT_EQ(dialog.DeleteListBox->count(), 23);
    EXPECT_EQ(dialog.DeleteListBox->item(20)->text(), "Kid21");
    dialog.ChooseDelete();
    for (int line = 0; line < 23; ++line)
        dialog.setDeleteTicked(line, true);
    prompts.thenAnswer(Answer::Yes);
    dialog.DeleteButtonClick();
    // Deleting every member also deletes the household, and the dialog then closes with Accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {smith}), 0);
    EXPECT_EQ(count("FamilyRecords", "\"Family ID Num\" = ?", {smith}), 0);
    EXPECT_EQ(count("Individuals", "\"Family ID Num\" = ?", {other}), 1);

    // A deleted person's number is never given again.
    const qint32 next = data.addPerson(other, 2, "Other", "Oscar", "Oscar");
    EXPECT_GT(next, highest);
}

TEST_P(ProspectTransferTest, TheLatestVisitIsTheLatestByDateNotTheLastEntered)
{
    // A person with no visits gives an empty result.
    EXPECT_FALSE(LatestVisit(data.db, john));
    data.addRow("Visits", "Visit ID Num", {{"Indiv ID Num", john}, {"Visit Date", "2026-05-10"}, {"Visit Type", "Home"}});
    // This visit is entered after the first one but has an earlier date. Mary's visit is later
    // still but belongs to someone else, so both must be passed over.
    data.addRow("Visits", "Visit ID Num", {{"Indiv ID Num", john}, {"Visit Date", "2026-02-01"}, {"Visit Type", "Phone"}});
    data.addRow("Visits", "Visit ID Num", {{"Indiv ID Num", mary}, {"Visit Date", "2026-09-09"}, {"Visit Type", "Church"}});
    const auto latest = LatestVisit(data.db, john);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->date, QDate(2026, 5, 10));
    EXPECT_EQ(latest->type, "Home");
}

} // namespace

// Instantiates the suite once per configured backend.
QEL_ON_EVERY_BACKEND(ProspectTransferTest);

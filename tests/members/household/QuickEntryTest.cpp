/*
 * Exercises quick name entry, the user-field-names window, and moving a member into a household of
 * their own, against a real database on each backend. Each test in the fixture starts from reset
 * global preferences and pick lists and a three-member household, and keeps the ids of that
 * household and its second member. Tests drive the forms through their widgets and button
 * handlers, or call the row builders and save functions directly. They answer dialogs through
 * scripted prompts and check results by reading rows back through `data`.
 */
#include "members/MembersSet.h"
#include "support/EngineStatements.h"

#include "core/data/TDM.h"
#include "core/picklists/PickLists.h"
#include "core/settings/TPreferences.h"
#include "members/household/QuickEntryRows.h"
#include "members/household/TIndivInfoForm.h"
#include "members/household/TQuickNameEntryForm.h"
#include "members/household/TUserFieldNamesEntryForm.h"
#include "platform/ui/ModalShow.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qel::core;
using namespace qel::members;

namespace {

using qel::ui::Answer;
using Kind = qel::test::ScriptedPrompts::Kind;

// Scans the name/value pairs in order and returns the first match; a missing field yields the
// "<absent>" marker, so a test can tell an absent field apart from one stored empty or false.
QVariant valueIn(const FieldValues& row, const QString& field)
{
    for (const auto& [name, value] : row)
        if (name == field)
            return value;
    return QStringLiteral("<absent>");
}

// Fixture shared by the parameterised tests; `data` and `prompts` are rebuilt for each test, and
// SetUp rewrites the process-wide Program() state that one test could otherwise leave behind for
// the next.
class QuickEntryTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // Points the program at this test's data set, so preferences saved by a window land in its
        // folder.
        Program().DataPath = data.set.dataPath();
        // Starts from a default TPreferences before setting the new-person defaults, so a value
        // changed by an earlier test cannot leak in; forms read these defaults when prepared, so
        // this must come before any form is built.
        Program().GlobalPreferences = TPreferences();
        Program().GlobalPreferences.setNewMembershipStatus("Visitor");
        Program().GlobalPreferences.setNewAffiliation("Local");
        Program().GlobalPreferences.setNewMaritalStatus("Unknown/Undefined");
        Program().GlobalPreferences.setNewGender("Undefined");
        Program().GlobalPreferences.setNewSSDept("Adult");
        Program().GlobalPreferences.setNewUser4("None");
        Program().GlobalPreferences.setNewMemberHousehold(true);
        Program().GlobalPreferences.setNewIncludeFamilyInDirectory(true);
        Program().GlobalPreferences.setNewIncludeInDirectory(true);
        Program().GlobalPreferences.setNewRegularAttender(false);
        Program().GlobalPreferences.setNewFrontDeskOK(true);
        Program().GlobalPreferences.setNewTrackAddressChanges(false);
        // Membership status and affiliation lists have two entries each;
        // ListOnlyBoxesTakeOnlyDefaultsTheirListsHold relies on that count of two for affiliation.
        PickListItems(PickListId::MemStat) = QStringList{"Active Member", "Visitor"};
        PickListItems(PickListId::Affiliation) = QStringList{"Local", "Out of town"};
        PickListItems(PickListId::MarStat) = QStringList{"Married", "Single", "Unknown/Undefined"};
        // The household carries residence fields, a country and a confidential home phone, so the
        // new-family-from-member tests can check which of them are copied and which are left
        // behind.
        jones = data.addFamily("Jones, Bill and Mary",
                               {{"resAddress1", "9 Main St"}, {"resCity", "Salem"}, {"resState", "OR"},
                                {"resZip", "97301"}, {"resCountry", "USA"}, {"resDPBC", "12"}, {"resMap", "C4"},
                                {"Home Phone", "503-555-0199"}, {"Home Phone Confidential", true},
                                {"Member Household", true}});
        // Members take ranks 1, 2 and 3; the second is kept in `mary` because the tests move her
        // out and then check the remaining ranks, 1 and 3.
        data.addPerson(jones, 1, "Jones", "William", "Bill");
        mary = data.addPerson(jones, 2, "Jones", "Mary Ann", "Mary");
        data.addPerson(jones, 3, "Jones", "Peter", "Pete");
    }

    int count(const QString& table) const
    {
        // The table name is placed inside a quoted identifier, so only the fixed table names these
        // tests pass belong here.
        return data.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
    }
    QVariant person(qint32 id, const QString& field) const
    {
        return data.value("Individuals", field, "Indiv ID Num", id);
    }
    QVariant family(qint32 id, const QString& field) const
    {
        return data.value("FamilyRecords", field, "Family ID Num", id);
    }

    // A filled-in entry with no email and no Goes By, so the row tests can show what falls back to
    // defaults.
    static QuickEntry johnSmith()
    {
        QuickEntry e;
        e.title = "Mr.";
        e.firstName = "John";
        e.lastName = "Smith";
        e.address1 = "1 Elm St";
        e.city = "Salem";
        e.state = "OR";
        e.zip = "97302";
        e.homePhone = "503-555-0100";
        e.workPhone = "503-555-0111";
        e.membershipStatus = "Visitor";
        e.familyStatus = "Husband";
        e.gender = "Male";
        e.memberHousehold = true;
        e.includeInDirectory = true;
        return e;
    }

    // Built from the backend parameter, so each test runs once per backend that
    // QEL_ON_EVERY_BACKEND instantiates.
    MembersSet data{GetParam()};
    // Takes the place of message boxes: tests queue answers keyed by a piece of the expected text
    // with thenAnswer, and read back what was shown.
    qel::test::ScriptedPrompts prompts;
    // Zero until SetUp stores the ids returned by addFamily and addPerson.
    qint32 jones = 0, mary = 0;
};

TEST_P(QuickEntryTest, RowBuildersFollowTheBoxesAndTheDefaults)
{
    const QDate today(2026, 3, 4);
    QuickEntry noEmail = johnSmith();
    QuickEntry withEmail = johnSmith();
    withEmail.email = "john@example.org";
    withEmail.goesBy = "Jack";
    // The same entry yields one household row and two person rows; the person rows are given
    // family id 7 and rank 4, which must come back unchanged.
    const FieldValues family = QuickEntryFamilyRow(noEmail, Program().GlobalPreferences, today);
    const FieldValues plain = QuickEntryPersonRow(noEmail, Program().GlobalPreferences, 7, 4, today);
    const FieldValues mailed = QuickEntryPersonRow(withEmail, Program().GlobalPreferences, 7, 4, today);
    struct Case {
        const FieldValues* row;
        const char* field;
        QVariant expected;
    } cases[] = {
        {&family, "Family Name", "Smith, John"},
        {&family, "resAddress1", "1 Elm St"},
        {&family, "resZip", "97302"},
        {&family, "Home Phone", "503-555-0100"},
        {&family, "Member Household", true},
        {&family, "Include Family in Directory", false},
        {&family, "Address for Directory", "Residence"},
        {&family, "Address Format", "US/Canadian"},
        {&family, "Front Desk OK", true},
        {&family, "Track Address Changes", false},
        {&family, "Home Phone Confidential", false},
        {&family, "Last Update", today},
        {&plain, "Family ID Num", 7},
        {&plain, "Family Rank Order", 4},
        {&plain, "Goes By", "John"},
        {&plain, "Title", "Mr."},
        {&plain, "Work Phone", "503-555-0111"},
        {&plain, "EMail OK", false},
        {&plain, "Other Phone Label", "OtherPh"},
        {&plain, "SS Dept", "Adult"},
        {&plain, "User 4", "None"},
        {&plain, "Cell Confidential", false},
        {&plain, "Retired", false},
        {&plain, "Home Phone", "<absent>"}, // a household's field, never the person's
        {&mailed, "Goes By", "Jack"},
        {&mailed, "EMail Address", "john@example.org"},
        {&mailed, "EMail OK", true},
    };
    // The field name is streamed with each failure so the failing case can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(valueIn(*c.row, c.field), c.expected) << c.field;

    // A member's new household: last name, comma and blank, Goes By; the residence without the country.
    const QVariantMap oldFamily = {{"resAddress1", "9 Main St"}, {"resCity", "Salem"}, {"resCountry", "USA"},
                                   {"resMap", "C4"},          {"resDPBC", "12"},     {"Home Phone", "503-555-0199"}};
    // The first call passes the old household's values, so the residence and home phone are
    // copied; the second passes none, so no address fields appear at all.
    const FieldValues kept = NewFamilyFromMemberRow("Jones", "Mary", oldFamily, Program().GlobalPreferences, today);
    const FieldValues bare = NewFamilyFromMemberRow("Jones", "Mary", std::nullopt, Program().GlobalPreferences, today);
    EXPECT_EQ(valueIn(kept, "Family Name"), "Jones, Mary");
    EXPECT_EQ(valueIn(kept, "resAddress1"), "9 Main St");
    EXPECT_EQ(valueIn(kept, "resMap"), "C4");
    EXPECT_EQ(valueIn(kept, "Home Phone"), "503-555-0199");
    EXPECT_EQ(valueIn(kept, "resCountry"), "<absent>");
    EXPECT_EQ(valueIn(kept, "Member Household"), true);
    EXPECT_EQ(valueIn(bare, "resAddress1"), "<absent>");
    // An empty Goes By still gets the comma and blank: "Jones" plus ", " plus nothing gives
    // "Jones, ".
    EXPECT_EQ(valueIn(NewFamilyFromMemberRow("Jones", "", std::nullopt, Program().GlobalPreferences, today), "Family Name"),
              "Jones, ");
}

TEST_P(QuickEntryTest, NewHouseholdAndExistingHouseholdAreSavedAsTheWindowShowsThem)
{
    // A new household: John Smith, no Goes By.
    TQuickNameEntryForm form(data.db);
    // Preparing for a new family fills the status, marital and gender boxes from the preferences
    // set in SetUp.
    form.PrepareNewFamily();
    EXPECT_EQ(form.ALabel->text(), "Add a name to a new family");
    EXPECT_EQ(form.MemStatEdit->currentText(), "Visitor");
    EXPECT_EQ(form.MarStatEdit->currentText(), "Unknown/Undefined");
    EXPECT_EQ(form.GenderEdit->currentText(), "Undefined");
    QStringList statuses;
    for (int i = 0; i < form.FamStatEdit->count(); ++i)
        statuses << form.FamStatEdit->itemText(i);
    EXPECT_EQ(statuses, QStringList({"Husband", "Wife", "Single Adult", "Single Parent", "Minor Child", "Adult Child",
                                     "Other Dependant", "Independent Minor", "Partner", "Organization"}));
    EXPECT_TRUE(form.cbMemberHousehold->isChecked());
    EXPECT_FALSE(form.cbRegularAttender->isChecked());
    form.FirstNameEdit->setText("John");
    form.LastNameEdit->setText("Smith");
    form.Address1Edit->setText("1 Elm St");
    // Typed in lower case, the state box is expected to hold it in upper case.
    QTest::keyClicks(form.StateEdit, "or");
    EXPECT_EQ(form.StateEdit->text(), "OR");
    // SaveButtonClick returns whether the save went through; NewIndivID holds the new person's key
    // afterwards.
    ASSERT_TRUE(form.SaveButtonClick());
    const qint32 john = form.NewIndivID;
    ASSERT_GT(john, 0);
    const qint32 smith = person(john, "Family ID Num").toInt();
    EXPECT_EQ(family(smith, "Family Name").toString(), "Smith, John");
    EXPECT_EQ(family(smith, "resAddress1").toString(), "1 Elm St");
    EXPECT_EQ(family(smith, "resState").toString(), "OR");
    EXPECT_EQ(person(john, "Goes By").toString(), "John");
    EXPECT_EQ(person(john, "Family Rank Order").toInt(), 1);
    // With Goes By left blank, the first name is stored and is also shown back in the box.
    EXPECT_EQ(form.GoesByEdit->text(), "John");

    // The fourth member of the Jones household; the household's boxes only show its values.
    TQuickNameEntryForm second(data.db);
    // Loading an existing household fills its boxes; the edit to the address below must not reach
    // the household row.
    ASSERT_TRUE(second.PrepareExistingFamily(jones));
    EXPECT_EQ(second.ALabel->text(), "Add a new name to the Jones, Bill and Mary family...");
    EXPECT_EQ(second.Address1Edit->text(), "9 Main St");
    EXPECT_TRUE(second.cbMemberHousehold->isChecked());
    second.Address1Edit->setText("changed");
    second.FirstNameEdit->setText("Ruth");
    second.LastNameEdit->setText("Jones");
    second.CellPhoneEdit->setText("503-555-0123");
    second.EMailEdit->setText("ruth@example.org");
    second.FamStatEdit->setCurrentText("Adult Child");
    ASSERT_TRUE(second.SaveButtonClick());
    const qint32 ruth = second.NewIndivID;
    EXPECT_EQ(person(ruth, "Family ID Num").toInt(), jones);
    // Three members already hold ranks 1 to 3, so the new one takes 4.
    EXPECT_EQ(person(ruth, "Family Rank Order").toInt(), 4);
    EXPECT_EQ(person(ruth, "Cell").toString(), "503-555-0123");
    EXPECT_EQ(person(ruth, "EMail OK").toInt(), 1);
    EXPECT_EQ(person(ruth, "Family Status").toString(), "Adult Child");
    EXPECT_EQ(person(ruth, "Membership Status").toString(), "Visitor");
    EXPECT_EQ(family(jones, "resAddress1").toString(), "9 Main St");
}

// The whole window typed at speed, 15 ms a key, as it opens with the title's list down: each key
// lands in its box, and the lists that drop down as their boxes are entered take the keys typed
// for their box.
TEST_P(QuickEntryTest, AWindowTypedAtSpeedStoresEachValueInItsField)
{
    // The window must be shown and active for key events to reach the focused box.
    TQuickNameEntryForm form(data.db);
    form.PrepareNewFamily();
    ASSERT_TRUE(qel::test::showActive(form));
    QTest::qWait(15);
    // Doubled tabs skip a box, which is why Middle Name comes back empty; the short prefixes typed
    // into the list boxes are expected to pick the full entries, as the stored values below show.
    qel::test::typeAtSpeed(form, "Mr.\tJohn\t\tSmith\t\tJack\t1 Elm St\t\tSalem\tor\t97302\t"
                                 "503-555-0100\t\t\tjohn@example.org\tAct\tOut\tMar\tHus\tMa");
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QTest::qWait(15);

    // On failure, prints the last prompt shown, which usually names why the save was refused.
    ASSERT_GT(form.NewIndivID, 0) << qPrintable(prompts.lastText());
    const qint32 john = form.NewIndivID;
    QStringList stored;
    for (const char* field : {"Title", "First Name", "Middle Name", "Last Name", "Goes By", "EMail Address",
                              "Membership Status", "Affiliation", "Marital Status", "Family Status", "Gender"})
        stored << person(john, field).toString();
    EXPECT_EQ(stored, QStringList({"Mr.", "John", "", "Smith", "Jack", "john@example.org", "Active Member",
                                   "Out of town", "Married", "Husband", "Male"}));
    const qint32 smith = person(john, "Family ID Num").toInt();
    QStringList household;
    for (const char* field : {"Family Name", "resAddress1", "resCity", "resState", "resZip", "Home Phone"})
        household << family(smith, field).toString();
    EXPECT_EQ(household, QStringList({"Smith, John", "1 Elm St", "Salem", "OR", "97302", "503-555-0100"}));
}

TEST_P(QuickEntryTest, ListOnlyBoxesTakeOnlyDefaultsTheirListsHold)
{
    // Neither default is an entry in its list, so each list-only box is expected to stay blank
    // rather than take the value.
    Program().GlobalPreferences.setNewAffiliation("Elsewhere");
    Program().GlobalPreferences.setNewGender("Unknown/Undefined"); // the preferences' own default, not a gender
    TQuickNameEntryForm form(data.db);
    form.PrepareNewFamily();
    EXPECT_EQ(form.AffEdit->currentText(), "");
    EXPECT_EQ(form.AffEdit->count(), 2);
    EXPECT_EQ(form.GenderEdit->currentText(), "");
    EXPECT_EQ(form.GenderEdit->count(), 4);
    EXPECT_EQ(form.MemStatEdit->currentText(), "Visitor");
}

TEST_P(QuickEntryTest, MissingNamesKeepTheWindowOpenAndWriteNothing)
{
    const int families = count("FamilyRecords"), people = count("Individuals");
    TQuickNameEntryForm form(data.db);
    form.PrepareNewFamily();
    // Three attempts: no last name, no first name, and a first name of blanks only, which counts
    // as missing.
    for (const auto& [first, last] : {std::pair{"John", ""}, {"", "Smith"}, {"  ", "Smith"}}) {
        form.FirstNameEdit->setText(first);
        form.LastNameEdit->setText(last);
        EXPECT_FALSE(form.SaveButtonClick());
        EXPECT_EQ(prompts.lastText(), "You must have both a First Name and a Last Name!");
    }
    // Each refused attempt shows one warning, and neither table gains a row.
    EXPECT_EQ(prompts.count(Kind::Warning), 3);
    EXPECT_EQ(count("FamilyRecords"), families);
    EXPECT_EQ(count("Individuals"), people);
}

TEST_P(QuickEntryTest, APersonThatCannotBeSavedLeavesNoEmptyHousehold)
{
    const int families = count("FamilyRecords"), people = count("Individuals");
    // Makes every insert into Individuals fail, so the person's save fails after the household may
    // already have been written.
    qel::test::refuseStatements(data.db, "refuse_people", "INSERT", "Individuals", "disk full");
    TQuickNameEntryForm form(data.db);
    form.PrepareNewFamily();
    form.FirstNameEdit->setText("John");
    form.LastNameEdit->setText("Smith");
    EXPECT_FALSE(form.SaveButtonClick());
    EXPECT_EQ(prompts.count(Kind::Error), 1);
    // The household count must not grow, so a household without its person is not left behind.
    EXPECT_EQ(count("FamilyRecords"), families);
    EXPECT_EQ(count("Individuals"), people);
    EXPECT_EQ(form.NewIndivID, 0);
}

TEST_P(QuickEntryTest, ExecuteReportsWhatWasSavedAndKeys32BitWide)
{
    // Keys past 32,767 come back whole.
    qel::test::setKeyCounter(data.db, "Individuals", "Indiv ID Num", 70000);
    TQuickNameEntryForm form(data.db);
    // A family chooser that returns nothing stands for a cancelled lookup.
    form.ChooseFamily = [] { return std::optional<qint32>(); };
    int shown = 0;
    {
        // Inside this block each modal show is answered with Rejected and counted; the block
        // closes this override before the next one is installed.
        qel::ui::ModalShowOverride user([&](QDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        });
        // Joining a family needs one chosen, so a cancelled lookup returns 0 before any window
        // opens; a new family opens the window, and Cancel returns -1.
        EXPECT_EQ(form.Execute(false), 0) << "a cancelled family lookup shows nothing";
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(form.Execute(true), -1) << "Cancel saves nothing";
        EXPECT_EQ(shown, 1);
    }
    form.ChooseFamily = [this] { return std::optional<qint32>(jones); };
    // This override fills in a name and clicks Save from inside the modal show, then returns the
    // result the dialog was closed with.
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto& window = static_cast<TQuickNameEntryForm&>(dialog);
        window.FirstNameEdit->setText("Ann");
        window.LastNameEdit->setText("Jones");
        window.SaveButton->click();
        return dialog.result();
    });
    // Execute returns the new person's key, 70001, with no 16-bit truncation.
    EXPECT_EQ(form.Execute(false), 70001);
    EXPECT_EQ(person(70001, "Family ID Num").toInt(), jones);
}

TEST_P(QuickEntryTest, NewFamilyFromAMemberMovesOnlyThatMember)
{
    const int families = count("FamilyRecords");
    {
        // Opens the info window on the second member; rank 2 is what the move must later reset to
        // 1.
        TIndivInfoForm window(data.db, mary);
        EXPECT_EQ(window.FirstNameText->text(), "Mary Ann");
        EXPECT_EQ(window.FamilyRankText->text(), "2");
        // Answering No must leave everything as it was: no household created and the member still
        // in the old one.
        prompts.thenAnswer(Answer::No, "Are you sure?");
        window.CreateNewFamButtonClick();
        EXPECT_FALSE(window.FamilyCreated);
        EXPECT_EQ(count("FamilyRecords"), families);
        EXPECT_EQ(person(mary, "Family ID Num").toInt(), jones);

        prompts.thenAnswer(Answer::Yes, "Are you sure?");
        window.CreateNewFamButtonClick();
        ASSERT_TRUE(window.FamilyCreated);
        const qint32 own = window.NewFamilyID;
        EXPECT_EQ(person(mary, "Family ID Num").toInt(), own);
        EXPECT_EQ(person(mary, "Family Rank Order").toInt(), 1);
        // The new household is named from her last name and Goes By, and takes the residence, DPBC
        // and home phone of the old one.
        EXPECT_EQ(family(own, "Family Name").toString(), "Jones, Mary");
        EXPECT_EQ(family(own, "resAddress1").toString(), "9 Main St");
        EXPECT_EQ(family(own, "resDPBC").toString(), "12");
        EXPECT_EQ(family(own, "Home Phone").toString(), "503-555-0199");
        // An unlisted number stays unlisted in the new household.
        EXPECT_EQ(family(own, "Home Phone Confidential").toInt(), 1);
        // The country is the one residence field not carried over.
        EXPECT_TRUE(family(own, "resCountry").isNull());
    }
    // The others stay where they were, with their ranks.
    QStringList ranks;
    // Reads the ranks left in the old household in order; they are expected to stay 1 and 3, not
    // be renumbered.
    QSqlQuery rows = data.db.exec("SELECT \"Family Rank Order\" FROM \"Individuals\" WHERE \"Family ID Num\" = ? "
                                  "ORDER BY \"Family Rank Order\"",
                                  {jones});
    while (rows.next())
        ranks << rows.value(0).toString();
    EXPECT_EQ(ranks.join(','), "1,3");

    TIndivInfoForm bare(data.db, data.addPerson(jones, 4, "Jones", "Ruth", "Ruth"));
    // With Keep Address cleared, the new household gets no address or home phone, and its
    // confidential flag is 0.
    bare.cbKeepAddress->setChecked(false);
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    bare.CreateNewFamButtonClick();
    EXPECT_TRUE(family(bare.NewFamilyID, "resAddress1").isNull());
    EXPECT_TRUE(family(bare.NewFamilyID, "Home Phone").isNull());
    EXPECT_EQ(family(bare.NewFamilyID, "Home Phone Confidential").toInt(), 0);
}

// A child or dependant who becomes the only member of a household of their own has no head there:
// a grown one stands as a single adult, one under 18 as an independent minor.
TEST(StatusInOwnHousehold, AChildOrDependantAloneStandsAsAnAdultOrAnIndependentMinor)
{
    // Each case gives the status held in the old household, a birth date, and the status expected
    // once alone.
    const QDate today(2026, 12, 17);
    const struct {
        const char* status;
        QDate birth;
        const char* own;
    } cases[] = {
        {"Minor Child", QDate(1990, 5, 1), "Single Adult"},
        {"Minor Child", QDate(2008, 12, 17), "Single Adult"}, // 18 today
        {"Minor Child", QDate(2008, 12, 18), "Independent Minor"},
        {"Minor Child", QDate(), "Independent Minor"},
        {"Adult Child", QDate(), "Single Adult"},
        {"Other Dependant", QDate(1940, 3, 2), "Single Adult"},
        {"Other Dependent", QDate(2015, 6, 1), "Independent Minor"},
        {"Other Dependant", QDate(), "Single Adult"},
        {"Husband", QDate(1960, 1, 1), "Husband"},
        {"Single Parent", QDate(), "Single Parent"},
        {"Independent Minor", QDate(2012, 1, 1), "Independent Minor"},
        {"", QDate(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusInOwnHousehold(QString::fromLatin1(c.status), c.birth, today), QString::fromLatin1(c.own))
            << c.status << " " << qPrintable(c.birth.toString(Qt::ISODate));
}

// The grown child made the first member of a household of their own no longer reads "Minor Child"
// there; one deleted at another workstation meanwhile is refused by name.
TEST_P(QuickEntryTest, AGrownChildMovedToAHouseholdOfTheirOwnStandsAsASingleAdult)
{
    // A member still listed as a minor child but born long ago is expected to stand as a single
    // adult once moved.
    const qint32 pete = data.addPerson(jones, 4, "Jones", "Peter", "Pete",
                                       {{"Family Status", "Minor Child"}, {"Birth", "1990-05-01"}});
    TIndivInfoForm window(data.db, pete);
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    window.CreateNewFamButtonClick();
    ASSERT_TRUE(window.FamilyCreated);
    EXPECT_EQ(person(pete, "Family ID Num").toInt(), window.NewFamilyID);
    EXPECT_EQ(person(pete, "Family Status").toString(), "Single Adult");

    const qint32 ruth = data.addPerson(jones, 5, "Jones", "Ruth", "Ruthie");
    // The window is opened on a member whose row is deleted afterwards, so the move finds no one
    // to move.
    TIndivInfoForm gone(data.db, ruth);
    data.db.exec("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?", {ruth});
    const int families = count("FamilyRecords");
    prompts.thenAnswer(Answer::Yes, "Are you sure?");
    gone.CreateNewFamButtonClick();
    EXPECT_FALSE(gone.FamilyCreated);
    EXPECT_EQ(count("FamilyRecords"), families) << "no household for no one";
    // The refusal names the member by Goes By and last name, under the info window's caption.
    EXPECT_EQ(prompts.lastText(), "Ruthie Jones is no longer on file: deleted at another workstation");
    EXPECT_EQ(prompts.shown().back().caption, TIndivInfoForm::Caption);
}

TEST_P(QuickEntryTest, ANewMemberTakesTheRankPastTheHighestNeverTheCountPlusOne)
{
    // Ranks 1, 3 and 7 after members left: a count of three would give a fourth 4, then a second 4.
    data.db.exec("UPDATE \"Individuals\" SET \"Family Rank Order\" = 7 WHERE \"First Name\" = 'Peter'");
    data.db.exec("UPDATE \"Individuals\" SET \"Family Rank Order\" = 3 WHERE \"Indiv ID Num\" = ?", {mary});
    QuickEntry ruth;
    ruth.firstName = "Ruth";
    ruth.lastName = "Jones";
    // Saving twice into the same household gives 8, then 9: each save takes the highest rank plus
    // one, and the second sees the first.
    const qint32 first = SaveQuickEntry(data.db, ruth, jones, Program().GlobalPreferences);
    const qint32 second = SaveQuickEntry(data.db, ruth, jones, Program().GlobalPreferences);
    EXPECT_EQ(person(first, "Family Rank Order").toInt(), 8);
    EXPECT_EQ(person(second, "Family Rank Order").toInt(), 9);
    // A household with no members starts at rank 1.
    EXPECT_EQ(NextHouseholdRank(data.db, data.addFamily("Empty")), 1);
}

// Last name, comma and first name may reach 42 characters; a family name holds 40. Both windows that
// make a household from a name ask before they save a shortened family name, and keep it whole when
// it fits.
TEST_P(QuickEntryTest, AFamilyNameTooLongForItsFieldIsShortenedOnlyAfterAsking)
{
    const QString last = "Worthington-Blackwoo", first = "Alexandria-Josephine"; // 20 characters each
    // The joined name is 20 + 2 + 20 = 42 characters; cut to 40, the last two letters of the first
    // name are dropped.
    const QString shortened = "Worthington-Blackwoo, Alexandria-Josephi";
    const int families = count("FamilyRecords"), people = count("Individuals");
    TQuickNameEntryForm form(data.db);
    form.PrepareNewFamily();
    form.FirstNameEdit->setText(first);
    form.LastNameEdit->setText(last);
    // Cancelling the shortening question must save neither the household nor the person.
    prompts.thenAnswer(Answer::Cancel, "longer than the 40 characters");
    EXPECT_FALSE(form.SaveButtonClick());
    EXPECT_EQ(count("FamilyRecords"), families);
    EXPECT_EQ(count("Individuals"), people);
    // The question shows the shortened name in quotes.
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"%1\"").arg(shortened))) << prompts.lastText().toStdString();

    prompts.thenAnswer(Answer::Ok, "longer than the 40 characters");
    ASSERT_TRUE(form.SaveButtonClick());
    const qint32 added = form.NewIndivID;
    EXPECT_EQ(family(person(added, "Family ID Num").toInt(), "Family Name").toString(), shortened);
    // Only the family name is cut; the person's own names are stored whole.
    EXPECT_EQ(person(added, "First Name").toString(), first);
    EXPECT_EQ(person(added, "Last Name").toString(), last);

    // Joining an existing household names no family: nothing to ask.
    TQuickNameEntryForm joining(data.db);
    ASSERT_TRUE(joining.PrepareExistingFamily(jones));
    joining.FirstNameEdit->setText(first);
    joining.LastNameEdit->setText(last);
    ASSERT_TRUE(joining.SaveButtonClick());

    TIndivInfoForm window(data.db, data.addPerson(jones, 5, last, "Alexandria", first));
    prompts.thenAnswer(Answer::Cancel, "longer than the 40 characters");
    window.CreateNewFamButtonClick();
    EXPECT_FALSE(window.FamilyCreated);
    // The info window asks about the length first and then whether to go ahead, so the answers are
    // queued in that order.
    prompts.thenAnswer(Answer::Ok, "longer than the 40 characters").thenAnswer(Answer::Yes, "Are you sure?");
    window.CreateNewFamButtonClick();
    ASSERT_TRUE(window.FamilyCreated);
    EXPECT_EQ(family(window.NewFamilyID, "Family Name").toString(), shortened);
}

TEST_P(QuickEntryTest, UserFieldNamesAreCutToTwelveAndSaved)
{
    TUserFieldNamesEntryForm window;
    // The window opens showing the captions currently in the preferences.
    EXPECT_EQ(window.User4Edit->text(), Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser4));
    // Raising the box's limit lets a 25-character caption in, so the cut to 12 must happen on
    // save.
    window.User1Edit->setMaxLength(40); // as if pasted past the box's limit
    window.User1Edit->setText("Spiritual Gifts Inventory");
    // The third date box, index 2, maps to the third user date caption.
    window.UserDateEdits[2]->setText("Confirmed");
    ASSERT_TRUE(window.OKButtonClick());
    TPreferences saved;
    ASSERT_TRUE(saved.LoadPreferences(Program().DataPath));
    // Cut to 12 characters: nine for the first word, the blank, then two more letters.
    EXPECT_EQ(saved.UserFieldCaptions(TPreferences::ufUser1), "Spiritual Gi");
    EXPECT_EQ(saved.UserFieldCaptions(TPreferences::ufUserDate3), "Confirmed");
    // The saved captions also reach the global preferences in use, not only the file.
    EXPECT_EQ(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1), "Spiritual Gi");
}


// Instantiates every fixture test once for each backend.
QEL_ON_EVERY_BACKEND(QuickEntryTest);

} // namespace

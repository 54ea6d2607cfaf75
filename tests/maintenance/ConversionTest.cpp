// Area-code and letter-case conversion: the rules as tables, and each window's change made in one
// transaction after a question that counts what changes, stamping only the people it changed.
#include "MaintenanceSet.h"

#include "maintenance/conversion/AreaCodeChange.h"
#include "maintenance/conversion/CaseChange.h"
#include "maintenance/conversion/TCaseConversionForm.h"
#include "maintenance/conversion/TConvertAreaCodesForm.h"
#include "support/Painted.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qel::maintenance;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

// The new code replaces the first three characters whatever they are, so "503-" and "503" both
// change. Inputs shorter than three characters, like "50" or an empty string, come back unchanged.
TEST(AreaCodeRuleTest, TheFirstThreeCharactersTakeTheNewCode)
{
    const struct {
        const char* phone;
        const char* after;
    } cases[] = {{"503-555-1234", "971-555-1234"}, {"5035551234", "9715551234"}, {"503", "971"}, {"50", "50"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAreaCode(QString::fromLatin1(c.phone), QStringLiteral("971")), QString::fromLatin1(c.after)) << c.phone;
    // An area code must be exactly three digits. An empty entry, two or four digits, a letter, or
    // a leading blank are all refused.
    for (const char* entry : {"", "97", "9711", "97a", " 97"})
        EXPECT_FALSE(IsAreaCode(QString::fromLatin1(entry))) << entry;
    EXPECT_TRUE(IsAreaCode(QStringLiteral("971")));
}

// A word is a run after a blank or the string start. Apostrophes and hyphens do not start a word,
// so "SMITH-JONES" becomes "Smith-jones". A word typed in a single case is title-cased. A word
// that mixes cases, such as "McDONALD" or "DeWITT", stays as typed. Repeated and leading blanks
// are kept.
TEST(CaseRuleTest, OnlyABlankStartsAWordAndMixedCaseWordsStay)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"MARY ANN SMITH", "Mary Ann Smith"}, {"o'brien", "O'brien"},       {"SMITH-JONES", "Smith-jones"},
        {"McDONALD", "McDONALD"},             {"PO BOX 12", "Po Box 12"},   {"12 ELM  STREET", "12 Elm  Street"},
        {" leading", " Leading"},             {"a", "A"},                   {"", ""},
        {"O'Brien", "O'Brien"},               {"McAllister", "McAllister"}, {"MARY McAllister", "Mary McAllister"},
        {"van der Berg", "Van Der Berg"},     {"DeWITT smith", "DeWITT Smith"}, {"Smith", "Smith"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertCase(QString::fromLatin1(c.before)), QString::fromLatin1(c.after)) << c.before;
}

// Conversion uses full Unicode case mapping. A word with any letter that does not map one-to-one
// is left entirely as typed, while the other words in the field still convert.
TEST(CaseRuleTest, EveryAlphabetTakesTheFullCaseMappingOrIsLeftAsTyped)
{
    const struct {
        const char16_t* before;
        const char16_t* after;
    } cases[] = {
        {u"M\u00dcLLER", u"M\u00fcller"},
        {u"JOS\u00c9 GARC\u00cdA", u"Jos\u00e9 Garc\u00eda"},
        {u"\u00c9MILE ZOLA \u00e9mile", u"\u00c9mile Zola \u00c9mile"},
        {u"STRA\u00dfE", u"Stra\u00dfe"},
        // Greek: a sigma that ends a word takes its final form.
        {u"\u039f\u0394\u03a5\u03a3\u03a3\u0395\u03a5\u03a3", u"\u039f\u03b4\u03c5\u03c3\u03c3\u03b5\u03c5\u03c2"},
        {u"\u03a3\u0391\u03a3-\u039a\u0391\u0399", u"\u03a3\u03b1\u03c2-\u03ba\u03b1\u03b9"},
        // A digraph starts with its title form.
        {u"\u01c4EMAL", u"\u01c5emal"},
        // Beyond the first plane (Deseret).
        {u"\U00010400\U00010401", u"\U00010400\U00010429"},
        // Letters the rule cannot map leave their word as typed, and only that word.
        {u"\u0130ZM\u0130R CITY", u"\u0130ZM\u0130R City"},  // dotted I: two small letters
        {u"\u2102AF\u00c9", u"\u2102AF\u00c9"},                 // a capital without a small letter
        {u"\u00dfEN", u"\u00dfEN"},                                // a first letter whose capital is "SS"
    };
    // fromUtf16 is needed here because several cases are surrogate pairs, such as the Deseret
    // letters beyond the first plane.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertCase(QString::fromUtf16(c.before)), QString::fromUtf16(c.after)) << QString::fromUtf16(c.before).toStdString();
    EXPECT_EQ(LowerEmail(QStringLiteral("Bob.Smith@Example.COM \u00c9")), QStringLiteral("bob.smith@example.com \u00e9"));
    EXPECT_EQ(LowerEmail(QStringLiteral("\u0130@X.COM Y@Z.COM")), QStringLiteral("\u0130@X.COM y@z.com"));
}

// The helpers write and read single fields with plain SQL by key, bypassing the form, so the tests
// can set up and inspect exactly the stored values.
class ConversionTest : public MaintenanceSetTest {
protected:
    void setText(const char* table, const char* key, qint32 id, const char* field, const QString& value)
    {
        // Table, key and field names go into quoted identifiers through arg, and only the value
        // and the key are bound as parameters.
        db.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                    .arg(QString::fromLatin1(table), QString::fromLatin1(field), QString::fromLatin1(key)),
                {value, id});
        // After the direct UPDATE, the table is reported as changed by name through
        // storedRowsChanged.
        db.storedRowsChanged(QString::fromLatin1(table));
    }
    void setHousehold(qint32 id, const char* field, const QString& value) { setText("FamilyRecords", "Family ID Num", id, field, value); }
    void setPerson(qint32 id, const char* field, const QString& value) { setText("Individuals", "Indiv ID Num", id, field, value); }
    QString household(qint32 id, const char* field)
    {
        return stored(QStringLiteral("SELECT \"%1\" FROM \"FamilyRecords\" WHERE \"Family ID Num\" = ?").arg(QString::fromLatin1(field)), {id})
            .toString();
    }
    QString personValue(qint32 id, const char* field)
    {
        return stored(QStringLiteral("SELECT \"%1\" FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?").arg(QString::fromLatin1(field)), {id})
            .toString();
    }
};

// Only numbers that start with the old code change. That applies to the city's households and to
// their members' numbers. The city is matched regardless of case.
TEST_P(ConversionTest, TheAreaCodeChangesInTheCitysHouseholdsAndTheirMembersOnly)
{
    setHousehold(1, "resCity", QStringLiteral("Portland"));
    setHousehold(1, "Home Phone", QStringLiteral("503-555-1234"));
    setHousehold(1, "alt Home Phone", QStringLiteral(" 503-5550000"));
    setHousehold(2, "resCity", QStringLiteral("PORTLAND"));
    setHousehold(2, "Home Phone", QStringLiteral("5035551234"));
    setHousehold(2, "alt Home Phone", QStringLiteral("(503)5551234"));
    setHousehold(3, "resCity", QStringLiteral("Salem"));
    setHousehold(3, "Home Phone", QStringLiteral("503-555-9999"));
    setPerson(1, "Work Phone", QStringLiteral("503-111-2222"));
    setPerson(4, "Cell", QStringLiteral("503-222-3333"));
    setPerson(6, "Fax", QStringLiteral("503-444-5555"));
    const int addressChanges = count(QStringLiteral("AddressChanges"));

    TConvertAreaCodesForm form(db);
    // Leaving an entry that holds no whole number says so; an empty one passes.
    form.OldACEdit->setText(QStringLiteral("5x3"));
    // Leaving the old-code entry with "5x3" warns. Leaving the empty new-code entry does not. "9
    // 1" then gives the second warning, so two warnings in total.
    form.OldACEditExit();
    form.NewACEditExit();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Must enter a valid number"));
    form.NewACEdit->setText(QStringLiteral("9 1"));
    form.NewACEditExit();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Must be a valid number"));
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 2);
    prompts.clear();
    form.CityEdit->setText(QStringLiteral("portland"));
    // "50" is not a three-digit code, so OK only warns. The next OK, with no new code, warns
    // again, and household 1 keeps its number.
    form.OldACEdit->setText(QStringLiteral("50"));
    form.NewACEdit->setText(QStringLiteral("971"));
    form.OKButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 1) << "a short code converts nothing";
    form.OldACEdit->setText(QStringLiteral("503"));
    form.NewACEdit->clear();
    form.OKButtonClick();
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Warning), 2);
    EXPECT_EQ(household(1, "Home Phone"), QStringLiteral("503-555-1234"));

    form.NewACEdit->setText(QStringLiteral("971"));
    // The count of 4 is households 1 and 2 Home Phone, plus person 1 Work Phone and person 4 Cell.
    // " 503-5550000" and "(503)5551234" do not start with 503, so they are neither counted nor
    // changed.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Change area code 503 to 971 in 4 phone numbers of the families of portland "
                                                   "and their members?"));
    form.OKButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(household(1, "Home Phone"), QStringLiteral("971-555-1234"));
    EXPECT_EQ(household(1, "alt Home Phone"), QStringLiteral(" 503-5550000"));
    EXPECT_EQ(household(2, "Home Phone"), QStringLiteral("9715551234"));
    EXPECT_EQ(household(2, "alt Home Phone"), QStringLiteral("(503)5551234"));
    EXPECT_EQ(household(3, "Home Phone"), QStringLiteral("503-555-9999"));
    EXPECT_EQ(personValue(1, "Work Phone"), QStringLiteral("971-111-2222"));
    EXPECT_EQ(personValue(4, "Cell"), QStringLiteral("971-222-3333"));
    EXPECT_EQ(personValue(6, "Fax"), QStringLiteral("503-444-5555"));
    // Only the two people whose numbers changed are stamped. No address-change rows are added, and
    // the family table is left in key order.
    EXPECT_EQ(touched(), (QStringList{"Robert", "Susan"}));
    EXPECT_EQ(count(QStringLiteral("AddressChanges")), addressChanges);
    EXPECT_EQ(family().indexName().toUpper(), QStringLiteral("FAMILY ID NUM ORDER"));

    // Every household, when no city is given.
    TConvertAreaCodesForm all(db);
    // With no city, every household counts. Only household 3's phone and person 6's fax still
    // start with 503, so the question says 2.
    all.OldACEdit->setText(QStringLiteral("503"));
    all.NewACEdit->setText(QStringLiteral("971"));
    prompts.thenAnswer(Answer::Yes, QStringLiteral("in 2 phone numbers of all families"));
    all.OKButtonClick();
    EXPECT_EQ(household(3, "Home Phone"), QStringLiteral("971-555-9999"));
    EXPECT_EQ(personValue(6, "Fax"), QStringLiteral("971-444-5555"));
}

// Counts are taken over rows that would actually change. The state field is never converted, and
// rows that are already right or are left as typed do not count.
TEST_P(ConversionTest, CaseConversionCountsHouseholdsAndPeopleAndChangesOnlyTheTickedFields)
{
    setHousehold(1, "Family Name", QStringLiteral("ANDERSON"));
    setHousehold(1, "resAddress1", QStringLiteral("PO BOX 12"));
    setHousehold(1, "resState", QStringLiteral("il"));
    setPerson(1, "First Name", QStringLiteral("ROBERT"));
    setPerson(1, "EMail Address", QStringLiteral("Bob.Anderson@Example.COM"));
    setPerson(4, "Occupation", QStringLiteral("TEACHER"));
    setPerson(5, "Last Name", QStringLiteral("M\u00dcLLER"));
    // Names already right, and names the rule leaves as typed, are neither counted nor changed.
    setHousehold(2, "Family Name", QStringLiteral("O'Brien"));
    setPerson(2, "Last Name", QStringLiteral("McAllister"));
    setHousehold(3, "Family Name", QStringLiteral("\u0130ZM\u0130R"));

    {
        // Family 1 has two fields to change but counts once. People 1, 4 and 5 make the 3.
        // Answering No changes nothing and stamps no one.
        TCaseConversionForm declined(db);
        prompts.thenAnswer(Answer::No, QStringLiteral("of 1 family and 3 people"));
        declined.ConvertButtonClick();
        EXPECT_EQ(prompts.shown().back().stake, qel::ui::Stake::Irreversible);
        EXPECT_EQ(household(1, "Family Name"), QStringLiteral("ANDERSON"));
        EXPECT_TRUE(touched().isEmpty());
    }
    {
        // With only occupation ticked, person 4's "TEACHER" is the single change.
        TCaseConversionForm occupationOnly(db);
        for (QCheckBox* box : {occupationOnly.cbFamilyName, occupationOnly.cbAddress, occupationOnly.cbIndivNames,
                               occupationOnly.cbEmail, occupationOnly.cbQuickComments})
            box->setChecked(false);
        prompts.thenAnswer(Answer::Yes, QStringLiteral("Convert the checked items of 1 person to lower case"));
        occupationOnly.ConvertButtonClick();
        EXPECT_EQ(personValue(4, "Occupation"), QStringLiteral("Teacher"));
        EXPECT_EQ(personValue(1, "First Name"), QStringLiteral("ROBERT"));
        EXPECT_EQ(household(1, "Family Name"), QStringLiteral("ANDERSON"));
        // touched() keeps growing through the test. Here it names the one person changed so far.
        EXPECT_EQ(touched(), QStringList{"Susan"});
    }
    {
        // Person 4 is already converted, so only persons 1 and 5 remain, which gives "2 people".
        // Susan stays in the stamped list from the previous round.
        TCaseConversionForm all(db);
        prompts.thenAnswer(Answer::Yes, QStringLiteral("of 1 family and 2 people"));
        all.ConvertButtonClick();
        EXPECT_EQ(all.result(), QDialog::Accepted);
        EXPECT_EQ(household(1, "Family Name"), QStringLiteral("Anderson"));
        EXPECT_EQ(household(1, "resAddress1"), QStringLiteral("Po Box 12"));
        EXPECT_EQ(household(1, "resState"), QStringLiteral("il")) << "states are never changed";
        EXPECT_EQ(personValue(1, "First Name"), QStringLiteral("Robert"));
        EXPECT_EQ(personValue(1, "EMail Address"), QStringLiteral("bob.anderson@example.com"));
        EXPECT_EQ(household(2, "Family Name"), QStringLiteral("O'Brien"));
        EXPECT_EQ(personValue(2, "Last Name"), QStringLiteral("McAllister"));
        EXPECT_EQ(personValue(5, "Last Name"), QStringLiteral("M\u00fcller"));
        EXPECT_EQ(household(3, "Family Name"), QStringLiteral("\u0130ZM\u0130R"));
        EXPECT_EQ(touched(), (QStringList{"Robert", "Susan", "James"}));
        EXPECT_TRUE(person().isOpen());
    }
    {
        // With nothing ticked, the form asks no question and still closes as accepted.
        TCaseConversionForm none(db);
        for (QCheckBox* box : none.findChildren<QCheckBox*>())
            box->setChecked(false);
        const size_t asked = prompts.shown().size();
        none.ConvertButtonClick();
        EXPECT_EQ(prompts.shown().size(), asked);
        EXPECT_EQ(none.result(), QDialog::Accepted);
    }
}

TEST_P(ConversionTest, CaseConversionSaysWhichPartItConverts)
{
    setHousehold(1, "Family Name", QStringLiteral("ANDERSON"));
    setPerson(1, "First Name", QStringLiteral("ROBERT"));
    TCaseConversionForm form(db);
    form.show();
    // The window has to be exposed before its label is painted, so that the recorded texts reflect
    // what the user would see.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Records the label's text at each paint, and an empty string while it is hidden, so both
    // phase messages can be checked after the run.
    const auto seen = qel::test::recordPainted<QLabel>(
        *form.ProgressLabel, [](const QLabel& label) { return label.isVisible() ? label.text() : QString(); });
    prompts.thenAnswer(Answer::Yes, QStringLiteral("of 1 family and 1 person"));
    form.ConvertButtonClick();
    EXPECT_TRUE(seen->contains("Converting family information...")) << seen->join('|').toStdString();
    EXPECT_TRUE(seen->contains("Converting individual information...")) << seen->join('|').toStdString();
}

} // namespace

// Runs every ConversionTest case once on each database backend.
QEL_ON_EVERY_BACKEND(ConversionTest);

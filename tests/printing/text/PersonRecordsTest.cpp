/*
 * Tests the records used for printing people. ApplyNameCase upper-cases name parts according to a
 * PrintCaseMode, using full Unicode case mapping. FillPersonNameRecord copies the row under an
 * open Individuals table's cursor, and ClearPersonNameRecord resets the record.
 * FillPersonDetailRecord looks up a person and a family by number and reports whether both were
 * found. The fixture adds two families with one person each on every backend.
 */
#include "printing/text/PersonRecords.h"

#include "core/schema/SchemaCatalogue.h"
#include "members/MembersSet.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

TEST(PersonRecords, UpperCaseChoicesUseTheFullCaseMapping)
{
    PersonNameRecord p;
    p.title = QStringLiteral("Sr.");
    p.firstName = QStringLiteral("Ra\u00fal");
    p.goesBy = QStringLiteral("\u0110\u00e0o");
    p.lastName = QStringLiteral("N\u00fa\u00f1ez-O'Brien");
    p.suffix = QStringLiteral("Stra\u00dfe");
    PersonNameRecord last = p;
    // LastNameUpper changes only the last name; the first name stays as typed.
    ApplyNameCase(last, PrintCaseMode::LastNameUpper);
    EXPECT_EQ(last.lastName, QStringLiteral("N\u00da\u00d1EZ-O'BRIEN"));
    EXPECT_EQ(last.firstName, QStringLiteral("Ra\u00fal"));
    ApplyNameCase(p, PrintCaseMode::FullNameUpper);
    EXPECT_EQ(p.title, QStringLiteral("SR."));
    EXPECT_EQ(p.firstName, QStringLiteral("RA\u00daL"));
    EXPECT_EQ(p.goesBy, QStringLiteral("\u0110\u00c0O"));
    // Full case mapping turns ß into "SS", so this string grows by one character.
    EXPECT_EQ(p.suffix, QStringLiteral("STRASSE"));  // one letter, two capitals
}

class PersonRecordsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // The family carries the residence address and home phone that the detail record reads
        // from the family table.
        family = data.addFamily(QStringLiteral("McDonald"),
                                {{QStringLiteral("resAddress1"), QStringLiteral("1 Elm St")},
                                 {QStringLiteral("resCity"), QStringLiteral("Springfield")},
                                 {QStringLiteral("Home Phone"), QStringLiteral("612-555-1234")}});
        // The second family and its person give the table another row, so people.last() later
        // moves the cursor away from the tested person.
        other = data.addFamily(QStringLiteral("Other"));
        person = data.addPerson(family, 1, QStringLiteral("mcDonald"), QStringLiteral("Angus"),
                                QStringLiteral("Gus"),
                                {{QStringLiteral("Title"), QStringLiteral("dr.")},
                                 {QStringLiteral("Birth"), QDate(1970, 5, 1)},
                                 {QStringLiteral("Work Phone"), QStringLiteral("651-555-9999")},
                                 {QStringLiteral("Get Newsletter"), true}});
        data.addPerson(other, 1, QStringLiteral("Zed"), QStringLiteral("Zoe"), QStringLiteral("Zoe"));
    }

    MembersSet data{GetParam()};
    qint32 family = 0, other = 0, person = 0;
};

TEST_P(PersonRecordsTest, NameRecordTakesTheRowAndTheCaseChoice)
{
    qel::db::Table people(data.db, *schema::findTable(QStringLiteral("Individuals")));
    people.open();
    // FillPersonNameRecord reads the row under the cursor, so the cursor must stand on the person
    // first.
    ASSERT_TRUE(people.locate({QStringLiteral("Indiv ID Num")}, {person}));

    // NameAndAddressUpper gives the same name parts as FullNameUpper.
    struct Case { PrintCaseMode mode; const char* title; const char* last; const char* first; };
    const Case cases[] = {
        {PrintCaseMode::AsIs, "dr.", "mcDonald", "Angus"},
        {PrintCaseMode::LastNameUpper, "dr.", "MCDONALD", "Angus"},
        {PrintCaseMode::FullNameUpper, "DR.", "MCDONALD", "ANGUS"},
        {PrintCaseMode::NameAndAddressUpper, "DR.", "MCDONALD", "ANGUS"},
    };
    for (const auto& c : cases) {
        PersonNameRecord r;
        FillPersonNameRecord(r, people, c.mode);
        EXPECT_EQ(r.personId, person);
        EXPECT_EQ(r.familyId, family);
        EXPECT_EQ(r.title, QString::fromLatin1(c.title));
        EXPECT_EQ(r.lastName, QString::fromLatin1(c.last));
        EXPECT_EQ(r.firstName, QString::fromLatin1(c.first));
        // Dates and phones are copied the same way whatever the case mode.
        EXPECT_EQ(r.birth, QDate(1970, 5, 1));
        EXPECT_TRUE(r.anniversary.isNull());
        EXPECT_EQ(r.workPhone, QStringLiteral("651-555-9999"));
        ClearPersonNameRecord(r);
        // Clearing sets both ids to -1, not 0.
        EXPECT_EQ(r.personId, -1);
        EXPECT_EQ(r.familyId, -1);
        EXPECT_TRUE(r.lastName.isEmpty());
        EXPECT_TRUE(r.birth.isNull());
    }
}

TEST_P(PersonRecordsTest, DetailRecordFindsThePersonOrSaysNotFound)
{
    qel::db::Table people(data.db, *schema::findTable(QStringLiteral("Individuals")));
    qel::db::Table families(data.db, *schema::findTable(QStringLiteral("FamilyRecords")));
    people.open();
    families.open();
    // Both tables are put on their id-order indexes before FillPersonDetailRecord searches them.
    people.setIndexName(QStringLiteral("Indiv ID Num Order"));
    families.setIndexName(QStringLiteral("Family ID Num Order"));

    PersonDetailRecord r;
    ASSERT_TRUE(FillPersonDetailRecord(r, person, family, people, families));
    EXPECT_EQ(r.lastName, QStringLiteral("mcDonald"));
    EXPECT_EQ(r.resAddress1, QStringLiteral("1 Elm St"));
    EXPECT_EQ(r.homePhone, QStringLiteral("612-555-1234"));
    EXPECT_TRUE(r.getsNewsletter);
    // dates[0] holds the birth date.
    EXPECT_EQ(r.dates[0], QDate(1970, 5, 1));

    // The cursor stands on another person; an unknown number never reads that row.
    people.last();
    // An unknown person number returns false. The record keeps the asked-for number, and the other
    // fields are left empty rather than copied from the row under the cursor.
    EXPECT_FALSE(FillPersonDetailRecord(r, 9999, family, people, families));
    EXPECT_EQ(r.personId, 9999);
    EXPECT_TRUE(r.lastName.isEmpty());
    EXPECT_TRUE(r.resAddress1.isEmpty());
    // A known person with an unknown family number also returns false and leaves the name empty.
    EXPECT_FALSE(FillPersonDetailRecord(r, person, 9999, people, families));
    EXPECT_TRUE(r.lastName.isEmpty());
}

QEL_ON_EVERY_BACKEND(PersonRecordsTest);

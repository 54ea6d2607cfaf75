/*
 * Tests the printing text helpers. HomePhoneForPrint and PhoneForPrint trim a phone by an
 * AreaCodeMode and a default area code. UpperAtoZ upper-cases ASCII letters only.
 * SelectedDateFieldName is called here with the output form as a plain int. The person record
 * fixture and its name and detail record checks also run here on every backend.
 */
#include "printing/text/PrintTextHelpers.h"

#include "core/schema/SchemaCatalogue.h"
#include "members/MembersSet.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;

TEST(PrintTextHelpers, PhonesPrintByTheAreaCodeChoice)
{
    // home is what HomePhoneForPrint should give and other what PhoneForPrint should give, for the
    // same phone, mode and default area.
    struct Case { const char* phone; AreaCodeMode mode; const char* defaultArea; const char* home; const char* other; };
    // Different drops the area code only when it equals defaultArea: 612 against 612 drops it, 612
    // against 651 keeps it. A four-digit or empty phone gives an empty result in every mode.
    const Case cases[] = {
        {"555-1234", AreaCodeMode::None, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::None, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::Different, "612", "555-1234", "555-1234"},
        {"612-555-1234", AreaCodeMode::Different, "651", "612-555-1234", "612-555-1234"},
        {"612-555-1234", AreaCodeMode::All, "612", "612-555-1234", "612-555-1234"},
        {"1234", AreaCodeMode::All, "612", "", ""},
        {"1234", AreaCodeMode::None, "612", "", ""},
        {"", AreaCodeMode::None, "612", "", ""},
        // Ten digits without a dash: the home phone keeps its first 8, another phone all of them.
        {"6125551234", AreaCodeMode::None, "612", "61255512", "6125551234"},
        {"6125551234", AreaCodeMode::Different, "612", "6125551234", "6125551234"},
        // The area code is at most 3 characters; an extension makes only the other phones longer.
        {"1612-555-1234", AreaCodeMode::Different, "161", "555-123", "555-1234"},
        {"612-555-1234 x 221", AreaCodeMode::None, "612", "555-1234", "555-1234 x 221"},
        {"612-555-1234 x 221", AreaCodeMode::All, "612", "612-555-1234", "612-555-1234 x 221"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        const QString phone = QString::fromLatin1(c.phone);
        const QString area = QString::fromLatin1(c.defaultArea);
        EXPECT_EQ(HomePhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.home));
        EXPECT_EQ(PhoneForPrint(phone, c.mode, area), QString::fromLatin1(c.other));
    }
}

TEST(PrintTextHelpers, UpperCasingTouchesOnlyAtoZ)
{
    EXPECT_EQ(UpperAtoZ(QStringLiteral("mcDonald")), QStringLiteral("MCDONALD"));
    // Unlike ApplyNameCase, ü and ß are left as they are, and digits and punctuation are
    // unchanged.
    EXPECT_EQ(UpperAtoZ(QStringLiteral("Müller-o'neil ß 1")), QStringLiteral("MüLLER-O'NEIL ß 1"));
}

TEST(PrintTextHelpers, DateColumnFollowsTheOutputFormAndTheDateList)
{
    const QString before = QStringLiteral("Anniversary");
    // The output form is passed as a plain int here.
    EXPECT_EQ(SelectedDateFieldName(9, 0, before), QStringLiteral("Last Visit"));
    EXPECT_EQ(SelectedDateFieldName(0, 3, before), before);
    const char* expected[] = {"Birth", "Anniversary", "Baptism", "Joining", "Last Visit",
                              "User Date 1", "User Date 2", "User Date 3", "User Date 4", "Last Update"};
    for (int i = 0; i < int(DateListItems.size()); ++i)
        EXPECT_EQ(SelectedDateFieldName(12, i, before), QString::fromLatin1(expected[i])) << i;
    // Index 10 is past the ten listed names, so the old title is kept.
    EXPECT_EQ(SelectedDateFieldName(12, 10, before), before);
}

class PersonRecordsTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        // The same family, person and second family as in PersonRecordsTest.
        family = data.addFamily(QStringLiteral("McDonald"),
                                {{QStringLiteral("resAddress1"), QStringLiteral("1 Elm St")},
                                 {QStringLiteral("resCity"), QStringLiteral("Springfield")},
                                 {QStringLiteral("Home Phone"), QStringLiteral("612-555-1234")}});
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
    // The name record is filled from the row under the cursor, so the cursor must stand on the
    // person first.
    ASSERT_TRUE(people.locate({QStringLiteral("Indiv ID Num")}, {person}));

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
        EXPECT_EQ(r.birth, QDate(1970, 5, 1));
        EXPECT_TRUE(r.anniversary.isNull());
        EXPECT_EQ(r.workPhone, QStringLiteral("651-555-9999"));
        ClearPersonNameRecord(r);
        // Clearing sets both ids to -1.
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
    people.setIndexName(QStringLiteral("Indiv ID Num Order"));
    families.setIndexName(QStringLiteral("Family ID Num Order"));

    PersonDetailRecord r;
    ASSERT_TRUE(FillPersonDetailRecord(r, person, family, people, families));
    EXPECT_EQ(r.lastName, QStringLiteral("mcDonald"));
    EXPECT_EQ(r.resAddress1, QStringLiteral("1 Elm St"));
    EXPECT_EQ(r.homePhone, QStringLiteral("612-555-1234"));
    EXPECT_TRUE(r.getsNewsletter);
    EXPECT_EQ(r.dates[0], QDate(1970, 5, 1));

    // The cursor stands on another person; an unknown number never reads that row.
    people.last();
    // The cursor is on the last row, yet an unknown person returns false with empty fields.
    EXPECT_FALSE(FillPersonDetailRecord(r, 9999, family, people, families));
    EXPECT_EQ(r.personId, 9999);
    EXPECT_TRUE(r.lastName.isEmpty());
    EXPECT_TRUE(r.resAddress1.isEmpty());
    EXPECT_FALSE(FillPersonDetailRecord(r, person, 9999, people, families));
    EXPECT_TRUE(r.lastName.isEmpty());
}

QEL_ON_EVERY_BACKEND(PersonRecordsTest);

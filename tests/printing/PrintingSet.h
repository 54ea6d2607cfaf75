#pragma once

// A small congregation for the name printouts, on a fresh data-file set of one engine:
//   Smith (1): John Q Smith Jr (Husband, Member), Mary A Smith (Wife, Member), Tommy (Minor Child,
//              Member); residence with a second line and a mailing address.
//   Brown (2): Robert Brown (Husband, Member) and Susan Jones (Wife, Visitor).
//   Lee (3):   Alex and Sam Lee (both Partner, Member).
//   Garcia (4): Ana Garcia (Single Adult, Visitor), an address abroad.
//   White (5): Bill (Husband, Visitor), Karen (Wife, Member), Tim (Independent Minor, Member),
//              Liz (Other Dependent, Member).
//   Young (6): Pat Young (no family status, Member); Young (7) again: Chris Young (Single Adult).
// Offices: John "Youth Choir", Mary "Choir"; Karen "Choir".

#include "members/MembersSet.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"

class PrintingSet : public MembersSet {
public:
    explicit PrintingSet(qel::test::Backend backend = qel::test::Backend::SQLite) : MembersSet(backend)
    {
        if (!set.isValid())
            return;  // the engine's test skips
        db.declareTables(qel::core::schema::dataSetTables());
        qel::core::Program().GlobalPreferences.setFormalAddsMiddleName(false);
        qel::core::Program().GlobalPreferences.setFormalAddsSuffix(false);
        qel::core::Program().GlobalPreferences.setDefaultAreaCode(QStringLiteral("555"));

        const auto phones = [](const char* home) {
            return QVariantMap{{"Home Phone", QString::fromLatin1(home)}};
        };
        QVariantMap smith = phones("555-123-4567");
        smith.insert({{"resAddress1", "14 Maple Ave"}, {"resAddress2", "Apt 4"}, {"resCity", "Fairview"},
                      {"resState", "OH"}, {"resZip", "44101"}, {"mailAddress1", "PO Box 9"},
                      {"mailCity", "Fairview"}, {"mailState", "OH"}, {"mailZip", "44102"}});
        smiths = addFamily("Smith", smith);
        john = addPerson(smiths, 1, "Smith", "John", "Jack",
                         {{"Title", "Mr."}, {"Middle Name", "Q"}, {"Suffix", "Jr"}, {"Family Status", "Husband"},
                          {"Membership Status", "Member"}, {"Work Phone", "555-222-1000"}, {"Cell", "555-333-1000"},
                          {"EMail Address", "john@example.org"}, {"EMail OK", 1}, {"Birth", "1961-12-05"}});
        mary = addPerson(smiths, 2, "Smith", "Mary", "Mae",
                         {{"Title", "Mrs."}, {"Middle Name", "A"}, {"Family Status", "Wife"},
                          {"Membership Status", "Member"}, {"Work Phone", "555-222-2000"}, {"Cell", "555-333-2000"},
                          {"Birth", "1963-02-20"}});
        tommy = addPerson(smiths, 3, "Smith", "Thomas", "Tommy",
                          {{"Family Status", "Minor Child"}, {"Membership Status", "Member"}, {"Birth", "2001-06-01"}});

        QVariantMap brown = phones("555-444-5555");
        brown.insert({{"resAddress1", "2 Oak St"}, {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44103"}});
        browns = addFamily("Brown", brown);
        robert = addPerson(browns, 1, "Brown", "Robert", "Bob",
                           {{"Title", "Dr."}, {"Family Status", "Husband"}, {"Membership Status", "Member"}});
        susan = addPerson(browns, 2, "Jones", "Susan", "Sue",
                          {{"Title", "Ms."}, {"Family Status", "Wife"}, {"Membership Status", "Visitor"},
                           {"EMail Address", "sue@example.org"}});

        QVariantMap lee = phones("444-555-6666");
        lee.insert({{"resAddress1", "9 Elm Ct"}, {"resCity", "Lakeside"}, {"resState", "OH"}, {"resZip", "44110"}});
        lees = addFamily("Lee", lee);
        alex = addPerson(lees, 1, "Lee", "Alex", "Alex", {{"Family Status", "Partner"}, {"Membership Status", "Member"}});
        sam = addPerson(lees, 2, "Lee", "Samuel", "Sam", {{"Family Status", "Partner"}, {"Membership Status", "Member"}});

        garcias = addFamily("Garcia", {{"resAddress1", "Calle Mayor 3"},
                                       {"IntlAddress", "Calle Mayor 3\r\n28013 Madrid\r\nSPAIN"}});
        ana = addPerson(garcias, 1, "Garcia", "Ana", "Ana", {{"Family Status", "Single Adult"},
                                                            {"Membership Status", "Visitor"}});

        QVariantMap white = phones("555-777-8888");
        white.insert({{"resAddress1", "5 Birch Rd"}, {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
        whites = addFamily("White", white);
        bill = addPerson(whites, 1, "White", "Bill", "Bill", {{"Family Status", "Husband"}, {"Membership Status", "Visitor"}});
        karen = addPerson(whites, 2, "White", "Karen", "Karen", {{"Family Status", "Wife"}, {"Membership Status", "Member"}});
        tim = addPerson(whites, 3, "White", "Tim", "Tim", {{"Family Status", "Independent Minor"},
                                                          {"Membership Status", "Member"}});
        liz = addPerson(whites, 4, "White", "Liz", "Liz", {{"Family Status", "Other Dependent"},
                                                          {"Membership Status", "Member"}});

        youngs = addFamily("Young", {{"resAddress1", "1 Pine Way"}, {"resCity", "Fairview"}, {"resState", "OH"}});
        pat = addPerson(youngs, 1, "Young", "Pat", "Pat", {{"Membership Status", "Member"}});
        youngs2 = addFamily("Young", {{"resAddress1", "7 Pine Way"}, {"resCity", "Fairview"}, {"resState", "OH"}});
        chris = addPerson(youngs2, 1, "Young", "Chris", "Chris", {{"Family Status", "Single Adult"},
                                                                 {"Membership Status", "Member"}});

        office(john, "Youth Choir");
        office(mary, "Choir");
        office(karen, "Choir");
    }

    // A household listed in the directory by its residence, as every new household is, unless
    // `fields` says otherwise.
    qint32 addFamily(const QString& name, QVariantMap fields = {})
    {
        if (!fields.contains(QStringLiteral("Address for Directory")))
            fields.insert(QStringLiteral("Address for Directory"), QStringLiteral("Residence"));
        return MembersSet::addFamily(name, fields);
    }

    // Families "Filler 001" ... each with one person "Person 001 Filler", for page and column flow.
    void addFillers(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString n = QString::number(i).rightJustified(3, QLatin1Char('0'));
            const qint32 f = addFamily(QStringLiteral("Filler ") + n, {{"resAddress1", QStringLiteral("%1 Long Rd").arg(i)},
                                                                        {"resCity", "Fairview"}, {"resState", "OH"}});
            addPerson(f, 1, QStringLiteral("Filler"), QStringLiteral("Person ") + n, QStringLiteral("P") + n,
                      {{"Family Status", "Single Adult"}, {"Membership Status", "Member"}});
        }
    }

    void office(qint32 person, const QString& name)
    {
        db.exec(QStringLiteral("INSERT INTO \"Offices\" (\"Indiv ID Num\", \"Office\") VALUES (?, ?)"), {person, name});
    }

    qint32 smiths, john, mary, tommy, browns, robert, susan, lees, alex, sam, garcias, ana, whites, bill, karen, tim,
        liz, youngs, pat, youngs2, chris;
};

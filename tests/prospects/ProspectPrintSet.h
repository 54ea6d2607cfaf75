#pragma once

// A small interest file on a fresh data-file set of one engine. The person rows carry no family
// status, as the interest-file window leaves them; the prospect rows do.
//   Smith (prospects): John (Husband, Mr., source "Walk-in", e-mail allowed), Mary (Wife, Mrs.,
//                      decisions "Baptism" and "Bible study"), Tommy (Minor Child).
//   Lee (prospects):   Ann Lee and Kim Park (both Partner, source "Friend's invitation",
//                      pastoral contact "Pastor O'Neil"; Kim decided "100% sure").
//   White (prospects): Bill (Husband), Karen (Wife, decision "Baptism OR Membership"), Liz (Other
//                      Dependent), Tim (Independent Minor), Pat (no status); two street lines.
//   Gone (transferred into the membership, prospect row kept): Gary.
//   Member (no prospect row): Mo.

#include "members/MembersSet.h"

#include "core/schema/SchemaCatalogue.h"

class ProspectPrintSet : public MembersSet {
public:
    explicit ProspectPrintSet(qel::test::Backend backend) : MembersSet(backend)
    {
        if (!set.isValid())
            return;
        db.declareTables(qel::core::schema::dataSetTables());
        smiths = addFamily("Smith, John & Mary",
                           {{"Interest File Family", true}, {"resAddress1", "14 Maple Ave"}, {"resCity", "Fairview"},
                            {"resState", "OH"}, {"resZip", "44101"}, {"mailAddress1", "PO Box 9"}});
        john = prospect(smiths, 1, "Smith", "Jonathan", "John",
                        {{"Title", "Mr."}, {"EMail Address", "john@example.org"}, {"EMail OK", true}},
                        {{"Family Status", "Husband"}, {"Source 1", "Walk-in"}, {"Degree", "High"}});
        mary = prospect(smiths, 2, "Smith", "Mary", "Mary", {{"Title", "Mrs."}, {"EMail Address", "mary@example.org"}},
                        {{"Family Status", "Wife"}, {"Decisions", "Baptism\r\nBible study\r\n"}});
        tommy = prospect(smiths, 3, "Smith", "Thomas", "Tommy", {}, {{"Family Status", "Minor Child"}});

        lees = addFamily("Lee, Ann", {{"Interest File Family", true}, {"resAddress1", "9 Elm Ct"},
                                      {"resCity", "Lakeside"}, {"resState", "OH"}, {"resZip", "44110"}});
        ann = prospect(lees, 1, "Lee", "Ann", "Ann", {},
                       {{"Family Status", "Partner"}, {"Source 1", "Friend's invitation"},
                        {"Pastoral Contact", "Pastor O'Neil"}});
        kim = prospect(lees, 2, "Park", "Kimberly", "Kim", {{"EMail Address", "kim@example.org"}},
                       {{"Family Status", "Partner"}, {"Source 1", "Friend's invitation"},
                        {"Decisions", "100% sure\r\n"}});

        whites = addFamily("White, Bill & Karen",
                           {{"Interest File Family", true}, {"resAddress1", "5 Birch Rd"}, {"resAddress2", "Suite 2"},
                            {"resCity", "Fairview"}, {"resState", "OH"}, {"resZip", "44101"}});
        bill = prospect(whites, 1, "White", "William", "Bill", {}, {{"Family Status", "Husband"}});
        karen = prospect(whites, 2, "White", "Karen", "Karen", {},
                         {{"Family Status", "Wife"}, {"Decisions", "Baptism OR Membership\r\n"}});
        liz = prospect(whites, 3, "White", "Elizabeth", "Liz", {}, {{"Family Status", "Other Dependent"}});
        tim = prospect(whites, 4, "White", "Timothy", "Tim", {}, {{"Family Status", "Independent Minor"}});
        pat = prospect(whites, 5, "White", "Patricia", "Pat", {}, {});

        gones = addFamily("Gone, Gary", {{"Interest File Family", false}, {"Member Household", true},
                                         {"resAddress1", "1 Away Ln"}});
        gary = prospect(gones, 1, "Gone", "Gary", "Gary", {}, {{"Family Status", "Single Adult"}});
        members = addFamily("Member, Mo", {{"resAddress1", "2 Home St"}});
        mo = addPerson(members, 1, "Member", "Mo", "Mo", {{"Family Status", "Single Adult"}});
    }

    qint32 prospect(qint32 family, int rank, const QString& last, const QString& first, const QString& goesBy,
                    QVariantMap person, QVariantMap interest)
    {
        person.insert("Membership Status", "Interest File Name");
        person.insert("Interest File Name", true);
        const qint32 id = addPerson(family, rank, last, first, goesBy, person);
        interest.insert("Indiv ID Num", id);
        interest.insert("Family ID Num", family);
        addRow("InterestFile", "Interest ID Num", interest);
        return id;
    }

    qint32 smiths = 0, lees = 0, whites = 0, gones = 0, members = 0;
    qint32 john = 0, mary = 0, tommy = 0, ann = 0, kim = 0, bill = 0, karen = 0, liz = 0, tim = 0, pat = 0, gary = 0,
           mo = 0;
};

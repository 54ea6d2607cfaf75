// Households, people and the per-person lists.

#include "CommonNames.h"
#include "SchemaAreas.h"
#include "SchemaBuilders.h"

namespace qel::core::schema {

// Builds the household and person tables in a fixed order. Every table named as a parent in
// detailOf is appended before the tables that hang from it: FamilyRecords first, then Individuals,
// then the per-person lists.
QList<TableDef> householdTables()
{
    // Each entry below holds, in order, the table name, its columns, its named indexes, either
    // empty or the name of one of those indexes, and the parent link or nullopt.
    QList<TableDef> t;

    // FamilyRecords is the household root. Individuals and PictorialDirectoryInfo are declared as
    // its details through Family ID Num. The res, mail and alt address blocks share one shape and
    // the same lengths. MAIL DPBC ORDER sorts by mailZip, then mailDPBC, then Family Name, so
    // households with the same ZIP and DPBC fall in name order.
    t.append({"FamilyRecords",
              {autoInc("Family ID Num"), text("Family Name", 40), text("Label Text", 40),
               text("resAddress1", 40), text("resAddress2", 40), text("resCity", 20), text("resState", 4),
               text("resZip", 10), text("resCountry", 20), text("resDPBC", 4), text("resMap", 10),
               text("mailAddress1", 40), text("mailAddress2", 40), text("mailCity", 20), text("mailState", 4),
               text("mailZip", 10), text("mailCountry", 20), text("mailDPBC", 4), text("mailMap", 10),
               text("altAddress1", 40), text("altAddress2", 40), text("altCity", 20), text("altState", 4),
               text("altZip", 10), text("altCountry", 20), text("altDPBC", 4), text("altMap", 10),
               text("IntlAddress", 120), text("Address Format", 20), text("Address for Directory", 25),
               logical("Track Address Changes"), text("Home Phone", 20), logical("Home Phone Confidential"),
               text("alt Home Phone", 20), logical("alt Home Phone Confidential"),
               date("Auto Swap altAddress Date 1"), date("Auto Swap altAddress Date 2"),
               binary("Family Picture"), text("Pic File", 45), memo("Family Comments"),
               logical("Member Household"), logical("Include Family in Directory"), logical("Front Desk OK"),
               logical("Interest File Family"), date("Last Update")},
              {index("MAIL DPBC ORDER", {"mailZip", "mailDPBC", "Family Name"}),
               index("FAMILY NAME ORDER", {"Family Name"}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("MAIL ZIP ORDER", {"mailZip", "Family Name"}),
               // A selection by a ZIP's first digits finds its households along these.
               storedKeyIndex("RES ZIP MATCH", {"resZip"}), storedKeyIndex("MAIL ZIP MATCH", {"mailZip"})},
              {},
              std::nullopt});

    // Individuals hangs from FamilyRecords through Family ID Num. Within a household, FAMILY ID
    // RANK ORDER sorts people by the int16 Family Rank Order, while FAMILY ID NUM ORDER breaks
    // ties by the autoInc person key. Each phone column has a Confidential logical beside it,
    // matching the pairs in MemberPhoneFields, so renaming either side means changing both.
    t.append({"Individuals",
              {autoInc(IndivIdField), int32("Family ID Num"), int16("Family Rank Order"), text("Last Name", 20),
               text("Title", 10), text("Goes By", 20), text("First Name", 20), text("Middle Name", 20),
               text("Suffix", 6), text("Quick Comments", 40), text("ID Num", 15), int32("Env Num"),
               text("Address Statement To", 12), text("EMail Address", 40), logical("EMail OK"),
               text("Work Phone", 20), text("Fax", 20), text("Cell", 20), text("Pager", 20),
               text("Other Phone", 20), text("Other Phone Label", 8), logical("Work Phone Confidential"),
               logical("Fax Confidential"), logical("Cell Confidential"), logical("Pager Confidential"),
               logical("Other Phone Confidential"), text("Preferred Notification", 10),
               text("Membership Status", 30), logical("Prime Addressee"), logical("Include in Directory"),
               logical("Get Newsletter"), logical("Regular Attender"), text("Joining Method", 20),
               text("Joining Specifics", 40), text("SS Dept", 30), text("Affiliation", 30),
               text("Marital Status", 30), text("Family Status", 20), text("Gender", 10), text("Occupation", 30),
               logical("Retired"), memo("Occupation Info"), text("User 3", 30), text("User 4", 30), date("Birth"),
               date("Anniversary"), date("Baptism"), date("Joining"), date("Last Visit"), date("User Date 1"),
               date("User Date 2"), date("User Date 3"), date("User Date 4"), date("Last Update"),
               logical("Contributor"), memo("Comments"), binary("Picture"), text("Pic File", 45),
               logical("Interest File Name")},
              {index("FAMILY ID RANK ORDER", {"Family ID Num", "Family Rank Order"}),
               index("ENV NUM ORDER", {"Env Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("SS DEPT ORDER", {"SS Dept", "Last Name", "Goes By"}),
               index("LAST NAME AND FIRST NAME ORDER", {"Last Name", "First Name"}),
               index("LAST NAME AND GOES BY ORDER", {"Last Name", "Goes By"}),
               index("FAMILY ID NUM ORDER", {"Family ID Num", IndivIdField})},
              {},
              detailOf("FamilyRecords", "Family ID Num")});

    // Offices, OfficesHistory and OfficesInterest share the person key, an Office of 30 characters
    // and a Position of 20; only the first two carry term dates. INDIV ID NUM ORDER here lists a
    // person's offices by office name.
    t.append({"Offices",
              {autoInc("Offices ID Num"), int32(IndivIdField), text("Office", 30), text("Position", 20),
               date("Term Start"), date("Term End")},
              {index("OFFICE ID NUM ORDER", {"Offices ID Num"}),
               index("OFFICE ITEM ORDER", {"Office"}),
               index("INDIV ID NUM ORDER", {IndivIdField, "Office"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // "OFFICE ITEM ORDER" is selected on the three office tables by the attendance windows.
    t.append({"OfficesHistory",
              {autoInc("Offices History ID Num"), int32(IndivIdField), text("Office", 30), text("Position", 20),
               date("Term Start"), date("Term End")},
              {index("OFFICES HISTORY ID NUM ORDER", {"Offices History ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField, "Office"}),
               index("OFFICE ORDER", {"Office"}),
               index("OFFICE ITEM ORDER", {"Office"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // OfficesHistory, above, declares OFFICE ORDER and OFFICE ITEM ORDER over the same single
    // column as two separately named indexes. OfficesInterest indexes the person key alone, with
    // no office as a second column.
    t.append({"OfficesInterest",
              {autoInc("Offices Interest ID Num"), int32(IndivIdField), text("Office", 30), text("Position", 20)},
              {index("INDIV ID NUM ORDER", {IndivIdField}),
               index("OFFICE ITEM ORDER", {"Office"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // Talents, Activities, User1 and User2 each pair the person key with one item column. The eDir
    // list tables use the same shape with a 30-character item.
    t.append({"Talents",
              {autoInc("Talents ID Num"), int32(IndivIdField), text("Talent", 30)},
              {index("INDIV ID NUM ORDER", {IndivIdField}),
               index("TALENT ITEM ORDER", {"Talent"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // Unlike Talents, Activities declares no index on its item column, only one on the person key.
    t.append({"Activities",
              {autoInc("Activities ID Num"), int32(IndivIdField), text("Activity", 30)},
              {index("INDIV ID NUM ORDER", {IndivIdField})},
              {},
              detailOf("Individuals", IndivIdField)});

    // User1's person index has the item as its second column, so each person's items come out in
    // item order.
    t.append({"User1",
              {autoInc("User1 ID Num"), int32(IndivIdField), text("User 1 Item", 20)},
              {index("USER1 ID NUM ORDER", {"User1 ID Num"}),
               index("USER 1 ITEM ORDER", {"User 1 Item"}),
               index("INDIV ID NUM ORDER", {IndivIdField, "User 1 Item"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // User2's item is 30 characters against 20 for User1. Its person index has no item column, so
    // its rows are not ordered by item within one person.
    t.append({"User2",
              {autoInc("User2 ID Num"), int32(IndivIdField), text("User 2 Item", 30)},
              {index("INDIV ID NUM ORDER", {IndivIdField}),
               index("USER 2 ITEM ORDER", {"User 2 Item"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // Both indexes group a person's attendance and order it by Event Date within that person.
    t.append({"Attendance",
              {autoInc("Att ID Num"), int32(IndivIdField), date("Event Date"), text("Event", 20)},
              {index("INDIV ID NUM ORDER", {IndivIdField, "Event Date"}),
               index("INDIV ID NUM REVERSE ORDER", {IndivIdField, "Event Date"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // Visits can be walked by its own key, by person and Visit Date, or by Visitor and then date,
    // so each visitor's calls list together.
    t.append({"Visits",
              {autoInc("Visit ID Num"), int32(IndivIdField), date("Visit Date"), text("Visitor", 30),
               text("Visit Type", 15), memo("Visitor Comments")},
              {index("VISIT ID NUM ORDER", {"Visit ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField, "Visit Date"}),
               index("VISITOR ORDER", {"Visitor", "Visit Date"}),
               index("INDIV ID NUM REVERSE ORDER", {IndivIdField, "Visit Date"})},
              {},
              detailOf("Individuals", IndivIdField)});

    // QuickList stores both the person key and Family ID Num, so a row can be found from either
    // side. It is a detail of Individuals and names INDIV ID NUM ORDER as its fourth entry.
    t.append({"QuickList",
              {autoInc("QL ID Num"), int32(IndivIdField), int32("Family ID Num"), text("QLCat", 30),
               text("QLName", 40)},
              {index("QLCAT ORDER", {"QLCat", "QLName"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("QL ID NUM ORDER", {"QL ID Num"}),
               index("QLNAME ORDER", {"QLName"})},
              "INDIV ID NUM ORDER",
              detailOf("Individuals", IndivIdField)});

    // ChildRegistry's school columns use the same names and lengths as the Schools table (40, 40,
    // 20, 4, 10, 20, 11), so a school's values fit here unchanged. Nothing in the indexes limits a
    // person to one row.
    t.append({"ChildRegistry",
              {autoInc("Child Registry ID Num"), int32(IndivIdField), text("Church Aff", 40),
               text("Denomination", 40), date("Dedication Date"), text("School Name", 40),
               text("School Address", 40), text("School City", 20), text("School State", 4),
               text("School Zip", 10), text("School Phone", 20), text("Level", 11), text("Teacher", 30),
               date("Graduation Date")},
              {index("CHILD REGISTRY ID NUM ORDER", {"Child Registry ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField})},
              "INDIV ID NUM ORDER",
              detailOf("Individuals", IndivIdField)});

    // InterestFile repeats the Marital Status, Family Status, Gender, Occupation and Retired
    // columns of Individuals at the same lengths. FIRST CONTACT ORDER and FIRST CONTACT DESCENDING
    // ORDER both index First Contact alone.
    t.append({"InterestFile",
              {autoInc("Interest ID Num"), int32(IndivIdField), int32("Family ID Num"),
               text("Marital Status", 30), text("Family Status", 20), text("Gender", 10), text("Occupation", 30),
               logical("Retired"), memo("Religious Background"), text("Source 1", 30), text("Source 2", 30),
               text("Degree", 30), text("Learning", 30), memo("Decisions"), memo("Materials"),
               date("First Contact"), text("Pastoral Contact", 30), text("Lay Contact", 30),
               date("Last Visit Date"), text("Last Visit Type", 15), text("Reserve 1", 30), text("Reserve 2", 30),
               date("Reserve 3"), logical("Reserve 4"), logical("Reserve 5"), logical("Reserve 6"),
               logical("Reserve 7"), memo("Reserve 8")},
              {index("INTEREST ID NUM ORDER", {"Interest ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("FIRST CONTACT ORDER", {"First Contact"}),
               index("FIRST CONTACT DESCENDING ORDER", {"First Contact"})},
              "INDIV ID NUM ORDER",
              detailOf("Individuals", IndivIdField)});

    // Besides Individuals, this is the only table here that hangs from FamilyRecords. Its Family
    // Name keeps the household's length of 40.
    t.append({"PictorialDirectoryInfo",
              {autoInc("Pic Dir Rec Num"), int32("Family ID Num"), text("Family Name", 40), memo("Name Definition"),
               logical("Allow Auto Build"), logical("Include Home Phone")},
              {index("PIC DIR REC NUM ORDER", {"Pic Dir Rec Num"}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("FAMILY NAME ORDER", {"Family Name"})},
              "FAMILY ID NUM ORDER",
              detailOf("FamilyRecords", "Family ID Num")});

    return t;
}

} // namespace qel::core::schema

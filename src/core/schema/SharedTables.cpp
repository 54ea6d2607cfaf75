// The small shared tables: archive, address-change log, organizations, hot list, pick lists, backup
// information and saved print selections.

#include "CommonNames.h"
#include "SchemaAreas.h"
#include "SchemaBuilders.h"

namespace qel::core::schema {

// Returns the shared tables in the order they are declared here. dataSetTables appends them after
// the household tables, and both the upgrade and the making of a new set walk the tables in that
// order. Each entry gives the table name, its fields in stored order, its indexes, and two
// trailing members; every table of this area leaves those two empty, an empty list and
// std::nullopt.
QList<TableDef> sharedTables()
{
    QList<TableDef> t;

    // Archive keys its own rows by "Arc ID Num" and keeps IndivIdField as a plain 32-bit number
    // with an index of its own. That column and its index came with layout 2, and upgradeTable
    // adds both to an older set as a missing column and a missing index. "Home Phone" is 20
    // characters wide; a set older than layout 6 has it widened through the WidenedColumns list.
    t.append({"Archive",
              {autoInc("Arc ID Num"), int32(IndivIdField), text("Last Name", 20), text("Title", 10), text("First Name", 20),
               text("Goes By", 20), text("Middle Name", 20), text("Suffix", 6), text("Address1", 40),
               text("Address2", 40), text("City", 20), text("State", 4), text("Zip", 10), text("Home Phone", 20),
               text("Work Phone", 20), text("Last Mem Stat", 20), text("Affiliation", 20), date("Birth"),
               date("Anniversary"), date("Baptism"), date("Join"), date("User Date 1"), date("User Date 2"),
               date("User Date 3"), date("User Date 4"), date("Archive Date"), text("Leave Reason", 20),
               text("Clerk Comments", 50), memo("Confidential Comments")},
              {index("ARC ID NUM ORDER", {"Arc ID Num"}),
               index("LAST NAME AND GOES BY ORDER", {"Last Name", "Goes By"}),
               index("LAST NAME AND FIRST NAME ORDER", {"Last Name", "First Name"}),
               index("ARCHIVE DATE ORDER", {"Archive Date", "Last Name", "Goes By"}),
               index("INDIV ID NUM ORDER", {IndivIdField})},
              {},
              std::nullopt});

    // Each index carries a second field, so the rows of one family come out by date, and the rows
    // of one day come out by family name. "Home Phone" here is also one of the phones widened to
    // 20 for sets older than layout 6.
    t.append({"AddressChanges",
              {autoInc("Address Change ID Num"), int32("Family ID Num"), date("Date Added"), text("Family Name", 40),
               text("Address1", 40), text("Address2", 40), text("City", 20), text("State", 4), text("Zip", 10),
               text("Country", 20), text("Home Phone", 20), text("Affiliation", 20)},
              {index("DATE ADDED ORDER", {"Date Added", "Family Name"}),
               index("FAMILY ID NUM ORDER", {"Family ID Num", "Date Added"}),
               index("FAMILY NAME ORDER", {"Family Name", "Date Added"})},
              {},
              std::nullopt});

    // The organizations window and the importers select these three orders.
    t.append({"ORGANIZATIONS",
              {autoInc("Org ID Num"), text("OrgName", 40), text("OrgType", 20), text("OrgContact", 40),
               text("OrgAddress", 40), text("OrgCity", 20), text("OrgState", 4), text("OrgZip", 10),
               text("OrgDPBC", 4), text("OrgPhone", 20), text("OrgFax", 20), text("OrgContactExtension", 6),
               logical("OrgGetsNewsletter"), text("OrgMembershipStatus", 20), text("OrgEMail", 40),
               logical("OrgEMailOK"), logical("OrgIncludeInDir"), date("OrgEntryDate"), date("OrgRenewalDate"),
               memo("OrgComments")},
              {index("ORG ID NUM ORDER", {"Org ID Num"}),
               index("ORG NAME ORDER", {"OrgName"}),
               index("ORG CONTACT ORDER", {"OrgContact"})},
              {},
              std::nullopt});

    // "AllPhones" and "Cats" are calculated, not stored (see calculatedFields()).
    t.append({"HotList",
              {autoInc("Hot List ID Num"), text("Category", 20), text("Subcategory", 20), text("Name", 40),
               int32("Family ID Num"), int32(IndivIdField), text("Phone1", 20), text("Phone2", 20),
               text("Phone3", 20), text("Phone4", 20), text("Phone1Type", 7), text("Phone2Type", 7),
               text("Phone3Type", 7), text("Phone4Type", 7)},
              {index("NAME ORDER", {"Name"}),
               index("CATEGORY ORDER", {"Category", "Subcategory", "Name"}),
               index("NAME AND CATEGORY ORDER", {"Name", "Category", "Subcategory"})},
              {},
              std::nullopt});

    // PickLists has no key field and no index. A new set gets exactly one row, written by
    // writePickListsRow, with each memo holding one list. That insert names its columns by
    // PickListMemoName, so every list it names must have its memo declared here, or the insert
    // fails.
    t.append({"PickLists",
              {memo("TitlesPickList"), memo("MemStatPickList"), memo("SSPickList"), memo("AffiliationPickList"),
               memo("OfficesPickList"), memo("OfficesPositionPickList"), memo("TalentsPickList"),
               memo("ActivitiesPickList"), memo("User1PickList"), memo("User2PickList"), memo("MarStatPickList"),
               memo("User4PickList"), memo("JoiningPickList"), memo("OrganizationsPickList"),
               memo("ContribAccountsPickList"), memo("MembersPickList"), memo("ArchivePickList"),
               memo("AttendanceEventsPickList"), memo("CastRolesPickList"), memo("ifDecisionsPickList"),
               memo("ifMaterialsPickList")},
              {},
              {},
              std::nullopt});

    // BackupInfo is also a single row without a key. A new set gets 0 in the seven counters and
    // switches, and its two backup dates are left empty.
    t.append({"BackupInfo",
              {int32("Current Session Talley"), int32("Current Record Talley"), int32("Sessions"),
               int32("Records Added"), int32("Day of the Week"), logical("After Deposit Record Printed"),
               logical("Deposit Record Printed"), date("Last Internal Backup Date"),
               date("Last External Backup Date")},
              {},
              {},
              std::nullopt});

    // Each criterion is a logical switch followed by the value it uses: a text, a memo list or an
    // int16 index into a choice; for example "Gender" is followed by "Gender Index". The fields
    // after "Print Parms File Name" came with layout 4, and upgradeTable adds them to an older set
    // as missing columns, which earlier programs leave empty.
    t.append({"PrintNamesMacros",
              {autoInc("Macro ID Num"), text("Macro Name", 40), logical("Newsletter"), logical("Member Household"),
               int16("Member Household Index"), logical("City"), text("City Text", 20), logical("State"),
               text("State Text", 4), logical("Zip"), text("Zip Text", 10), logical("Map"), text("Map Text", 10),
               logical("Blank Address"), logical("E-Mail OK"), int16("E-Mail OK Index"), logical("Area Code"),
               text("Area Code Text", 3), logical("Exchange"), text("Exchange Text", 3), logical("phHome"),
               logical("phWork"), logical("phCell"), logical("phFax"), logical("phPager"), logical("phOther"),
               logical("Membership Status"), memo("Membership Status List"), logical("Offices"),
               memo("Offices List"), logical("SS"), memo("SS List"), logical("Talents"), memo("Talents List"),
               logical("Activities"), memo("Activities List"), logical("User 1"), memo("User 1 List"),
               logical("User 2"), memo("User 2 List"), logical("Affiliation"), int16("Affiliation Index"),
               logical("Directory"), int16("Directory Index"), logical("Reg Attenders"),
               int16("Reg Attenders Index"), logical("Join Method"), int16("Join Method Index"),
               logical("Join Specifics"), text("Join Specifics Text", 40), logical("User 3"),
               text("User 3 Text", 40), logical("Occupation"), text("Occupation Text", 40),
               logical("Marital Status"), int16("Marital Status Index"), logical("Family Status"),
               memo("Family Status List"), logical("Gender"), int16("Gender Index"), logical("User 4"),
               int16("User 4 Index"), logical("Retired"), int16("Retired Index"), logical("Age Group"),
               text("Age Group From", 3), text("Age Group To", 3), text("Print Parms File Name", 40),
               // Since layout 4: the headline and the dates criterion.
               text("Headline", 50), logical("Dates"), int16("Date Field"), int16("Date Kind"),
               int16("Date Month From"), int16("Date Month To"), date("Date From"), date("Date To"),
               int16("Date Number From"), int16("Date Number To")},
              {index("MACRO NAME ORDER", {"Macro Name"})},
              {},
              std::nullopt});

    // The list is appended once into the static list of dataSetTables, on that function's first
    // call; later calls of dataSetTables do not call this function again.
    return t;
}

} // namespace qel::core::schema

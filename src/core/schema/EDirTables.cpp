// The electronic-directory work tables. The export creates and fills them in the data folder; they
// are declared here so that the data module can hold them, but they are not part of the data
// template.

#include "CommonNames.h"
#include "SchemaAreas.h"
#include "SchemaBuilders.h"

namespace qel::core::schema {

namespace {

TableDef listTable(const char* table, const char* key, const char* item)
{
    return {table, {autoInc(key), int32(IndivIdField), text(item, 30)},
            {index("INDIV ID NUM ORDER", {IndivIdField, item})}, {}, std::nullopt};
}

} // namespace

QList<TableDef> eDirTables()
{
    QList<TableDef> t;

    // The household and person keys are copied from 32-bit keys, so they are kept 32-bit here too:
    // a 16-bit column would refuse or wrap keys above 32767.
    t.append({"eDirFamilies",
              {autoInc("eDir ID Num"), int32("Family ID Num"), text("Family Name", 40), text("ChDir Name", 40),
               text("Address1", 40), text("Address2", 40), text("City", 20), text("State", 4), text("Zip", 10),
               text("Country", 20), text("IntlAddress", 120), text("Home Phone", 20), binary("Family Picture")},
              {index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("FAMILY NAME ORDER", {"Family Name"})},
              {},
              std::nullopt});

    t.append({"eDirIndividuals",
              {autoInc("eDir Ind ID Num"), int32(IndivIdField), int32("Family ID Num"), int16("Family Rank Order"),
               text("Title", 10), text("Goes By", 20), text("First Name", 20), text("Middle Name", 20),
               text("Last Name", 20), text("Suffix", 6), text("EMail Address", 40), logical("Member"),
               text("Family Status", 20), text("Work Phone", 20), text("Fax", 20), text("Cell", 20),
               text("Pager", 20), text("Other Phone Label", 8), text("Other Phone", 20)},
              {index("INDIV ID NUM ORDER", {IndivIdField}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("LAST NAME AND GOES BY ORDER", {"Last Name", "Goes By"}),
               index("LAST NAME AND FIRST NAME ORDER", {"Last Name", "First Name"}),
               index("FAMILY ID RANK ORDER", {"Family ID Num", "Family Rank Order"})},
              {},
              std::nullopt});

    t.append(listTable("eDirOffices", "eDir Offices ID Num", "Office"));
    t.append(listTable("eDirTalents", "eDir Talent ID Num", "Talent"));
    t.append(listTable("eDirActivities", "eDir Activities ID Num", "Activity"));
    t.append(listTable("eDirUser1", "eDir User 1 ID Num", "User 1 Item"));
    t.append(listTable("eDirUser2", "eDir User 2 ID Num", "User 2 Item"));

    t.append({"eDirSetup",
              {autoInc("eDir Setup ID Num"), logical("Use Offices"), logical("Use Talents"), logical("Use Activities"),
               logical("Use User 1"), logical("Use User 2"), text("User 1 Name", 12), text("User 2 Name", 12),
               logical("Mark Non-Members")},
              {},
              {},
              std::nullopt});

    return t;
}

} // namespace qel::core::schema

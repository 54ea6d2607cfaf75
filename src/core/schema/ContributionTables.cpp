// Contributions, their splits over accounts, pledges and the giving-breakdown work table.

#include "CommonNames.h"
#include "SchemaAreas.h"
#include "SchemaBuilders.h"

namespace qel::core::schema {

QList<TableDef> contributionTables()
{
    QList<TableDef> t;

    t.append({"ContribRecords",
              {autoInc("Con ID Num"), int32(IndivIdField), int32("Family ID Num"), text("Deposit", 15),
               date("Con Date"), text("Check Number", 7), logical("Locked"), money("Total")},
              {index("CON ID NUM ORDER", {"Con ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"}),
               index("CON DATE ORDER", {"Con Date"}),
               index("INDIV ID AND CON DATE ORDER", {IndivIdField, "Con Date"}),
               index("DEPOSIT ORDER", {"Deposit", "Con ID Num"}),
               index("CHECK NUMBER ORDER", {"Check Number", "Con ID Num"}),
               index("DEPOSIT DESCENDING ORDER", {"Deposit"}),
               index("INDIV ID AND CON DATE DESCENDING ORDER", {IndivIdField, "Con Date"}),
               // The deposit list walks from one deposit to the next along this.
               columnKeyIndex("DEPOSITS BY DATE", {"Con Date", "Deposit"})},
              {},
              detailOf("Individuals", IndivIdField)});

    t.append({"ContribSplits",
              {autoInc("Split ID Num"), int32("Con ID Num"), int32(IndivIdField), text("Account", 30),
               money("Amount")},
              {index("SPLIT ID NUM ORDER", {"Split ID Num"}),
               index("CON ID NUM ORDER", {"Con ID Num", "Split ID Num"}),
               index("ACCOUNT ORDER", {"Account", "Con ID Num"})},
              {},
              detailOf("ContribRecords", "Con ID Num")});

    t.append({"ContribPledges",
              {autoInc("Pledge ID Num"), int32(IndivIdField), int32("Family ID Num"), int32("Pledge Year"),
               text("Pledge Account", 30), money("Pledge Amount"), text("Pledge Interval", 12)},
              {index("INDIV ID NUM ORDER", {IndivIdField}),
               index("PLEDGE ACCOUNT ORDER", {"Pledge Account"}),
               index("PLEDGE YEAR ORDER", {"Pledge Year", "Pledge Account"}),
               index("INDIV PLEDGE YEAR ORDER", {IndivIdField, "Pledge Year", "Pledge Account"}),
               index("FAMILY ID NUM ORDER", {"Family ID Num"})},
              {},
              detailOf("Individuals", IndivIdField)});

    t.append({"GivingBreakdown",
              {autoInc("GBRec"), money("FromVal"), money("ToVal"), text("Range Display", 40),
               int32("Total Givers"), money("Total Given")},
              {index("GBREC ORDER", {"GBRec"}),
               index("FROMVAL ORDER", {"FromVal"})},
              "FROMVAL ORDER",
              std::nullopt});

    return t;
}

} // namespace qel::core::schema

#include "maintenance/postal/AddressBlocks.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace qel::maintenance {

using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyNameField;

QStringList BlockFields(const AddressBlock& block)
{
    QStringList fields;
    for (const char* field : {block.address1, block.address2, block.city, block.state, block.zip, block.deliveryPoint})
        fields << QString::fromLatin1(field);
    return fields;
}

std::vector<HouseholdAddresses> ReadHouseholdAddresses(qel::db::Connection& connection)
{
    qel::db::Select s(connection, QStringLiteral("FamilyRecords"));
    s.column(FamilyIdField).column(FamilyNameField);
    for (const AddressBlock& block : AddressBlocks)
        for (const QString& field : BlockFields(block))
            s.column(field);
    qel::db::Query rows(connection);
    rows.setSelect(s);
    rows.setSortOrder({FamilyNameField, FamilyIdField});
    rows.open();
    std::vector<HouseholdAddresses> households;
    for (rows.first(); !rows.eof(); rows.next()) {
        HouseholdAddresses household;
        household.familyId = rows.value(0).toInt();
        household.familyName = rows.value(1).toString();
        int column = 2;
        for (BlockValues& block : household.blocks)
            for (QString* value : {&block.address1, &block.address2, &block.city, &block.state, &block.zip,
                                   &block.deliveryPoint})
                *value = rows.value(column++).toString();
        households.push_back(std::move(household));
    }
    return households;
}

} // namespace qel::maintenance

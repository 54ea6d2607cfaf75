/*
 * Reads every household from FamilyRecords: its key, its name, and for each of the three blocks
 * the six block fields plus the country. Rows are sorted by family name and then by key and copied
 * into memory. Column positions are looked up once by field name, so the values land in
 * BlockValues in the order that BlockFields gives.
 */
#include "maintenance/postal/AddressBlocks.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace qel::maintenance {

using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyNameField;

// Only the six stored values, in BlockValues order. The type word, caption and country are left
// out.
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
    // The select holds the key, the name, and then seven columns per block: the six BlockFields
    // and the country. That makes 2 + 3 × 7 = 23 columns.
    s.column(FamilyIdField).column(FamilyNameField);
    for (const AddressBlock& block : AddressBlocks) {
        for (const QString& field : BlockFields(block))
            s.column(field);
        s.column(QString::fromLatin1(block.country));
    }
    qel::db::Query rows(connection);
    rows.setSelect(s);
    // Households with the same name come out in key order.
    rows.setSortOrder({FamilyNameField, FamilyIdField});
    rows.open();
    // Each block's fields, found once by name, in the order of BlockFields.
    const int familyId = rows.requireField(FamilyIdField);
    const int familyName = rows.requireField(FamilyNameField);
    // Looking the positions up by name means the reading below does not depend on the column order
    // of the result.
    std::vector<QList<int>> blockColumns;
    std::vector<int> countryColumns;
    for (const AddressBlock& block : AddressBlocks) {
        QList<int> columns;
        for (const QString& field : BlockFields(block))
            columns << rows.requireField(field);
        blockColumns.push_back(columns);
        countryColumns.push_back(rows.requireField(QString::fromLatin1(block.country)));
    }
    std::vector<HouseholdAddresses> households;
    for (rows.first(); !rows.eof(); rows.next()) {
        HouseholdAddresses household;
        household.familyId = rows.value(familyId).toInt();
        household.familyName = rows.value(familyName).toString();
        // Block b here matches AddressBlocks[b], because blockColumns was filled in the same
        // order.
        for (size_t b = 0; b < std::size(household.blocks); ++b) {
            BlockValues& block = household.blocks[b];
            const QList<int>& columns = blockColumns[b];
            // Both this array and each block's columns hold six entries in BlockFields order, so
            // columns[i] fills the matching member.
            QString* values[] = {&block.address1, &block.address2, &block.city, &block.state, &block.zip, &block.deliveryPoint};
            for (qsizetype i = 0; i < columns.size(); ++i)
                *values[i] = rows.value(columns[i]).toString();
            household.countries[b] = rows.value(countryColumns[b]).toString();
        }
        households.push_back(std::move(household));
    }
    return households;
}

} // namespace qel::maintenance

/*
 * Reads all households once, then offers each address block that has a second line to the editor.
 * Abort ends the walk. Save writes address1, address2, city, state and zip to that household's row
 * by its key straight away; the delivery point is not written. Progress is reported every 30
 * households and once at the end unless the walk was aborted.
 */
#include "maintenance/postal/AddressTest.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"

namespace qel::maintenance {

using qel::db::Filter;
using qel::db::Op;

namespace {

// With 95 households, progress reports 30, 60 and 90, then 95 at the end.
constexpr int HouseholdsPerProgressReport = 30;

} // namespace

AddressTestOutcome AddressTest(qel::db::Connection& connection, const BlockEditor& editor, const ScanProgress& progress)
{
    const std::vector<HouseholdAddresses> households = ReadHouseholdAddresses(connection);
    const int total = int(households.size());
    const qel::db::TableDef& table = *qel::core::schema::findTable(QStringLiteral("FamilyRecords"));
    AddressTestOutcome outcome;
    for (const HouseholdAddresses& household : households) {
        // The count rises before any block is shown, so after an abort it includes the household
        // being edited.
        if (++outcome.households % HouseholdsPerProgressReport == 0 && progress)
            progress(outcome.households, total);
        // Checking aborted here stops the remaining blocks of the same household.
        for (size_t b = 0; b < AddressBlocks.size() && !outcome.aborted; ++b) {
            // A block without a second line is not shown.
            if (household.blocks[b].address2.isEmpty())
                continue;
            const BlockAnswer answer = editor(household.familyName, b, household.blocks[b]);
            if (answer.button == BlockAnswer::Button::Abort) {
                outcome.aborted = true;
            } else if (answer.button == BlockAnswer::Button::Save) {
                const AddressBlock& block = AddressBlocks[b];
                const BlockValues& v = answer.values;
                // Only the row with this household's key changes. written counts saved blocks, so
                // one household can add up to 3.
                qel::db::RowSet(connection, table,
                                Filter::where(qel::core::schema::FamilyIdField, Op::Equal, household.familyId))
                    .update({{QString::fromLatin1(block.address1), v.address1},
                             {QString::fromLatin1(block.address2), v.address2},
                             {QString::fromLatin1(block.city), v.city},
                             {QString::fromLatin1(block.state), v.state},
                             {QString::fromLatin1(block.zip), v.zip}});
                ++outcome.written;
            }
        }
        if (outcome.aborted)
            break;
    }
    // An aborted walk gets no final report.
    if (progress && !outcome.aborted)
        progress(outcome.households, total);
    return outcome;
}

} // namespace qel::maintenance

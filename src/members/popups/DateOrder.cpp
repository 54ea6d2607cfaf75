/*
 * Flips a table between the person ascending and reverse ID orders.
 */
#include "members/popups/DateOrder.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Table.h"

namespace qel::members {

using namespace qel::core;

void SwitchDateOrder(qel::db::Table& table)
{
    // Compared case-insensitively; any other index counts as not reversed, so the first click
    // always selects the reverse order.
    const bool reversed = table.indexName().compare(schema::IndivIdReverseOrder, Qt::CaseInsensitive) == 0;
    table.setIndexName(reversed ? schema::IndivIdOrder : schema::IndivIdReverseOrder);
}

} // namespace qel::members

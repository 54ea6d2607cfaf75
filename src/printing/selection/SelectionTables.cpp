/*
 * Opens the detail tables that the print-names selection needs, each detached from its master and
 * ordered by person id, and later closes them and links them back to the person table by person
 * id. OpenSelectionTables also frees the person table itself, opens the QL table in person-id
 * order and opens the macros table on its first record. CloseSelectionTables undoes this for the
 * tables it lists and closes the macros table.
 */
#include "printing/selection/SelectionTables.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Error.h"

using namespace qel::core;

namespace qel::printing {

using qel::core::schema::IndivIdField;
using qel::core::schema::IndivIdOrder;

namespace {

// The master link is removed after opening and the person-id index is set last, so the table spans
// every person in that order.
void openDetached(qel::db::Table& t)
{
    t.open();
    t.removeMasterLink();
    t.setIndexName(IndivIdOrder);
}

// The table is closed before the master link is restored, so it reopens limited to the current
// person.
void closeAttached(TDM& dm, qel::db::Table& t)
{
    t.close();
    t.setMasterLink(*dm.tbIndivInfo, IndivIdField);
}

} // namespace

void OpenSelectionTables(TDM& dm)
{
    for (qel::db::Table* t : {dm.tbOffices, dm.tbTalents, dm.tbActivities, dm.tbUser1, dm.tbUser2})
        openDetached(*t);
    // A database error here is swallowed, so the attendance, QL and macros tables still open.
    try {
        openDetached(*dm.tbVisitation);
    } catch (const qel::db::DatabaseError&) {
        // Older data sets may lack the visits table; the visitation output then finds no visits.
    }
    openDetached(*dm.tbAttendance);
    dm.tbIndivInfo->removeMasterLink();
    // For this table the index is set before opening and the master link is dropped afterwards.
    dm.tbQL->setIndexName(IndivIdOrder);
    dm.tbQL->open();
    dm.tbQL->removeMasterLink();
    dm.tbMacros->setIndexName(QStringLiteral("Macro Name Order"));
    dm.tbMacros->open();
    // Leaves the macros table positioned on its first macro in name order.
    dm.tbMacros->first();
}

void CloseSelectionTables(TDM& dm)
{
    for (qel::db::Table* t : {dm.tbOffices, dm.tbTalents, dm.tbActivities, dm.tbUser1, dm.tbUser2,
                              dm.tbVisitation, dm.tbQL})
        closeAttached(dm, *t);
    dm.tbMacros->close();
}

} // namespace qel::printing

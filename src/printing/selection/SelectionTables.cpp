#include "printing/selection/SelectionTables.h"

#include "core/data/TDM.h"
#include "platform/db/Error.h"

using namespace qel::core;

namespace qel::printing {

namespace {

const QString ByPerson = QStringLiteral("Indiv ID Num Order");
const QString PersonKey = QStringLiteral("Indiv ID Num");

void openDetached(qel::db::Table& t)
{
    t.open();
    t.removeMasterLink();
    t.setIndexName(ByPerson);
}

void closeAttached(TDM& dm, qel::db::Table& t)
{
    t.close();
    t.setMasterLink(*dm.tbIndivInfo, PersonKey);
}

} // namespace

void OpenSelectionTables(TDM& dm)
{
    for (qel::db::Table* t : {dm.tbOffices, dm.tbTalents, dm.tbActivities, dm.tbUser1, dm.tbUser2})
        openDetached(*t);
    try {
        openDetached(*dm.tbVisitation);
    } catch (const qel::db::DatabaseError&) {
        // Older data sets may lack the visits table; the visitation output then finds no visits.
    }
    openDetached(*dm.tbAttendance);
    dm.tbIndivInfo->removeMasterLink();
    dm.tbQL->setIndexName(ByPerson);
    dm.tbQL->open();
    dm.tbQL->removeMasterLink();
    dm.tbMacros->setIndexName(QStringLiteral("Macro Name Order"));
    dm.tbMacros->open();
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

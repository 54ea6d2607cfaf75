/*
 * Gives the quick-list windows two things: a titled group box around one widget, and a pair of
 * calls that borrow the shared quick-list table from the records window. Each window opens the
 * table with OpenSharedQuickList when it shows and gives it back with ReleaseSharedQuickList when
 * it closes.
 */
#include "members/quicklist/QuickListWindow.h"

#include "core/data/TDM.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Table.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;

QGroupBox* TitledGroup(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

void OpenSharedQuickList(const QString& indexName)
{
    qel::db::Table& quickList = *Program().DM->tbQL;
    // The link to the person is removed first, so every row is reachable under the new order.
    quickList.removeMasterLink();
    quickList.setIndexName(indexName);
    quickList.setFiltered(false);
    if (!quickList.isOpen())
        quickList.open();
}

void ReleaseSharedQuickList()
{
    qel::db::Table& quickList = *Program().DM->tbQL;
    try {
        quickList.setFiltered(false);
        // The table is linked to the current person again before it is closed.
        quickList.setMasterLink(*Program().DM->tbIndivInfo, IndivIdField);
        quickList.close();
    } catch (const qel::db::Error&) {
        // Nothing is pending in the quick-list table: the windows save each change as it is made.
    }
}

} // namespace qel::members

/*
 * Closes, for the life of the object, the open lookup views whose table is one of those given, and
 * opens the same views again when the object is destroyed.
 */
#include "maintenance/datafiles/LookupTablesClosed.h"

#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/state/MembersState.h"

#include <QDebug>

namespace qel::maintenance {

using namespace qel::members;

using qel::db::Table;

// A view is matched by table definition name, not by pointer, since the lookups hold Table objects
// of their own on the same tables. Only views that are open are closed and remembered.
LookupTablesClosed::LookupTablesClosed(const QList<Table*>& tables)
{
    QList<Table*> views;
    if (Members().FamilyNameLookupForm)
        views << Members().FamilyNameLookupForm->tbFamilyInfo();
    if (Members().IndividualNameLookupForm)
        views << Members().IndividualNameLookupForm->tbIndivInfo();
    for (Table* view : views) {
        if (!view || !view->isOpen())
            continue;
        for (const Table* table : tables)
            if (table->definition().name == view->definition().name) {
                view->close();
                closed_ << view;
                break;
            }
    }
}

// A QPointer that went null means the view object was destroyed meanwhile and is skipped. A reopen
// error is only logged, so the destructor never throws.
LookupTablesClosed::~LookupTablesClosed()
{
    for (const QPointer<Table>& view : closed_) {
        if (!view)
            continue;
        try {
            view->open();
        } catch (const qel::db::Error& e) {
            // The lookup opens its view again when it is next shown.
            qWarning().noquote() << "lookup view not reopened:" << e.userMessage();
        }
    }
}

} // namespace qel::maintenance

#include "members/lookup/NameLookups.h"

#include "members/lookup/TFamilyNameLookupForm.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "platform/db/Error.h"

void CreateNameLookups(qel::db::Connection& connection, QWidget* owner)
{
    delete IndividualNameLookupForm.data();
    delete FamilyNameLookupForm.data();
    try {
        IndividualNameLookupForm = new TIndividualNameLookupForm(connection, owner);
    } catch (const qel::db::Error&) {
        IndividualNameLookupForm = nullptr;
    }
    try {
        FamilyNameLookupForm = new TFamilyNameLookupForm(connection, owner);
    } catch (const qel::db::Error&) {
        FamilyNameLookupForm = nullptr;
    }
}

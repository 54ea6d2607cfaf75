#include "printing/text/PersonDetailTables.h"

#include "core/schema/SchemaCatalogue.h"

using namespace qel::core;

namespace qel::printing {

PersonDetailTables::PersonDetailTables(qel::db::Connection& connection)
    : people_(connection, *schema::findTable(QStringLiteral("Individuals")))
    , families_(connection, *schema::findTable(QStringLiteral("FamilyRecords")))
{
    people_.open();
    people_.setIndexName(QStringLiteral("Indiv ID Num Order"));
    families_.open();
    families_.setIndexName(QStringLiteral("Family ID Num Order"));
}

bool PersonDetailTables::fill(PersonDetailRecord& record, qint32 personId, qint32 familyId)
{
    return FillPersonDetailRecord(record, personId, familyId, people_, families_);
}

} // namespace qel::printing

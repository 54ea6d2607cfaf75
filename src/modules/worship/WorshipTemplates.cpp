/*
 * Loads a saved template's elements into an event and clears an event's elements, both through
 * RowSet over schema tables looked up by name. LoadTemplate reads the template's rows and copies
 * the shared text fields into event elements; ClearAllElements deletes by event id. Each returns a
 * row count.
 */
#include "modules/worship/WorshipTemplates.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"

namespace qel::modules {

using qel::db::Filter;
using qel::db::Op;
using qel::db::RowSet;

namespace {

const qel::db::TableDef& table(const char* name)
{
    return *qel::core::schema::findTable(QString::fromLatin1(name));
}

} // namespace

int LoadTemplate(qel::db::Connection& connection, qint32 templateId, qint32 eventId)
{
    // Ordering by template element id keeps the template's order; each copied row gets Event ID
    // Num set to eventId, so the event's existing elements are left in place.
    return RowSet(connection, table("WorshipTemplateElements"), Filter::where("Template ID Num", Op::Equal, templateId))
        .orderedBy({QStringLiteral("Template Element ID Num")})
        .copyTo(table("WorshipEventElements"), qel::core::schema::TemplateElementFields,
                {{QStringLiteral("Event ID Num"), eventId}});
}

int ClearAllElements(qel::db::Connection& connection, qint32 eventId)
{
    return RowSet(connection, table("WorshipEventElements"), Filter::where("Event ID Num", Op::Equal, eventId)).remove();
}

} // namespace qel::modules

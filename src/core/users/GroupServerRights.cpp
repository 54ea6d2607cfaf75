#include "GroupServerRights.h"

#include "GroupRightsPolicy.h"
#include "UserGroups.h"

#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaUpgrade.h"
#include "platform/db/Connection.h"

namespace qel::core {

namespace {

// The columns the group may read: every one (an empty list), all but those withheld, or none.
qel::db::ColumnRight readableColumns(const GroupRightsPolicy& policy, const qel::db::TableDef& table)
{
    if (policy.refuseOpen(table.name))
        return {};
    QStringList allowed;
    for (const qel::db::FieldDef& field : table.fields)
        if (!policy.withholdsField(table.name, field.name))
            allowed << field.name;
    if (allowed.size() == table.fields.size())
        allowed.clear();
    return {true, allowed};
}

// The columns the group may write: every one (an empty list), some, or none.
qel::db::ColumnRight writableColumns(const GroupRightsPolicy& policy, const qel::db::TableDef& table)
{
    QStringList allowed;
    for (const qel::db::FieldDef& field : table.fields)
        if (!policy.refusePost(table.name, {field.name}))
            allowed << field.name;
    if (allowed.isEmpty())
        return {};
    if (allowed.size() == table.fields.size())
        allowed.clear();
    return {true, allowed};
}

} // namespace

QList<qel::db::TableRights> ServerTableRights(const QString& group)
{
    const GroupRightsPolicy policy(group);
    QList<qel::db::TableRights> rights;
    for (const QList<qel::db::TableDef>* tables : {&schema::dataSetTables(), &schema::dictionaryTableDefs()})
        for (const qel::db::TableDef& table : *tables) {
            if (!schema::isTemplateTable(table))
                continue; // made only in the export's own file
            qel::db::TableRights right;
            right.table = table.name;
            right.read = readableColumns(policy, table);
            right.insert = writableColumns(policy, table);
            right.update = right.insert;
            right.remove = !policy.refuseDelete(table.name);
            rights << right;
        }
    return rights;
}

std::optional<std::chrono::milliseconds> ServerTimeLimit(const QString& group)
{
    return GroupRightsPolicy(group).statementTimeLimit();
}

void SetUpGroupRoles(qel::db::Connection& owner)
{
    const qel::db::ServerRoles roles(owner);
    for (const UserGroupDef& group : AllUserGroups())
        roles.setGroupRights(QString::fromLatin1(group.name), ServerTableRights(QString::fromLatin1(group.name)));
    // An earlier program would read the columns kept from a group, and give the groups whole tables.
    RequireProgramVersion(owner, schema::ColumnRightsVersion);
}

} // namespace qel::core

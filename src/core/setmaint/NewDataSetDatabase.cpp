/*
 * Fills an empty database in one transaction. It creates every template table and every dictionary
 * table, then inserts the single rows of schema info, PickLists and BackupInfo. It then installs
 * the user dictionary, switches login on, adds the admin user and sets up the table locks, and
 * finally commits.
 */
#include "NewDataSetDatabase.h"

#include "core/picklists/PickListDefaults.h"
#include "core/schema/NewDataSet.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/TableLockSetup.h"
#include "core/users/DataSetUsers.h"
#include "core/users/UserGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace qel::core {

using qel::db::Dialect;

namespace {

void writePickListsRow(qel::db::Connection& connection)
{
    QStringList fields;
    QVariantList values;
    // One column per pick list, in AllPickLists order; a list without a default gets an empty
    // string rather than null.
    for (PickListId id : AllPickLists()) {
        fields << PickListMemoName(id);
        values << PickListDefaultMemo(id).value_or(QString());
    }
    connection.exec(Dialect::insertStatement(QStringLiteral("PickLists"), fields), values);
}

void writeBackupInfoRow(qel::db::Connection& connection)
{
    // Only the seven counters and switches are given, all 0; the two backup dates stay unset.
    connection.exec(Dialect::insertStatement(QStringLiteral("BackupInfo"),
                                             {"Current Session Talley", "Current Record Talley", "Sessions",
                                              "Records Added", "Day of the Week", "After Deposit Record Printed",
                                              "Deposit Record Printed"}),
                    {0, 0, 0, 0, 0, 0, 0});
}

} // namespace

void CreateDataSetDatabase(qel::db::Connection& connection, const QString& adminPassword)
{
    qel::db::Transaction work(connection);
    for (const auto& table : schema::dataSetTables())
        if (schema::isTemplateTable(table))
            connection.createTable(table);
    for (const auto& table : schema::dictionaryTableDefs())
        connection.createTable(table);

    // A new set starts at the current layout and demands only OldestProgramVersion, so programs of
    // version 3 on may open it.
    connection.exec(Dialect::insertStatement(QString::fromLatin1(schema::SchemaInfoTable),
                                             {"Schema Version", "Oldest Program Version"}),
                    {schema::SchemaVersion, schema::OldestProgramVersion});
    writePickListsRow(connection);
    writeBackupInfoRow(connection);

    DataSetUsers users(connection);
    users.installDictionary();
    users.setLoginRequired(true);
    users.addUser(QString::fromLatin1(DefaultAdminUser), adminPassword, QString::fromLatin1(AdministrativeGroup));
    SetUpTableLocks(connection);
    work.commit();
}

} // namespace qel::core

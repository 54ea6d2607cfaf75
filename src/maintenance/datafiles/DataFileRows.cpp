/*
 * Holds the fixed list of data-file rows and the actions on them. Each row names one or two table
 * members of the data module through pointers to members, so every action first resolves the row
 * against the TDM it is given. Every action closes the name lookups' views of the row's tables for
 * its whole run through LookupTablesClosed, then re-indexes, clears or packs the tables in row
 * order. RebuildIndexes works from the separate IndexedTables list of schema names instead,
 * resolving each through TableByName.
 */
#include "maintenance/datafiles/DataFileRows.h"

#include "maintenance/datafiles/LookupTablesClosed.h"
#include "platform/db/Ddl.h"
#include "platform/db/RowSet.h"
#include "platform/db/ExclusiveUse.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CountedChange.h"

#include <memory>
#include <vector>

namespace qel::maintenance {

using qel::core::TDM;
using qel::db::Table;

namespace {

// Builds one part of a row; an index name left as nullptr means no index is selected before that
// part's re-index or pack.
constexpr DataFileTable one(Table* TDM::*table, const char* reindexIndex = nullptr, const char* packIndex = nullptr)
{
    return {table, reindexIndex, packIndex};
}

// A row whose second part is this has one table only: tablesOf and partsOf test second.table and
// skip the part.
constexpr DataFileTable none{nullptr, nullptr, nullptr};

// Resolves the row's members against dm, first table then second; at() throws std::out_of_range
// for a row outside 0 to 29. For example, row 17 ("Contributions") gives tbConRecs then
// tbConSplits.
QList<Table*> tablesOf(TDM& dm, int row)
{
    const DataFileRow& r = DataFileRows.at(size_t(row));
    QList<Table*> tables{dm.*(r.first.table)};
    if (r.second.table)
        tables << dm.*(r.second.table);
    return tables;
}

// Same order as tablesOf, but gives the static parts with their index names; the pointers point
// into DataFileRows, so they stay valid after return.
QList<const DataFileTable*> partsOf(const DataFileRow& row)
{
    QList<const DataFileTable*> parts{&row.first};
    if (row.second.table)
        parts << &row.second;
    return parts;
}

} // namespace

// A row's position here is the row number that the list shows and the actions take. Row 0 gets the
// special question in ClearDataFileQuestion, and rows 0 to 16 get the open-table check in
// CheckClearDataFileRow. Only the family, individuals and attendance rows are reopened after a
// re-index.
const std::array<DataFileRow, DataFileRowCount> DataFileRows{{
    {"Family data", one(&TDM::tbFamilyInfo), none, true},
    {"Individuals", one(&TDM::tbIndivInfo), none, true},
    {"Offices", one(&TDM::tbOffices), none, false},
    {"Offices history", one(&TDM::tbOfficesHistory), none, false},
    {"Offices interest", one(&TDM::tbOfficesInterest), none, false},
    {"Talents", one(&TDM::tbTalents), none, false},
    {"Activities", one(&TDM::tbActivities), none, false},
    {"User 1", one(&TDM::tbUser1), none, false},
    {"User 2", one(&TDM::tbUser2), none, false},
    {"Attendance", one(&TDM::tbAttendance), none, true},
    {"Visitation", one(&TDM::tbVisitation), none, false},
    {"Archive", one(&TDM::tbArchive), none, false},
    {"Address changes", one(&TDM::tbAddChanges), none, false},
    {"Visitor attendance", one(&TDM::tbVisAtt), none, false},
    {"ChildRegistry", one(&TDM::tbChildReg), none, false},
    {"Organizations", one(&TDM::tbOrg, "Org Name Order", "Org Name Order"), none, false},
    {"Quick List", one(&TDM::tbQL, "QL ID Num Order"), none, false},
    {"Contributions", one(&TDM::tbConRecs, "Con ID Num Order", "Con ID Num Order"),
     one(&TDM::tbConSplits, "Split ID Num Order", "Split ID Num Order"), false},
    {"Pledges", one(&TDM::tbConPledges, "Pledge Account Order", "Pledge Account Order"), none, false},
    {"Nominating Committees", one(&TDM::tbNomComID), none, false},
    {"Nominating Committee Members", one(&TDM::tbNomComMem), none, false},
    {"Nominating Committee Offices List", one(&TDM::tbNomComOff), none, false},
    {"Worship Events", one(&TDM::tbEvents), none, false},
    {"Worship Elements", one(&TDM::tbElements), none, false},
    {"Worship Groups", one(&TDM::tbGroups), none, false},
    {"Praise Teams", one(&TDM::tbPraise), none, false},
    {"Worship Templates", one(&TDM::tbTemplates), one(&TDM::tbTemplateElements), false},
    {"Pictorial directory definition", one(&TDM::tbPicDir), none, false},
    {"Christian Learning data", one(&TDM::tbLearning), none, false},
    {"Christian Learning definitions", one(&TDM::tbLearningTM), one(&TDM::tbLearningTD), false},
}};

// These are schema table names, not row texts. The list includes "Schools", which has no row in
// DataFileRows, and it splits some rows into their own entries (ContribRecords and ContribSplits,
// LearningTD and LearningTM).
const std::array<const char*, 34> IndexedTables{
    "FamilyRecords",  "Individuals",      "Offices",          "OfficesHistory",         "OfficesInterest",
    "Talents",        "Activities",       "User1",            "User2",                  "Attendance",
    "Visits",         "Archive",          "AddressChanges",   "VisitorAttendance",      "ChildRegistry",
    "PictorialDirectoryInfo", "Organizations", "ContribRecords", "ContribSplits",       "ContribPledges",
    "QuickList",      "Schools",          "NomComID",         "NomComMembers",          "NomComOffices",
    "WorshipEvents",  "WorshipEventElements", "WorshipGroups", "WorshipPraise",         "WorshipTemplates",
    "WorshipTemplateElements", "Learning", "LearningTD",      "LearningTM",
};

// Gives one text per row in array order, so the index of a list item equals its row here.
QStringList DataFileRowTexts()
{
    QStringList texts;
    for (const DataFileRow& row : DataFileRows)
        texts << QString::fromLatin1(row.text);
    return texts;
}

// The lookup views stay closed until the loop ends. Each part's index is set just before that part
// is re-indexed. If the second table fails, the first stays re-indexed.
void ReindexDataFileRow(TDM& dm, int row)
{
    const DataFileRow& r = DataFileRows.at(size_t(row));
    const LookupTablesClosed lookups(tablesOf(dm, row));
    for (const DataFileTable* part : partsOf(r)) {
        Table& table = *(dm.*(part->table));
        if (part->reindexIndex)
            table.setIndexName(QString::fromLatin1(part->reindexIndex));
        // The main tables stay open for the rest of the program.
        if (r.reopenAfterReindex)
            dm.ReIndexAndOpen(table);
        else
            dm.ReIndex(table);
    }
}

// Delete rights are checked for every table of every row before the open test, so a group without
// the right is told that first, even when a table is also open. For row 17 and above, only the
// rights are checked.
void CheckClearDataFileRow(TDM& dm, int row)
{
    for (const Table* table : tablesOf(dm, row))
        qel::db::RowSet(dm.QELDatabase(), table->definition()).checkRemove();
    // These rows take sole use of a table without closing it first; the others close theirs.
    constexpr int LastRowClearedInPlace = 16;
    if (row > LastRowClearedInPlace)
        return;
    for (const Table* table : tablesOf(dm, row))
        if (table->isOpen())
            throw qel::db::UsageError(
                QStringLiteral("\"%1\" is open and cannot be cleared. Close it on the Open/Close page first.\r"
                               "Nothing was cleared.")
                    .arg(QString::fromLatin1(DataFileRows.at(size_t(row)).text)));
}

// Counts only; nothing is deleted here. An error from a count reaches the caller, which then asks
// no question.
QString ClearDataFileQuestion(TDM& dm, int row)
{
    using qel::ui::countOf;
    qel::db::Connection& connection = dm.QELDatabase();
    QString what;
    if (row == 0) {
        // For example, 3 households whose 7 members have a Family ID Num found in FamilyRecords
        // give a text that names 3 families and 7 people, with countOf given the singular and
        // plural words.
        const qint64 families = dm.FamilyCount();
        // The people of the households that go: nothing else tells them apart afterwards.
        const qint64 people =
            connection
                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (SELECT %2 FROM %3)")
                            .arg(qel::db::Dialect::quote(QStringLiteral("Individuals")),
                                 qel::db::Dialect::quote(QStringLiteral("Family ID Num")),
                                 qel::db::Dialect::quote(QStringLiteral("FamilyRecords"))))
                .toLongLong();
        what = QStringLiteral("This deletes %1 and leaves %2 without a family.")
                   .arg(countOf(families, QStringLiteral("family"), QStringLiteral("families")),
                        countOf(people, QStringLiteral("person"), QStringLiteral("people")));
    } else {
        // A two-table row adds both counts; for "Contributions" the records and their splits are
        // summed into one number of entries.
        qint64 rows = 0;
        for (const Table* table : tablesOf(dm, row))
            rows += qel::db::RowSet(connection, table->definition()).count();
        what = QStringLiteral("This deletes %1 of \"%2\".")
                   .arg(countOf(rows, QStringLiteral("entry"), QStringLiteral("entries")),
                        QString::fromLatin1(DataFileRows.at(size_t(row)).text));
    }
    // "\r" breaks the line in the prompt, as in the other messages of this code.
    return what + QStringLiteral("\rAre you sure? There is no undo for this action!");
}

// The order matters: the row is checked while the lookup views are still open, then the views are
// closed, and only then are the tables emptied together.
void ClearDataFileRow(TDM& dm, int row)
{
    CheckClearDataFileRow(dm, row);
    const LookupTablesClosed lookups(tablesOf(dm, row));
    dm.ClearTablesTogether(tablesOf(dm, row));
}

// Two passes: every part's pack index is set before any table is packed, so for a two-table row
// both indexes are selected before the first pack. The result holds the name of each table whose
// PackFile returned false.
QStringList PackDataFileRow(TDM& dm, int row)
{
    const DataFileRow& r = DataFileRows.at(size_t(row));
    const LookupTablesClosed lookups(tablesOf(dm, row));
    for (const DataFileTable* part : partsOf(r))
        if (part->packIndex)
            (dm.*(part->table))->setIndexName(QString::fromLatin1(part->packIndex));
    QStringList unindexed;
    for (const DataFileTable* part : partsOf(r)) {
        Table& table = *(dm.*(part->table));
        if (!dm.PackFile(table))
            unindexed << table.definition().name;
    }
    return unindexed;
}

// All 34 names are resolved before anything is closed, so an unknown name throws with nothing
// changed.
void RebuildIndexes(TDM& dm)
{
    QList<Table*> tables;
    for (const char* name : IndexedTables) {
        Table* table = dm.TableByName(QString::fromLatin1(name));
        if (!table)
            throw qel::db::UsageError(QStringLiteral("No table %1 in the data module.").arg(QString::fromLatin1(name)));
        tables << table;
    }
    const LookupTablesClosed lookups(tables);
    // Each ExclusiveUse lives until the function returns. Because `held` is declared after
    // `lookups`, sole use of the tables ends before the lookup views are opened again.
    std::vector<std::unique_ptr<qel::db::ExclusiveUse>> held;
    for (Table* table : tables) {
        held.push_back(std::make_unique<qel::db::ExclusiveUse>(*table));
        table->open();
    }
    qel::db::Connection& connection = dm.QELDatabase();
    const qel::db::Dialect& dialect = connection.dialect();
    // The commit comes only after every table's indexes are dropped and created, so a failure on
    // any table stops the work before the commit.
    qel::db::Transaction work(connection);
    for (Table* table : tables) {
        const qel::db::TableDef& def = table->definition();
        // IF EXISTS lets a missing index pass, so a set whose indexes were already partly dropped
        // can still be rebuilt.
        for (const qel::db::IndexDef& index : def.indexes)
            connection.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                                .arg(qel::db::Dialect::quote(qel::db::Ddl::indexName(def, index, dialect))));
        // The indexes are created again from the table's schema definition, for the connection's
        // dialect.
        for (const QString& statement : qel::db::Ddl::createIndexes(def, dialect))
            connection.exec(statement);
    }
    work.commit();
}

} // namespace qel::maintenance

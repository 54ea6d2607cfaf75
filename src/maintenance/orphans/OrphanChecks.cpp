/*
 * Finds two kinds of broken link between households and people, each with one NOT EXISTS query,
 * and turns every result row into an OrphanLine that holds the printed columns and the row's key.
 * The form shows these lines in its list box and hands the same lines to PrintOrphanList, so the
 * printout matches what is on screen. DeleteOrphanedName removes one listed person, together with
 * the person's list rows, inside a transaction. It checks the orphan condition again at that
 * point, so a list that has gone stale cannot delete someone who has since been given a household.
 */
#include "maintenance/orphans/OrphanChecks.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/household/DeleteFamilyWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ResultColumn.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportCanvas.h"

#include <QSqlQuery>

namespace qel::maintenance {

using namespace qel::members;

using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyNameField;
using qel::core::schema::FamilyTable;
using qel::core::schema::FirstNameField;
using qel::core::schema::IndivIdField;
using qel::core::schema::LastNameField;
using qel::core::schema::PersonTable;
using qel::db::Dialect;
using qel::db::Filter;
using qel::db::Op;
using qel::db::resultColumn;

namespace {

const qel::db::TableDef& table(const QString& name)
{
    // The result of the catalogue lookup is dereferenced as it is, so every name passed here is
    // one of the schema's table constants.
    return *qel::core::schema::findTable(name);
}

Filter withoutFamily()
{
    // Matches rows for which the household table holds no row with the same Family ID field. It is
    // the RowSet form of the anti-join in OrphanedNames.
    return !Filter::exists(table(FamilyTable), {FamilyIdField});
}

Filter withoutPeople()
{
    return !Filter::exists(table(PersonTable), {FamilyIdField});
}

QString idText(const QVariant& id)
{
    // A null ID prints as an empty column rather than "0". This way a person whose household ID
    // was never set shows a blank Family ID.
    return id.isNull() ? QString() : QString::number(id.toLongLong());
}

} // namespace

// A person whose Family ID is null is listed too: "f.id = NULL" is never true, so NOT EXISTS
// holds. For example, Ann Smith with ID 12 and no household ID becomes the columns "Smith, Ann",
// "12" and "".
QList<OrphanLine> OrphanedNames(qel::db::Connection& connection)
{
    // A plain equality, so that each person costs one key look-up in the households.
    QSqlQuery rows = connection.exec(
        QStringLiteral("SELECT i.%1, i.%2, i.%3, i.%4 FROM %5 i WHERE NOT EXISTS (SELECT 1 FROM %6 f WHERE f.%2 = i.%2) "
                       "ORDER BY i.%1")
            .arg(Dialect::quote(IndivIdField), Dialect::quote(FamilyIdField), Dialect::quote(LastNameField),
                 Dialect::quote(FirstNameField), Dialect::quote(PersonTable), Dialect::quote(FamilyTable)));
    // Columns are found by name in the result, so these reads do not depend on the order of the
    // SELECT list.
    const int indivId = resultColumn(rows, IndivIdField);
    const int familyId = resultColumn(rows, FamilyIdField);
    const int lastName = resultColumn(rows, LastNameField);
    const int firstName = resultColumn(rows, FirstNameField);
    QList<OrphanLine> lines;
    while (rows.next())
        lines.append({{rows.value(lastName).toString() + QStringLiteral(", ") + rows.value(firstName).toString(),
                       idText(rows.value(indivId)), idText(rows.value(familyId))},
                      qint32(rows.value(indivId).toLongLong())});
    return lines;
}

// Households that share a name under the key expression are ordered by ID, which keeps the order
// of the list the same from one run to the next.
QList<OrphanLine> FamiliesWithoutIndividuals(qel::db::Connection& connection)
{
    // In the order of the household name index, names equal but for case by their key.
    const QString nameOrder = connection.dialect().keyExpression(*table(FamilyTable).field(FamilyNameField));
    QSqlQuery rows = connection.exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE NOT EXISTS (SELECT 1 FROM %4 i WHERE i.%1 = %3.%1) ORDER BY %5, %1")
            .arg(Dialect::quote(FamilyIdField), Dialect::quote(FamilyNameField), Dialect::quote(FamilyTable),
                 Dialect::quote(PersonTable), nameOrder));
    const int familyId = resultColumn(rows, FamilyIdField);
    const int familyName = resultColumn(rows, FamilyNameField);
    QList<OrphanLine> lines;
    while (rows.next())
        lines.append({{rows.value(familyName).toString(), idText(rows.value(familyId))},
                      qint32(rows.value(familyId).toLongLong())});
    return lines;
}

bool AnyFamilyWithoutIndividuals(qel::db::Connection& connection)
{
    // Uses the same "no people" condition as FamiliesWithoutIndividuals, but only counts the rows
    // instead of reading them.
    return qel::db::RowSet(connection, table(FamilyTable), withoutPeople()).count() > 0;
}

// The person row is removed first, and its count decides what follows. The list tables are cleared
// only when a row with this ID was still without a household. Both steps are committed together.
bool DeleteOrphanedName(qel::db::Connection& connection, qint32 indivId)
{
    const Filter ofPerson = Filter::where(IndivIdField, Op::Equal, indivId);
    qel::db::Transaction work(connection);
    // A person given a household meanwhile (by another workstation) is no orphan any more.
    if (qel::db::RowSet(connection, table(PersonTable), ofPerson && withoutFamily()).remove() == 0)
        return false;
    // Every person-list table is cleared by the person's ID. A table with no rows for the person
    // is simply left as it is.
    for (const QString& list : PersonListTables)
        qel::db::RowSet(connection, table(list), ofPerson).remove();
    work.commit();
    return true;
}

// The tab stops put the name at 0.65 with width 3.25, the first ID at 3.9 with width 1.1, and the
// second ID at 5.0 with width 1.0. The leading tab of each line moves to the first stop.
void PrintOrphanList(qel::report::ReportCanvas& canvas, OrphanListKind kind, const QList<OrphanLine>& lines)
{
    using qel::report::TabStop;
    canvas.setMargins(0.65, 0.65, 0.65, 0.65);
    canvas.clearTabs();
    canvas.addTab(TabStop::at(0.65, 3.25));
    canvas.addTab(TabStop::at(0.65 + 3.25, 1.1));
    canvas.addTab(TabStop::at(0.65 + 3.25 + 1.1, 1.0));
    canvas.setFont(QStringLiteral("Times New Roman"), 12);
    canvas.home();
    canvas.setBold(true);
    canvas.println(kind == OrphanListKind::Names ? QStringLiteral("\tName\tIndiv ID\tFamily ID")
                                                 : QStringLiteral("\tFamily Name\tFamily ID"));
    // A blank line under the heading. Later pages start at home without the heading.
    canvas.println(QStringLiteral("\t"));
    canvas.setBold(false);
    for (const OrphanLine& line : lines) {
        // The space is checked before each line, so a line is never started on a page that is
        // already full.
        if (canvas.linesLeft() <= 0) {
            canvas.newPage();
            canvas.home();
        }
        // A tab inside a name would shift its columns.
        QStringList columns = line.columns;
        for (QString& column : columns)
            column.replace(QLatin1Char('\t'), QLatin1Char(' '));
        canvas.println(QLatin1Char('\t') + columns.join(QLatin1Char('\t')));
    }
}

} // namespace qel::maintenance

#include "maintenance/orphans/OrphanChecks.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/household/DeleteFamilyWork.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportCanvas.h"

namespace qel::maintenance {

using qel::core::schema::FamilyIdField;
using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

namespace {

const QString FamilyTable = QStringLiteral("FamilyRecords");
const QString PersonTable = QStringLiteral("Individuals");
const QString FamilyNameField = QStringLiteral("Family Name");
const QString LastNameField = QStringLiteral("Last Name");
const QString FirstNameField = QStringLiteral("First Name");

const qel::db::TableDef& table(const QString& name)
{
    return *qel::core::schema::findTable(name);
}

Filter withoutFamily()
{
    return !Filter::exists(table(FamilyTable), {FamilyIdField});
}

Filter withoutPeople()
{
    return !Filter::exists(table(PersonTable), {FamilyIdField});
}

QString idText(const QVariant& id)
{
    return id.isNull() ? QString() : QString::number(id.toLongLong());
}

} // namespace

QList<OrphanLine> OrphanedNames(qel::db::Connection& connection)
{
    qel::db::Select select(connection, PersonTable);
    select.column(IndivIdField).column(FamilyIdField).column(LastNameField).column(FirstNameField).where(withoutFamily());
    qel::db::Query rows(connection);
    rows.setSelect(select);
    rows.setIndexName(qel::core::schema::IndivIdOrder);
    rows.open();
    QList<OrphanLine> lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines.append({{rows.value(LastNameField).toString() + QStringLiteral(", ") + rows.value(FirstNameField).toString(),
                       idText(rows.value(IndivIdField)), idText(rows.value(FamilyIdField))},
                      qint32(rows.value(IndivIdField).toLongLong())});
    return lines;
}

QList<OrphanLine> FamiliesWithoutIndividuals(qel::db::Connection& connection)
{
    qel::db::Select select(connection, FamilyTable);
    select.column(FamilyIdField).column(FamilyNameField).where(withoutPeople());
    qel::db::Query rows(connection);
    rows.setSelect(select);
    rows.setIndexName(qel::core::schema::FamilyNameOrder);
    rows.open();
    QList<OrphanLine> lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines.append({{rows.value(FamilyNameField).toString(), idText(rows.value(FamilyIdField))},
                      qint32(rows.value(FamilyIdField).toLongLong())});
    return lines;
}

bool AnyFamilyWithoutIndividuals(qel::db::Connection& connection)
{
    return qel::db::RowSet(connection, table(FamilyTable), withoutPeople()).count() > 0;
}

bool DeleteOrphanedName(qel::db::Connection& connection, qint32 indivId)
{
    const Filter ofPerson = Filter::where(IndivIdField, Op::Equal, indivId);
    qel::db::Transaction work(connection);
    // A person given a household meanwhile (by another workstation) is no orphan any more.
    if (qel::db::RowSet(connection, table(PersonTable), ofPerson && withoutFamily()).remove() == 0)
        return false;
    for (const QString& list : PersonListTables)
        qel::db::RowSet(connection, table(list), ofPerson).remove();
    work.commit();
    return true;
}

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
    canvas.println(QStringLiteral("\t"));
    canvas.setBold(false);
    for (const OrphanLine& line : lines) {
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

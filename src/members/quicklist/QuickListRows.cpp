/*
 * Carries out the quick-list windows' work on the QuickList rows. Categories and stored names are
 * read with distinct queries, trimmed, folded together and sorted without regard to case. A single
 * add posts through the caller's table. Deletes, renames and copies go through changeRows, which
 * works on a table of its own over every row inside one transaction and then refreshes the
 * window's table. StaleRows reads the last names from Individuals once into a map, then checks
 * each QuickList row against it.
 */
#include "members/quicklist/QuickListRows.h"

#include "core/TextEdits.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/StoreRules.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace qel::members {

using namespace qel::core;
using core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;

namespace quicklist {

namespace {

const QString IdField = QStringLiteral("QL ID Num");
// Stored names are cut to this many characters, both when they are written and when StaleRows
// compares them.
constexpr int NameWidth = 40;

QStringList distinct(qel::db::Connection& connection, const QString& field)
{
    qel::db::Select select(connection, QStringLiteral("QuickList"));
    QSqlQuery rows = select.distinct().column(field).exec();
    QStringList values;
    while (rows.next())
        values << rows.value(field).toString().trimmed();
    values.removeDuplicates(); // NULL and an empty text are one entry
    // Case decides first, and an exact comparison breaks ties: "Smith" and "smith" are equal
    // without regard to case, so "Smith" sorts first because 'S' has the lower code.
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        const int byCase = QString::compare(a, b, Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : a < b;
    });
    return values;
}

// Runs `work` on a table of its own (all rows, in "QL ID Num" order) in one transaction, then
// re-reads the window's table.
void changeRows(Table& quickList, const std::function<void(Table& own)>& work)
{
    // A pending edit in the window's table is settled before another table writes the same rows.
    quickList.checkBrowseMode();
    // The own table is built from the same connection and definition but is given none of the
    // window's filter, so findKey can reach any row by its id.
    Table own(quickList.connection(), quickList.definition());
    own.setIndexName(QStringLiteral("QL ID Num Order"));
    own.open();
    {
        // commit is reached only when work returns normally; an exception leaves this scope
        // without it.
        qel::db::Transaction transaction(quickList.connection());
        try {
            work(own);
        } catch (...) {
            // An edit left open by the exception is cancelled before the exception goes on.
            if (own.isEditing())
                own.cancel();
            throw;
        }
        transaction.commit();
    }
    own.close();
    // Only an open window table is refreshed.
    if (quickList.isOpen())
        quickList.refresh();
}

// Whether person `indivId` has a row of `category` other than row `exceptRow`.
bool listedIn(qel::db::Connection& connection, const QVariant& indivId, const QString& category, qint64 exceptRow)
{
    // Passing the row's own id as exceptRow keeps a row from counting itself; ReplicateRows passes
    // 0, which leaves out no row whose id is not 0.
    return qel::db::RowSet(connection, *schema::findTable(QStringLiteral("QuickList")),
                           Filter::where(IndivIdField, Op::Equal, indivId) && TextKeyIs(QStringLiteral("QLCat"), category)
                               && Filter::where(IdField, Op::NotEqual, exceptRow))
               .count()
           > 0;
}

} // namespace

QString NameFor(const QString& lastName, const QString& goesBy)
{
    // Apostrophes are removed before the cut: "O'Brien" and "Pat" give "OBrien, Pat".
    return RemoveApostrophes(lastName + QStringLiteral(", ") + goesBy).left(NameWidth);
}

QStringList Categories(qel::db::Connection& connection)
{
    return distinct(connection, QStringLiteral("QLCat"));
}

QStringList Names(qel::db::Connection& connection)
{
    return distinct(connection, QStringLiteral("QLName"));
}

QString AddPerson(Table& quickList, const Table& people, const QString& category)
{
    const QString name = NameFor(people.value(QStringLiteral("Last Name")).toString(),
                                 people.value(QStringLiteral("Goes By")).toString());
    // As the list shows them now: a refused write reads the people again, without them.
    const QString shown = ShownPersonName(people);
    // An exception from any of the sets or from post cancels the appended row before it goes on,
    // so the table is not left inserting.
    quickList.append();
    try {
        quickList.setValue(IndivIdField, people.value(IndivIdField));
        quickList.setValue(QStringLiteral("Family ID Num"), people.value(QStringLiteral("Family ID Num")));
        quickList.setValue(QStringLiteral("QLCat"), category);
        quickList.setValue(QStringLiteral("QLName"), name);
        quickList.post();
    } catch (const OwnerGoneError&) {
        quickList.cancel();
        // Its row names the person only as stored for the list: they are named as the people show them.
        throw OwnerGoneError(NoLongerOnFileMessage(shown));
    } catch (...) {
        quickList.cancel();
        throw;
    }
    return name;
}

QList<qint64> VisibleRows(const Table& quickList)
{
    QList<qint64> ids;
    if (!quickList.isOpen())
        return ids;
    const int field = quickList.requireField(IdField);
    for (int row = 0; row < quickList.recordCount(); ++row)
        ids << quickList.valueAt(row, field).toLongLong();
    return ids;
}

void DeleteRows(Table& quickList, const QList<qint64>& rows)
{
    changeRows(quickList, [&](Table& own) {
        // An id that is no longer found, for example because it was deleted at another desk, is
        // skipped.
        for (qint64 id : rows)
            if (own.findKey({id}))
                own.deleteRecord();
    });
}

QStringList RenameRows(Table& quickList, const QList<qint64>& rows, const QString& category)
{
    QStringList already;
    changeRows(quickList, [&](Table& own) {
        for (qint64 id : rows) {
            if (!own.findKey({id}))
                continue;
            // If person 12 has row 5 in "Choir" and row 9 in "Band", renaming "Choir" to "Band"
            // finds row 9 for row 5, so row 5 is deleted and the name is reported instead of a
            // second "Band" row being made.
            if (listedIn(own.connection(), own.value(IndivIdField), category, id)) {
                already << own.value(QStringLiteral("QLName")).toString().trimmed();
                own.deleteRecord();
                continue;
            }
            own.edit();
            own.setValue(QStringLiteral("QLCat"), category);
            own.post();
        }
    });
    return already;
}

QStringList ReplicateRows(Table& quickList, const QList<qint64>& rows, const QString& category)
{
    QStringList already;
    changeRows(quickList, [&](Table& own) {
        for (qint64 id : rows) {
            if (!own.findKey({id}))
                continue;
            if (listedIn(own.connection(), own.value(IndivIdField), category, 0)) {
                already << own.value(QStringLiteral("QLName")).toString().trimmed();
                continue;
            }
            // The values are copied first because append leaves the source row.
            const QVariantList copy = {own.value(IndivIdField), own.value(QStringLiteral("Family ID Num")),
                                       own.value(QStringLiteral("QLName"))};
            own.append();
            own.setValue(IndivIdField, copy[0]);
            own.setValue(QStringLiteral("Family ID Num"), copy[1]);
            own.setValue(QStringLiteral("QLCat"), category);
            own.setValue(QStringLiteral("QLName"), copy[2]);
            own.post();
        }
    });
    return already;
}

QString AlreadyInCategoryLines(const QString& category, const QStringList& names)
{
    if (names.isEmpty())
        return {};
    // With category "Band" and names "Lee, Ann" and "Ng, Bo", this gives "These names were already
    // in Band and are listed there once:\rLee, Ann\rNg, Bo".
    return QStringLiteral("These names were already in %1 and are listed there once:\r").arg(category)
         + names.join(QStringLiteral("\r"));
}

QList<qint64> StaleRows(qel::db::Connection& connection)
{
    const QString lastNameField = QStringLiteral("Last Name");
    const QString nameField = QStringLiteral("QLName");
    QHash<qint64, QString> lastNames;
    qel::db::Select everyone(connection, QStringLiteral("Individuals"));
    QSqlQuery people = everyone.column(IndivIdField).column(lastNameField).exec();
    // The map holds each person id with the trimmed last name, and it is read once for all the
    // rows below.
    while (people.next())
        lastNames.insert(people.value(IndivIdField).toLongLong(), people.value(lastNameField).toString().trimmed());
    QList<qint64> stale;
    qel::db::Select entries(connection, QStringLiteral("QuickList"));
    // The rows are read in id order, so the ids come back in ascending order.
    QSqlQuery rows = entries.column(IdField).column(IndivIdField).column(nameField).orderBy(IdField).exec();
    while (rows.next()) {
        const auto person = lastNames.constFind(rows.value(IndivIdField).toLongLong());
        // No person with that id: the row is stale.
        if (person == lastNames.constEnd()) {
            stale << rows.value(IdField).toLongLong();
            continue;
        }
        // The stored name has no apostrophes and holds at most the first 40 characters.
        const QString last = RemoveApostrophes(*person).left(NameWidth);
        // With last name "O'Neil", the stored name "ONEIL, PAT" holds "ONeil" without regard to
        // case and is kept; after the last name changes to "Neal", it no longer holds it and the
        // row is stale.
        if (!last.isEmpty() && !RemoveApostrophes(rows.value(nameField).toString()).contains(last, Qt::CaseInsensitive))
            stale << rows.value(IdField).toLongLong();
    }
    return stale;
}

} // namespace quicklist

} // namespace qel::members

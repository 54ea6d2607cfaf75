/*
 * Marks individuals' "Contributor" flag in bulk. RunRegularContributorSetup first checks that the
 * Individuals table is in the catalogue. It then builds a filter of only the rows whose flag would
 * change and, for a period, narrows it to the givers that giversBetween finds in ContribRecords.
 * Finally it updates those rows with the flag and the given day's "Last Update" inside one
 * transaction, committed at the end.
 */
#include "contributions/setup/RegularContributors.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/RowSet.h"
#include "platform/db/Select.h"
#include "platform/db/Transaction.h"

namespace qel::contributions {

using qel::core::schema::IndivIdField;
using qel::db::Filter;
using qel::db::Op;

namespace {

const QString ContributorField = QStringLiteral("Contributor");

// The people who gave within the period, once each.
QVariantList giversBetween(qel::db::Connection& connection, const QDate& from, const QDate& to)
{
    qel::db::Select s(connection, QStringLiteral("ContribRecords"));
    // Both bounds are inclusive, so a gift dated on `from` or on `to` counts; distinct keeps each
    // giver once however many gifts they made.
    s.column(IndivIdField)
        .distinct()
        .where(Filter::where(QStringLiteral("Con Date"), Op::GreaterOrEqual, from)
               && Filter::where(QStringLiteral("Con Date"), Op::LessOrEqual, to));
    qel::db::Query givers(connection);
    givers.setSelect(s);
    givers.open();
    QVariantList ids;
    for (givers.first(); !givers.eof(); givers.next())
        if (const QVariant id = givers.value(IndivIdField); !id.isNull())
            ids << id;
    return ids;
}

} // namespace

tRegularSetupResult RunRegularContributorSetup(qel::db::Connection& connection, tRegularSetup action,
                                               const QDate& from, const QDate& to, const QDate& today)
{
    const qel::db::TableDef* people = connection.catalogueTable(QStringLiteral("Individuals"));
    if (!people)
        throw qel::db::UsageError(QStringLiteral("The individuals table is not in the catalogue."));
    // SetAll and SetByPeriod both write true; only ClearAll writes false.
    const bool mark = action != tRegularSetup::ClearAll;
    // Only the flags that change: a clear finds the marked, a set the unmarked (an empty flag is
    // unmarked).
    Filter changing = mark ? Filter::where(ContributorField, Op::NotEqual, true)
                           : Filter::where(ContributorField, Op::Equal, true);
    tRegularSetupResult result;
    // Commit is reached only after the update; the no-givers return and any throw leave before it.
    qel::db::Transaction work(connection);
    if (action == tRegularSetup::SetByPeriod) {
        const QVariantList givers = giversBetween(connection, from, to);
        if (givers.isEmpty()) {
            result.NoGivers = true;
            return result;
        }
        // The period list is ANDed with the changing filter, so an already marked giver is not
        // rewritten. For 3 givers with 1 already marked, Changed is 2, and people who did not give
        // are untouched.
        changing = changing && Filter::where(IndivIdField, Op::InList, givers);
    }
    // Only rows matching `changing` receive both the flag and `today`, so unchanged people keep
    // their old "Last Update".
    result.Changed = qel::db::RowSet(connection, *people, changing)
                         .update({{ContributorField, mark}, {QStringLiteral("Last Update"), today}});
    work.commit();
    return result;
}

} // namespace qel::contributions

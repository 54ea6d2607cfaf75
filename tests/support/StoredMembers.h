/*
 * Reads a household's members from the Individuals table through the given connection, sorted by
 * Family Rank Order, and turns both those rows and a tab bar into plain lists of text, so a test
 * can compare the stored goes-by names with the captions of the tabs.
 */
#pragma once

// The members of a household as another connection reads them, in rank order: what a household
// window's member tabs must show.

#include "platform/db/Connection.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QVariant>

namespace qel::test {

struct StoredMember {
    qint64 id;
    QString goesBy;
    QString firstName;
};

inline QList<StoredMember> storedMembers(db::Connection& db, const QVariant& familyId)
{
    QList<StoredMember> members;
    // A family with no rows, or a null id (which = never matches), gives an empty list.
    QSqlQuery stored = db.exec(QStringLiteral(R"(SELECT "Indiv ID Num", "Goes By", "First Name" FROM "Individuals" )"
                                              R"(WHERE "Family ID Num" = ? ORDER BY "Family Rank Order")"),
                               {familyId});
    while (stored.next())
        members.append({stored.value(0).toLongLong(), stored.value(1).toString(), stored.value(2).toString()});
    return members;
}

inline QStringList goesByOf(const QList<StoredMember>& members)
{
    QStringList names;
    for (const StoredMember& member : members)
        names << member.goesBy;
    return names;
}

inline QStringList tabCaptions(const QTabBar& tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    return captions;
}

} // namespace qel::test

#pragma once

// Reading a People cursor of the dataset tests as "Last Name/Goes By" texts.

#include "platform/db/Table.h"

#include <QStringList>

namespace qel::test {

inline QString who(db::Table& t)
{
    return t.fieldByName(QStringLiteral("Last Name")).asString() + QLatin1Char('/') +
           t.fieldByName(QStringLiteral("Goes By")).asString();
}

// Every visible row from the first on.
inline QStringList walk(db::Table& t)
{
    QStringList seen;
    for (t.first(); !t.eof(); t.next())
        seen << who(t);
    return seen;
}

} // namespace qel::test

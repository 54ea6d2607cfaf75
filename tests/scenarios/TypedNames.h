#pragma once

// Names to type into the lists of a window, taken from the rows the list shows.

#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace qel::test::names {

using qel::db::Dataset;

// A name to type into a list, whom it must pick, and a name of nobody like it.
struct Target {
    QString typed;
    QVariant id;
    QString nobody;
};

// The key field of the list's rows.
inline QString idField(const Dataset& rows)
{
    for (const char* field : {"Arc ID Num", "Indiv ID Num", "Family ID Num"})
        if (rows.fieldIndex(QString::fromLatin1(field)))
            return QString::fromLatin1(field);
    return {};
}

// A person who is not the first of that last name in the list's order, whose Goes By no one
// before of that last name begins a first name with: "Last, Goes By" picks that person.
inline std::optional<Target> personNotFirst(const Dataset& rows)
{
    const int last = *rows.fieldIndex(QStringLiteral("Last Name"));
    const int goesBy = *rows.fieldIndex(QStringLiteral("Goes By"));
    QList<int> firstNames{goesBy};
    if (const auto first = rows.fieldIndex(QStringLiteral("First Name")))
        firstNames << *first;
    const auto text = [&rows](int row, int field) { return rows.valueAt(row, field).toString().trimmed(); };
    for (int row = 1; row < rows.recordCount(); ++row) {
        const QString name = text(row, last), first = text(row, goesBy);
        if (name.isEmpty() || first.isEmpty() || name.compare(text(row - 1, last), Qt::CaseInsensitive) != 0)
            continue;
        bool earlierBegins = false;
        for (int before = row - 1; before >= 0 && text(before, last).compare(name, Qt::CaseInsensitive) == 0; --before)
            for (int field : firstNames)
                earlierBegins = earlierBegins || text(before, field).startsWith(first, Qt::CaseInsensitive);
        if (!earlierBegins)
            return Target{name + QStringLiteral(", ") + first, rows.valueAt(row, *rows.fieldIndex(idField(rows))),
                          name + QStringLiteral(", Zzyzx")};
    }
    return std::nullopt;
}

// A household after the first whose whole name no other household has.
inline std::optional<Target> household(const Dataset& rows)
{
    const int name = *rows.fieldIndex(QStringLiteral("Family Name"));
    for (int row = 1; row + 1 < rows.recordCount(); ++row) {
        const QString typed = rows.valueAt(row, name).toString().trimmed();
        if (typed.compare(rows.valueAt(row - 1, name).toString().trimmed(), Qt::CaseInsensitive) == 0
            || typed.compare(rows.valueAt(row + 1, name).toString().trimmed(), Qt::CaseInsensitive) == 0)
            continue;
        return Target{typed, rows.valueAt(row, *rows.fieldIndex(QStringLiteral("Family ID Num"))),
                      typed.section(QLatin1Char(','), 0, 0) + QStringLiteral(", Zzyzx")};
    }
    return std::nullopt;
}

} // namespace qel::test::names

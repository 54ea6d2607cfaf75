#pragma once

// The work the quick-list windows do on the rows of QuickList: one row per person and category,
// a category existing only while rows carry its name. Reads go through queries with bound values;
// changes go through the table layer, so that the group's rights apply, and every change of more
// than one row runs in one transaction.

#include <QList>
#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db

namespace qel::members {

namespace quicklist {

// The stored name of a person: Last Name + ", " + Goes By without apostrophes, at most 40
// characters.
QString NameFor(const QString& lastName, const QString& goesBy);

// The distinct categories, and the distinct stored names, sorted without regard to case.
QStringList Categories(qel::db::Connection& connection);
QStringList Names(qel::db::Connection& connection);

// Appends a row for the current person of `people` (a row of Individuals) to `quickList` and
// posts it; returns the stored name. A person no longer on file is refused by name.
QString AddPerson(qel::db::Table& quickList, const qel::db::Table& people, const QString& category);

// The "QL ID Num" of every visible row of `quickList`.
QList<qint64> VisibleRows(const qel::db::Table& quickList);

// Whole-row operations on the rows numbered `rows`, each in one transaction; `quickList` (the
// window's table) is re-read afterwards.
void DeleteRows(qel::db::Table& quickList, const QList<qint64>& rows);
// A person is listed once in a category: a row of someone `category` already lists is dropped
// (renaming) or not copied (replicating); both give back the stored names of those people.
QStringList RenameRows(qel::db::Table& quickList, const QList<qint64>& rows, const QString& category);
// Appends a copy of each row with the category `category`, in the order of `rows`.
QStringList ReplicateRows(qel::db::Table& quickList, const QList<qint64>& rows, const QString& category);
// What the window says of the names RenameRows or ReplicateRows found in `category` already; empty
// when there are none.
QString AlreadyInCategoryLines(const QString& category, const QStringList& names);

// The rows that "Clean Quick List" removes: those whose person no longer exists, and those whose
// stored name no longer holds the person's last name. Names compare without apostrophes and
// without regard to case; a person with an empty last name keeps the rows.
QList<qint64> StaleRows(qel::db::Connection& connection);

} // namespace quicklist

} // namespace qel::members

#pragma once

// The two broken links between households and people: people whose "Family ID Num" names no
// household, and households without people. Each is one anti-join on the connection, read in the
// order the list shows; the shared tables' cursors, links and counts are not touched.

#include <QList>
#include <QString>
#include <QStringList>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}

namespace qel::maintenance {

// One line of the list and the key it names. The columns are kept apart, since a name may hold
// the three blanks that separate them in the line's text.
struct OrphanLine {
    QStringList columns;
    qint32 id = 0; // the person's "Indiv ID Num", or the household's "Family ID Num"

    QString text() const { return columns.join(QStringLiteral("   ")); }
};

// People of no household, in ID order: last name, ", ", first name, the person's and the
// household's IDs, three blanks apart.
QList<OrphanLine> OrphanedNames(qel::db::Connection& connection);
// Households without people, in name order: the name and the ID, three blanks apart.
QList<OrphanLine> FamiliesWithoutIndividuals(qel::db::Connection& connection);
bool AnyFamilyWithoutIndividuals(qel::db::Connection& connection);

// Deletes the person and the lists that describe the person now, in one transaction, while the
// person still belongs to no household; false when there was no such person left to delete.
bool DeleteOrphanedName(qel::db::Connection& connection, qint32 indivId);

enum class OrphanListKind { Names = 0, Families = 1 };
// The list under its heading, in three tab columns; the heading only on the first page.
void PrintOrphanList(qel::report::ReportCanvas& canvas, OrphanListKind kind, const QList<OrphanLine>& lines);

} // namespace qel::maintenance

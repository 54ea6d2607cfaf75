#pragma once

// The work of the delete-or-archive window: which members a household lists, the question its
// button asks, the archive row of a person, and the archiving and deleting of one button press.
//
// The work acts only on the people the lines name by their "Indiv ID Num", and only while they
// still belong to the household: a person another workstation removed or moved meanwhile is
// skipped and reported. Everything of one press runs in one transaction. The household row goes
// only when every line was ticked for deletion and the table holds no member of it any more.
//
// What goes with a deleted person: the lists that describe the person now (offices held or wanted,
// talents, activities, the two user lists, quick-list entries, child registry, interest-file
// details) are deleted with the person; the history (gifts, pledges, attendance, visits, offices
// held before) is kept, and the archive row carries the person's former "Indiv ID Num" to it.

#include "members/household/HouseholdRows.h"

#include <QDate>

namespace qel::members {

// One line of the window's two lists.
struct DeleteLine {
    qint32 indivId = -1;
    QString goesBy;
    QString membershipStatus;
    QString lastName;
};

// The household's members in rank order.
QList<DeleteLine> HouseholdMembersToList(qel::db::Connection& connection, qint32 familyId);
// The lines whose tick (one per line) is set.
QList<DeleteLine> TickedLines(const QList<DeleteLine>& lines, const QList<bool>& ticks);

// Tables whose rows of a person are deleted with the person.
extern const QStringList PersonListTables;

// The question of the button for what is ticked: the people ticked for archiving by name, and
// whether any are deleted; nothing when neither list has a tick.
std::optional<QString> DeleteArchiveQuestion(const QList<DeleteLine>& archived, bool remove);

// What the archive group of the window holds.
struct ArchiveDetails {
    QDate date;
    QString reason;
    QString clerkComments;
    QString confidentialComments;
};
extern const QString ArchiveDetailsMissingMessage;
// Both a date and a reason are given.
bool ArchiveDetailsComplete(const ArchiveDetails& details);

// The Archive row of a person (its Individuals row) and its household (its FamilyRecords row).
FieldValues ArchiveRow(const QVariantMap& person, const QVariantMap& family, const ArchiveDetails& details);

struct DeleteRequest {
    qint32 familyId = 0;
    QList<DeleteLine> lines;
    QList<bool> archive; // ticks of the archive list, one per line
    QList<bool> remove;  // ticks of the delete list, one per line
    ArchiveDetails details;
};

struct DeleteOutcome {
    int archived = 0;
    int deleted = 0;
    bool familyDeleted = false;
    QStringList skipped; // Goes By of the lines whose person was no longer in the household
};

// Archives, then deletes, what the request ticks, in one transaction; throws qel::db::Error (and
// changes nothing) when any part fails or the user's group may not do it.
DeleteOutcome DeleteAndArchive(qel::db::Connection& connection, const DeleteRequest& request);

// The report of people skipped by DeleteAndArchive; empty when none was.
QString SkippedPeopleMessage(const QStringList& skipped);

} // namespace qel::members

#pragma once

// The child registry sheet: one page with the child's picture, age, the household's address and
// phones, the parents, the church and school information, the child's lists and comments.

#include "members/profile/ProfilePrinting.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace qel::members {

struct ParentInfo {
    QString name; // "Goes By" and "Last Name"
    QString workPhone, cell, pager;
};

struct ChildRegistrySheet {
    RecordValues child;
    RecordValues family;
    RecordValues registry; // empty when the child has no registry row yet
    QString grade;
    QString ageLine;
    std::array<ParentInfo, 2> parents;
    PersonLists lists;
};

// "Age: 9      DOB: 3/4/2000", or "Age:" alone without a birth date.
QString ChildAgeLine(const QDate& birth, const QDateTime& now = QDateTime::currentDateTime());

// "Husband", "Wife", "Single Adult" and "Single Parent" (whole statuses) are a household's parents.
bool IsParentStatus(const QString& familyStatus);

// The parents among a household's members in rank order: the first parent found, and the last of
// the others.
std::array<ParentInfo, 2> FindParents(const QList<RecordValues>& members);

// Everything the sheet prints of person `indivId`; the grade from the registry row's level and
// graduation date. Nothing when there is no such person.
std::optional<ChildRegistrySheet> LoadChildRegistrySheet(qel::db::Connection& connection, qint32 indivId,
                                                         const QDateTime& now = QDateTime::currentDateTime());

// Draws the sheet; the comments block only when `withComments` (the user's group may read them).
void PrintChildRegistrySheet(qel::report::ReportCanvas& canvas, const ChildRegistrySheet& sheet,
                             const UserCaptions& captions, const QString& picturesFolder, bool withComments);

} // namespace qel::members

#pragma once

// What the "Element" drop-down of the worship planner offers, by who takes part: an individual,
// the congregation, or a group (its own responsibilities, or the set list of one of the seven
// known group names).

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::modules {

// The field of an element that holds who takes part, and its values.
inline const QString ParticipantTypeField = QStringLiteral("Element Participant Type");
inline const QString IndividualType = QStringLiteral("Individual");
inline const QString GroupType = QStringLiteral("Group");
inline const QString CongregationType = QStringLiteral("Congregation");

QStringList IndividualElements();
QStringList CongregationElements();
// The set list of a known group name ("Praise Team", "Drama Team", "Readers", "Choir",
// "Orchestra", "Band", "Ensemble"); nothing for any other name.
std::optional<QStringList> GroupNameElements(const QString& groupName);
// The list of a participant type: a group's list is its responsibility lines (`responsibilities`
// is the group's memo); an unknown type has none.
QStringList ParticipantTypeElements(const QString& participantType, const QString& responsibilities = {});

// The roles a praise-team member may be given.
QStringList PraiseTeamRoles();

} // namespace qel::modules

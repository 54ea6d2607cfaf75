#pragma once

// The rules of the interest file that need no window: what a new prospect of a family status
// starts with, the family-name advice, the lists a first opening fills, the decisions and
// materials memos, the lay contact's text, the denomination marker file and a person's latest visit.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::prospects {

// The items of the add-member menu: the records window's member kinds 0 to 8 (Husband to
// Partner; a prospect is never an organization).
inline constexpr int ProspectKindCount = 9;

// The prospect row's "Gender" and "Marital Status" for a family status; empty ones stay blank.
struct ProspectPresets {
    std::optional<QString> gender;
    std::optional<QString> maritalStatus;
};
ProspectPresets PresetsForProspect(const QString& familyStatus);

// Leaving the family-name box without a comma draws this advice (OK and Help, help context 30).
extern const QString ProspectFamilyNameAdvice;

// The lists a first opening gives the history boxes; the denomination set also replaces the
// decisions pick list.
struct ProspectDefaultLists {
    QStringList source;
    QStringList degree;
    QStringList learning;
    std::optional<QStringList> decisions;
};
ProspectDefaultLists DefaultProspectLists(bool denomination);

// The marker file of the denomination set in the program folder.
extern const QString DenominationMarkerFile;
// Whether the marker is there (whatever the case of its name); a marker found is deleted.
bool TakeDenominationMarker(const QString& programFolder);

// "Decisions" and "Materials" memos: one item a line, each line ended by CR LF; empty without items.
QString ItemsToMemo(const QStringList& items);

// The lay contact chosen in the individual lookup: "Goes By" and "Last Name", cut to the field.
QString LayContactText(const QString& goesBy, const QString& lastName);

// The person's latest visit by "Visit Date" (the visit entered last when two share a date).
struct VisitSummary {
    QDate date;
    QString type;
};
std::optional<VisitSummary> LatestVisit(qel::db::Connection& connection, qint32 indivId);

} // namespace qel::prospects

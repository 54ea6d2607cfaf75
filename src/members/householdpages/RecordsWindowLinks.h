#pragma once

// The modal windows the records window opens, each behind a replaceable function, so that the
// program can plug in the windows of other units as they arrive and tests can answer for them.
// A family or person button whose window is not linked stays disabled.

#include "core/picklists/PickLists.h"
#include "members/lookup/IndividualLookupResult.h"
#include "platform/db/Filter.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace qel::members {

struct RecordsWindowLinks {
    // The family lookup: the chosen "Family ID Num", nothing on Cancel.
    std::function<std::optional<qint32>()> FindFamily;
    // The individual lookup: the chosen person, nothing on Cancel.
    std::function<std::optional<IndividualLookupResult>()> FindIndividual;

    // The pick-list editor on one list (1 to 18).
    std::function<void(int listNumber)> EditPickList;
    // The history-list editor: the edited entries, nothing when unchanged.
    std::function<std::optional<QStringList>(const QString& caption, const QStringList& entries)> EditHistory;

    // The delete-or-archive window for a family with members.
    std::function<void(qint32 familyId, const QString& familyName)> DeleteFamilyWithMembers;
    // The reassign window: moves a person into the family at `rank`; true when one was moved.
    std::function<bool(qint32 familyId, const QString& familyName, qint32 rank)> ReassignName;
    // The new-family-from-member window: the new "Family ID Num" when one was made.
    std::function<std::optional<qint32>(qint32 indivId)> NewFamilyFromMember;
    // The user-field names window.
    std::function<void()> UserFieldNames;
    // The comments windows of the current family and person.
    std::function<void(qint32 familyId)> FamilyComments;
    std::function<void(qint32 indivId)> IndividualComments;
    // The picture windows of the current family and person.
    std::function<void(qint32 familyId)> FamilyPicture;
    std::function<void(qint32 indivId)> IndividualPicture;

    // The single envelope or label of the current person.
    std::function<void(qint32 indivId)> PrintEnvelope;
    // The profile printouts of the current person and household.
    std::function<void(qint32 indivId, qint32 familyId)> PrintProfile;
    // The hot list.
    std::function<void()> HotList;
    // Opens a map page in the browser.
    std::function<void(const QUrl& url)> ShowMap;

    // The person pop-ups: the pick-from-list window on a list kind (1 to 5) of the person, the
    // member reorder window (its modal result), the work information window, the visitation
    // window (whether a visit was saved) and the attendance window.
    std::function<void(qel::core::PickListId list, qint32 indivId)> PickFromList;
    std::function<int()> ReorderMembers;
    std::function<void()> WorkInfo;
    std::function<bool()> Visitation;
    std::function<void()> Attendance;
    // The child registry of a child member, with the window's caption.
    std::function<void(const QString& caption)> ChildRegistry;

    // The program's windows: the two name lookups made at start-up, the pick-list and history-list
    // editors, the comments and the picture windows, the envelope, the household windows (delete
    // or archive, reassign, new family from a member, user field names) and the person pop-ups.
    static RecordsWindowLinks Defaults();
};

} // namespace qel::members

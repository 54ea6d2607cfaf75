/*
 * Returns the element lists the planner offers: fixed lists for individuals and the congregation,
 * a set list for each known group name, and a choice by participant type that takes a group's list
 * from its memo.
 */
#include "modules/worship/ElementLists.h"

#include "core/picklists/PickListText.h"

namespace qel::modules {

QStringList IndividualElements()
{
    return {"Welcome",         "Announcements",     "Invocation",          "Prayer",         "Pastoral Prayer",
            "Opening Prayer",  "Closing Prayer",    "Scripture",           "Sermon",         "Homily",
            "Talk",            "Eulogy",            "Life Sketch",         "Offering Appeal", "Special Feature",
            "Children's Story", "Church Life Feature", "Prelude",          "Postlude",       "Offertory",
            "Solo",            "Background music"};
}

QStringList CongregationElements()
{
    return {"Hymn", "Responsive Reading", "Litany", "Offering"};
}

std::optional<QStringList> GroupNameElements(const QString& groupName)
{
    if (groupName == QLatin1String("Praise Team"))
        return QStringList{"Songs of Praise", "Prayer Song", "Offering Song", "Special Music"};
    if (groupName == QLatin1String("Drama Team"))
        return QStringList{"Drama", "Reading"};
    if (groupName == QLatin1String("Readers"))
        return QStringList{"Litany", "Scripture Reading", "Story"};
    // All four music group names share one set list, and the comparison is exact, so a different
    // case or extra spaces gets nothing.
    for (const char* music : {"Choir", "Orchestra", "Band", "Ensemble"})
        if (groupName == QLatin1String(music))
            return QStringList{"Introit", "Anthem", "Cantata", "Prayer Response", "Special music"};
    return std::nullopt;
}

QStringList ParticipantTypeElements(const QString& participantType, const QString& responsibilities)
{
    if (participantType == IndividualType)
        return IndividualElements();
    if (participantType == CongregationType)
        return CongregationElements();
    // A group's elements are its responsibilities memo split into lines, not the set list from
    // GroupNameElements.
    if (participantType == GroupType)
        return qel::core::MemoToLines(responsibilities);
    // Any other type, including an empty one, gives an empty list.
    return {};
}

QStringList PraiseTeamRoles()
{
    return {"Leader", "Vocals", "Keyboard", "Guitar", "Bass", "Drums", "Piano", "Organ", "Instrument", "Visuals"};
}

} // namespace qel::modules

/*
 * Holds the fixed table of user groups with their descriptions, and derives from it the names that
 * may be offered by leaving out the super-user group.
 */
#include "UserGroups.h"

namespace qel::core {

const QList<UserGroupDef>& AllUserGroups()
{
    // A function-local static, built once on the first call with thread-safe initialisation, so
    // the returned reference stays valid for the rest of the program; the order of the entries is
    // the order both functions hand out.
    static const QList<UserGroupDef> groups = {
        {"Administrative", "All functions, user administration, configuration update, clearing and packing "
                           "single tables."},
        {"Full Access", "All functions including contributions."},
        {"Full Access without Contributions", "All functions except contributions."},
        {"General Access", "All functions including contributions; no access to comments."},
        {"General Access without Contributions", "All functions except contributions; no access to comments."},
        {"Front Desk Full Access", "Front desk: look up people and keep their names, addresses, e-mail "
                                   "addresses and phone numbers."},
        {"Front Desk Limited Access", "Front desk: as full access, but phone numbers are read only and "
                                      "confidential numbers hidden."},
        {"Attendance Only", "Attendance functions only; families and people are read only."},
        {"Christian Learning Only", "Christian learning only; families and people are read only."},
        {"Worship Planner Only", "Worship planner only; families and people are read only."},
        {"Read Only Full Access", "Views and printouts of all data including contributions; no changes."},
        {"Read Only Full Access without Contributions", "Views and printouts of all data except contributions; "
                                                        "no changes."},
        {"Read Only General Access", "Views and printouts including contributions; no changes and no access to "
                                     "comments."},
        {"Read Only General Access without Contributions", "Views and printouts except contributions; no changes "
                                                           "and no access to comments."},
        {"ZzHead", "Hidden super-user group with the rights of Administrative."},
    };
    return groups;
}

// Each name is copied into a new QString, so the caller owns the list and may change it.
QStringList OfferedUserGroups()
{
    QStringList names;
    for (const auto& g : AllUserGroups())
        if (QLatin1String(g.name) != QLatin1String(SuperUserGroup))
            names << QString::fromLatin1(g.name);
    // Fourteen names: of the fifteen entries, only the last matches SuperUserGroup.
    return names;
}

} // namespace qel::core

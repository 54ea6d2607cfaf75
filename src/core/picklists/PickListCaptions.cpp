/*
 * Turns a pick-list editor number (1 to 18) into the editor's window caption and its select-menu
 * item caption. The three user lists, numbers 6, 7 and 10, edit user fields 1, 2 and 4. They can
 * take their caption from the global preferences rather than from the fixed tables.
 */
#include "core/picklists/PickListCaptions.h"

#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"

#include <array>

namespace qel::core {

namespace {

// Window captions of lists 1 to 18; empty for the user lists, whose caption is built.
constexpr std::array<const char*, 18> windowCaptions{
    "Edit Membership Status Pick List", "Edit SS Class/Division Pick List", "Edit Offices Pick List",
    "Edit Talents Pick List", "Edit Activities Pick List", "", "", "Edit Affiliation Pick List",
    "Edit Marital Status Pick List", "", "Edit Joining Pick List", "Edit Titles Pick List",
    "Edit Archive Leave Reason Pick List", "Edit Attendance Events Pick List",
    "Edit Organizations Pick List", "Edit Cast Roles Pick List", "Edit Decisions Made Pick List",
    "Edit Materials Received Pick List",
};

// Select-menu captions of lists 1 to 18, indexed by list number minus one; the '&' marks the
// mnemonic letter of each item.
constexpr std::array<const char*, 18> itemCaptions{
    "&Membership status", "&SS Class/Division", "&Offices", "&Talents", "&Activities", "User &1",
    "User &2", "&Affiliation", "Ma&rital status", "Ethnicity (User &4)", "&Joining", "Tit&les",
    "Ar&chive leave reason", "Attendance &events", "Or&ganization types", "Cast roles (event)",
    "Decisions (interest file)", "Materials (interest file)",
};

// The user field (1, 2 or 4) that a list number edits, or 0.
int userFieldOfList(int listNumber)
{
    // Only these three editor numbers are user lists; every other number, in range or not, gives
    // 0, which callers treat as false.
    switch (listNumber) {
    case 6: return 1;
    case 7: return 2;
    case 10: return 4;
    default: return 0;
    }
}

} // namespace

QString UserFieldCaption(int userField)
{
    // Reaches the preferences' caption by its offset from ufUser1, so user field 4 reads index
    // ufUser1 + 3.
    return Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1 + userField - 1);
}

QString EditMenusCaption(int listNumber)
{
    if (listNumber < 1 || listNumber > 18)
        return QStringLiteral("Edit Menus");
    // For list 7 this gives "Edit " + the User 2 caption + " Pick List", so the empty entries of
    // windowCaptions are never read.
    if (const int field = userFieldOfList(listNumber))
        return QStringLiteral("Edit ") + UserFieldCaption(field) + QStringLiteral(" Pick List");
    return QString::fromLatin1(windowCaptions.at(listNumber - 1));
}

QString EditMenusItemCaption(int listNumber, bool withUserCaptions)
{
    if (listNumber < 1 || listNumber > 18)
        return {};
    const int field = userFieldOfList(listNumber);
    // List 10 reads "Ethnicity (User &4)" from the table until user captions are wanted, then the
    // preference caption + " (User &4)".
    if (withUserCaptions && field)
        return UserFieldCaption(field) + QStringLiteral(" (User &%1)").arg(field);
    return QString::fromLatin1(itemCaptions.at(listNumber - 1));
}

} // namespace qel::core

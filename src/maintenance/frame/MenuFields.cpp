/*
 * Maps each menu field to its table, the field holding its value, its pick list, whether it is
 * per-person, and the name questions use for it. Single-value fields all live in "Individuals".
 * The per-person ones each name their own table. Every call builds a fresh definition, so caption
 * changes show up on the next call.
 */
#include "maintenance/frame/MenuFields.h"

#include "core/picklists/PickListCaptions.h"

namespace qel::maintenance {

using qel::core::PickListId;

MenuFieldDef menuField(MenuField id)
{
    // Shared by every field whose single value sits in the person's row, so those entries differ
    // only in field, pick list and name.
    const QString people = QStringLiteral("Individuals");
    switch (id) {
    case MenuField::MembershipStatus:
        return {id, people, QStringLiteral("Membership Status"), PickListId::MemStat, false, QStringLiteral("Membership Status")};
    case MenuField::SSDept:
        return {id, people, QStringLiteral("SS Dept"), PickListId::SS, false, QStringLiteral("SS Class/Division")};
    case MenuField::Affiliation:
        return {id, people, QStringLiteral("Affiliation"), PickListId::Affiliation, false, QStringLiteral("Affiliation")};
    case MenuField::Offices:
        return {id, QStringLiteral("Offices"), QStringLiteral("Office"), PickListId::Offices, true, QStringLiteral("Offices")};
    case MenuField::Talents:
        return {id, QStringLiteral("Talents"), QStringLiteral("Talent"), PickListId::Talents, true, QStringLiteral("Talents")};
    case MenuField::Activities:
        return {id, QStringLiteral("Activities"), QStringLiteral("Activity"), PickListId::Activities, true,
                QStringLiteral("Activities")};
    // The user fields are named by their current captions rather than fixed text, so a question
    // shows the church's own label for the field.
    case MenuField::User1:
        return {id, QStringLiteral("User1"), QStringLiteral("User 1 Item"), PickListId::User1, true,
                qel::core::UserFieldCaption(1)};
    case MenuField::User2:
        return {id, QStringLiteral("User2"), QStringLiteral("User 2 Item"), PickListId::User2, true,
                qel::core::UserFieldCaption(2)};
    case MenuField::User4:
        return {id, people, QStringLiteral("User 4"), PickListId::User4, false, qel::core::UserFieldCaption(4)};
    case MenuField::MaritalStatus:
        return {id, people, QStringLiteral("Marital Status"), PickListId::MarStat, false, QStringLiteral("Marital status")};
    case MenuField::JoiningMethod:
        return {id, people, QStringLiteral("Joining Method"), PickListId::Joining, false, QStringLiteral("Joining method")};
    }
    // An id outside the enum's values gives a value-initialized definition, with empty table and
    // field names.
    return {};
}

} // namespace qel::maintenance

#pragma once

// The menu fields: a person's fields whose values are picked from a pick list (a "menu"). Some hold
// one value in the person's row; the others are per-person tables, one row per value, linked to the
// person by "Indiv ID Num". The windows that change, scan or clean their values name them in their
// own order and words.

#include "core/picklists/PickLists.h"

#include <QString>

namespace qel::maintenance {

enum class MenuField {
    MembershipStatus,
    SSDept,
    Affiliation,
    Offices,
    Talents,
    Activities,
    User1,
    User2,
    User4,
    MaritalStatus,
    JoiningMethod,
};

struct MenuFieldDef {
    MenuField id;
    QString table;   // "Individuals" for a single value, else the per-person table
    QString field;   // the field that holds the value
    qel::core::PickListId pickList;
    bool perPerson;
    QString name;    // how the questions name it; the user fields by their captions
};

// The field's definition, with the church's current user-field captions.
MenuFieldDef menuField(MenuField id);

} // namespace qel::maintenance

#pragma once

// Captions that name the pick lists in the editors and the multi-pick dialog.

#include <QString>

namespace qel::core {

// The caption of user field 1 to 4 as the preferences name it ("User 1", ..., "Ethnicity").
QString UserFieldCaption(int userField);

// The pick-list editor's window caption for list 1 to 18: "Edit Offices Pick List", "Edit " + the
// User 1 caption + " Pick List", ...; "Edit Menus" for any other number.
QString EditMenusCaption(int listNumber);

// The item of the editor's "Select menu to edit " menu for list 1 to 18. The three user lists read
// the user caption followed by " (User &1)", " (User &2)" and " (User &4)" once captions are known.
QString EditMenusItemCaption(int listNumber, bool withUserCaptions);

} // namespace qel::core

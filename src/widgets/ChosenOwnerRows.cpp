#include "widgets/ChosenOwnerRows.h"

#include "core/rules/StoreRules.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QLineEdit>

#include <optional>

namespace qel::widgets {

bool StoreForChosen(SearchingList& names, const std::function<void()>& write, const ChosenGoneRoad& road)
{
    const QString caption = names.window()->windowTitle();
    // As the list showed them before the write: the name kept in the box once they are gone.
    const QString shown = names.ChosenName();
    std::optional<qel::core::OwnerGoneError> gone;
    const bool stored = qel::ui::runShowingErrors(caption, [&] {
        try {
            write();
        } catch (const qel::core::OwnerGoneError& refused) {
            gone = refused;
        }
    });
    if (!gone)
        return stored;
    // Given up before the names are read again, which would try to save it first; and before the
    // refusal waits for the user, so that the window meanwhile shows no one's rows.
    qel::ui::runShowingErrors(caption, [&] {
        if (road.rows && road.rows->isOpen() && road.rows->isEditing())
            road.rows->cancel();
        if (road.end)
            road.end();
        names.ChosenGone(shown);
    });
    // The grid or button that had the focus is off now: the next name typed replaces theirs.
    names.SearchEdit()->setFocus();
    if (road.say)
        road.say(*gone);
    else
        qel::ui::showError(caption, *gone);
    return false;
}

void KeepRowsWithChosen(qel::ui::EditableGrid& grid, SearchingList& names, RecordNavigator* navigator)
{
    // The grid, its navigator and the list are parts of one window, which outlives the road.
    const auto road = [&grid, &names](const std::function<void()>& write) {
        return StoreForChosen(names, write, {grid.table()});
    };
    grid.setWriteRoad(road);
    names.SetRowsOfChosen([&grid] { return grid.table(); });
    if (navigator)
        navigator->setWriteRoad(road);
}

} // namespace qel::widgets

#include "widgets/ChosenOwnerRows.h"

#include "core/rules/StoreRules.h"
#include "platform/db/Table.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/RowsConnection.h"
#include "widgets/SearchingList.h"

#include <QLineEdit>

#include <optional>

namespace qel::widgets {

namespace {

// The one `names` chose, shown as `shown`, is no longer on file: what the window was doing for
// them ends, the list reads its rows again choosing no one, and `gone` is said.
void giveUpChosen(SearchingList& names, const QString& shown, const qel::db::Error& gone, const ChosenGoneRoad& road)
{
    const QString caption = names.window()->windowTitle();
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
        road.say(gone);
    else
        qel::ui::showError(caption, gone);
}

} // namespace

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
    giveUpChosen(names, shown, *gone, road);
    return false;
}

bool ChosenOnFile(SearchingList& names, const ChosenGoneRoad& road)
{
    const qel::db::Dataset* rows = names.dataset();
    qel::db::Connection* connection = rows ? ConnectionOfRows(*rows) : nullptr;
    if (!connection || !rows->hasRecord())
        return true;
    std::optional<QString> refusal;
    if (!qel::ui::runShowingErrors(names.window()->windowTitle(), [&] {
            refusal = qel::core::ShownOwnerGoneRefusal(*connection, *rows);
        }))
        return false;
    if (!refusal)
        return true;
    giveUpChosen(names, names.ChosenName(), qel::core::OwnerGoneError(*refusal), road);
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

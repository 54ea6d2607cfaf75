#pragma once

// What the events window shows of the cast: the rows of one event, narrowed by role, team,
// category and the three costume states. Each condition is a bound value of a structured filter,
// joined in a fixed order.

#include "platform/db/Filter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::db {
class Table;
}

namespace qel::modules {

struct CastConditions {
    QString event;
    std::optional<QString> role;
    std::optional<QString> team;
    std::optional<QString> category;
    std::optional<bool> fitted;
    std::optional<bool> checkedOut;
    std::optional<bool> returned;

    // Event, role, team, category, fitted, checked out, returned: those set, joined by "and".
    qel::db::Filter filter() const;
    // The event's rows again, every condition but the category emptied.
    void reset(const QString& shownEvent);
};

// The 28 categories a new set's category list starts with.
const QStringList& DefaultCastCategories();

// "Last, First", or "(Unassigned)" for a role not yet cast.
QString CastMemberName(const QString& lastName, const QString& firstName);
// The names the office gives teams 1 to 3; empty for the others.
QString TeamLabel(const QString& team);

// "Send " + name + " to " + event + "?": the question before a copy to another event.
QString CopyCastQuestion(const QString& firstName, const QString& lastName, const QString& targetEvent);
// Copies the cast table's current member (names, role, phones, e-mail) into `targetEvent` as a new
// row with the new-row values otherwise, through a table of its own; the current row stays. An
// empty target is refused: the message, and nothing is written.
std::optional<QString> CopyCastMember(qel::db::Table& cast, const QString& targetEvent);

} // namespace qel::modules

#pragma once

// The five cast lists of the events window: the rows shown (the chosen event and the active
// filters) in the order the window set, printed on portrait (lists 1, 2, 5) or landscape paper.

#include "platform/report/PageSetup.h"

#include <QDate>
#include <QString>

namespace qel::widgets {
class PrintStatusDisplay;
}

namespace qel::db {
class Dataset;
}
namespace qel::report {
class ReportCanvas;
class ReportRun;
} // namespace qel::report

namespace qel::modules {

enum class CastList : int {
    ByRole = 1,          // "Print by role in role alpha order"
    NameRoleTeam = 2,    // "Print Name, role, & team"
    NameRoleContact = 3, // "Print name, role, contact info in last name order"
    RoleNameContact = 4, // "Print role, name, contact info in role order"
    EMail = 5,           // "Print e-mail address, name, role"
};

struct CastListChoices {
    CastList list = CastList::ByRole;
    QString event;
    int shadePercent = 0;
    QDate today = QDate::currentDate();
};

qel::report::Orientation CastListOrientation(CastList list);

// Draws one list from the dataset's first row.
void PrintCastList(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, qel::db::Dataset& rows,
                   const CastListChoices& choices);

} // namespace qel::modules

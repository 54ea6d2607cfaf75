#pragma once

// Keeps a table's index, master link, range, filter and current row for the length of a scope
// and puts them back when it ends, as windows that borrow a shared table must do.
//
//     {
//         TableStateGuard keep(individuals);
//         individuals.removeMasterLink();
//         individuals.setIndexName("Indiv ID Num Order");
//         ... walk all people ...
//     }   // link, order and row are back

#include "platform/db/Table.h"

namespace qel::db {

class TableStateGuard {
public:
    explicit TableStateGuard(Table& table);
    // Restores; a failure there is logged, never thrown from a destructor.
    ~TableStateGuard();
    TableStateGuard(const TableStateGuard&) = delete;
    TableStateGuard& operator=(const TableStateGuard&) = delete;

    // Restores now (throwing on failure); the destructor then does nothing.
    void restore();
    // Keeps the table as it is now.
    void dismiss() { active_ = false; }

private:
    Table& table_;
    bool active_ = true;
    QString indexName_;
    std::optional<MasterLinkInfo> link_;
    QPointer<Dataset> master_;
    Filter filter_;
    bool filtered_;
    std::optional<std::pair<QVariantList, QVariantList>> range_;
    std::optional<Bookmark> position_;
};

} // namespace qel::db

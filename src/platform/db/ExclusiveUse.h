#pragma once

// A table closed and marked for exclusive opening for the length of a scope; at its end closed
// again and given back its former sharing, however the scope ends. Whole-table work (empty,
// reindex, pack) and the check that nobody else has a set open both go through it.
//
//     {
//         ExclusiveUse sole(table);
//         table.open();   // throws LockError while another user has the table open
//         table.pack();
//     }

#include "platform/db/Table.h"

namespace qel::db {

class ExclusiveUse {
public:
    explicit ExclusiveUse(Table& table)
        : table_(table)
        , wasExclusive_(table.isExclusive())
    {
        table_.close();
        table_.setExclusive(true);
    }
    ~ExclusiveUse()
    {
        table_.close();
        table_.setExclusive(wasExclusive_);
    }
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
    Table& table_;
    bool wasExclusive_;
};

} // namespace qel::db

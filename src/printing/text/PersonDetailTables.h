#pragma once

#include "printing/text/PersonRecords.h"

#include "platform/db/Table.h"

namespace qel::printing {

// The individuals and family tables of a run's own, in ID order, that person records are read
// from (the shared tables of the data module keep their rows, indexes and links).
class PersonDetailTables {
public:
    explicit PersonDetailTables(qel::db::Connection& connection);

    // FillPersonDetailRecord on these tables.
    bool fill(PersonDetailRecord& record, qint32 personId, qint32 familyId);

private:
    qel::db::Table people_;
    qel::db::Table families_;
};

} // namespace qel::printing

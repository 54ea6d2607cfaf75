#pragma once

#include "printing/text/PersonRecords.h"

#include "platform/db/Query.h"

namespace qel::printing {

// The person records of a run (FillPersonDetailRecord), each read with its household by key: the
// shared tables of the data module keep their rows, indexes and links, and the run takes no
// table for use, so that a printout leaves nothing in the set's folder.
class PersonDetailTables {
public:
    explicit PersonDetailTables(qel::db::Connection& connection);

    bool fill(PersonDetailRecord& record, qint32 personId, qint32 familyId);

private:
    qel::db::Query people_;
    qel::db::Query families_;
};

} // namespace qel::printing

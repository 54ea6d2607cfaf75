#pragma once

// What stays on file when a person is deleted: the person's gifts (counted, and added up over their
// lines as every money report adds them), pledges and attendance rows. They keep the person's
// former "Indiv ID Num" and are on no statement until they are moved to a person on file, so the
// delete question names them first.

#include "members/household/DeleteFamilyWork.h"
#include "platform/db/Currency.h"

namespace qel::members {

struct KeptHistory {
    qint64 gifts = 0;
    qel::db::Currency given;
    qint64 pledges = 0;
    qint64 attendance = 0;
    bool contributionsShown = true; // false: the user's group may not open the contribution tables

    bool any() const { return gifts > 0 || pledges > 0 || attendance > 0; }
};

KeptHistory KeptHistoryOf(qel::db::Connection& connection, qint32 indivId);

// The delete question `question` for the people of `lines`, followed by a line for each of them
// who leaves anything on file (by Goes By), what happens to it, and where to move it first. Throws
// the dataset layer's errors.
QString WithKeptHistory(qel::db::Connection& connection, const QString& question, const QList<DeleteLine>& lines);

} // namespace qel::members

#pragma once

// The statement the "Print Interests" page prints from: the columns each output form reads, the
// people of the chosen mode (every prospect, the chosen ones, or those matching the ticked
// prospect fields), ordered by last and first name.

#include "printing/selection/SelectionStatement.h"

#include <QList>
#include <QString>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::prospects {

// The output forms of the page, by index of "Choose the Output Form".
enum InterestOutputForm {
    ifMailingLabels = 0,
    ifEnvelopes = 1,
    ifAddressEMail = 2,
    ifFullInformation = 3,
    ifNameEMailList = 4,
    ifNamePhoneList = 5,
    ifNameAddressPhoneList = 6,
    ifVisitationForms = 7,
    ifMailMerge = 8,
    ifNameCountOnly = 9,
    InterestOutputFormCount
};

// The field-based criteria: a ticked box with the text of its drop-down (as typed); an empty
// optional is a box not ticked.
struct InterestCriteria {
    std::optional<QString> pastoralContact, layContact, degree, source;
    std::optional<QString> decision;  // a text held in the "Decisions" memo, a part of an item or more
};

struct InterestSelection {
    int outputForm = ifMailingLabels;
    printing::FirstStep mode = printing::FirstStep::FieldBased;  // AllNames, Individuals or FieldBased
    QList<qint64> chosenIds;                 // "Individuals"; none chosen selects everyone
    InterestCriteria criteria;               // "Field-based selections"
};

// Each person with a prospect row, also after the family's transfer into the membership (its people
// keep their prospect rows). Criteria compare without regard to case; every value is bound.
printing::SelectionStatement BuildInterestFileStatement(qel::db::Connection& connection, const InterestSelection& selection);

// The people that statement can print, as a filter on the individuals table: the chooser of the
// "Individuals" mode offers exactly these.
qel::db::Filter PrintableProspects(const qel::db::Connection& connection);

} // namespace qel::prospects

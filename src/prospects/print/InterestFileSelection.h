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
enum class InterestOutputForm {
    MailingLabels = 0,
    Envelopes = 1,
    AddressEMail = 2,
    FullInformation = 3,
    NameEMailList = 4,
    NamePhoneList = 5,
    NameAddressPhoneList = 6,
    VisitationForms = 7,
    MailMerge = 8,
    NameCountOnly = 9,
};

inline constexpr int InterestOutputFormCount = 10;

// The index of the form's item in the list.
constexpr int InterestOutputFormNumber(InterestOutputForm form) { return static_cast<int>(form); }

// The form of an item index; none outside the list.
constexpr std::optional<InterestOutputForm> InterestOutputFormOf(int number)
{
    if (number < 0 || number >= InterestOutputFormCount)
        return std::nullopt;
    return static_cast<InterestOutputForm>(number);
}

// The field-based criteria: a ticked box with the text of its drop-down (as typed); an empty
// optional is a box not ticked.
struct InterestCriteria {
    std::optional<QString> pastoralContact{}, layContact{}, degree{}, source{};
    std::optional<QString> decision{};  // a text held in the "Decisions" memo, a part of an item or more
};

struct InterestSelection {
    InterestOutputForm outputForm = InterestOutputForm::MailingLabels;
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

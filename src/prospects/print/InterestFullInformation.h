#pragma once

// "Full information" of the interest file: by family (the household block, then every member in
// rank order with phones, interest data, contacts, background, decisions, materials and comments)
// or by individual (one block per selected person).

#include <QDate>
#include <QString>

namespace qel::printing {
class PrintRunContext;
}

namespace qel::prospects {

void PrintInterestFullInfoByFamily(printing::PrintRunContext& run);
void PrintInterestFullInfoByIndividual(printing::PrintRunContext& run);

// The items of a memo of items (one a line) as one text: "Prayer, Bible study, Baptism". Empty
// lines are no items; an empty memo gives an empty text.
QString MemoToCommaList(const QString& memo);

// What the interest file knows of one prospect, from the prospect row (and the person's
// comments), as the full information and the visitation cards print it.
struct ProspectDetails {
    QString maritalStatus, familyStatus, gender, degree, source, occupation, learning;
    QString lastVisitType, pastoralContact, layContact, background, decisions, materials, comments;
    QDate firstContact, lastVisit;
    bool retired = false;
};

// The details of the selection's current row (the full-information and visitation columns; the
// last visit date is its "DTP").
ProspectDetails RowProspectDetails(const printing::PrintRunContext& run);

} // namespace qel::prospects

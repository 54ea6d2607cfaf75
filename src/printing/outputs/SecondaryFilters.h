#pragma once

#include "printing/outputs/PersonLookups.h"
#include "printing/outputs/PrintRunChoices.h"

#include <QDate>

namespace qel::printing {

// The tests of a name that the selection statement cannot make, in this order: offices, talents,
// activities, User 1, User 2, date, visits, attendance, phone; the first that fails ends them.
// The choices give the criteria, the attendance grid's dates (of the absence count) and today.
bool PassesSecondaryFilters(const PrintRunChoices& choices, PersonLookups& lookups, qint32 familyId,
                            qint32 personId);

// Whether a date passes the date criterion (a null date is a blank one).
bool DatePassesCriterion(const DateCriterion& criterion, const QDate& date, const QDate& today);

// The area code ("555" of "555-123-4567") and exchange ("123", or "123" of "123-4567") of a phone
// as typed; empty for any other form.
QString PhoneAreaCode(const QString& phone);
QString PhoneExchange(const QString& phone);

} // namespace qel::printing

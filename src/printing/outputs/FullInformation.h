#pragma once

#include <QDate>
#include <QString>

class QSqlRecord;

namespace qel::printing {

class PrintRunContext;

// "Full Information": everything the records hold about the selected names. By family, each
// family once with all its members; by individual, one block per person with the family above.
void PrintFullInfoByFamily(PrintRunContext& run);
void PrintFullInfoByIndividual(PrintRunContext& run);

// The field texts of a person's row.
// Title, first, middle and last name and suffix, whatever the window's name options say.
QString FullInfoFormalName(const QSqlRecord& person);
// Whole years since "Birth" (days / 365.25, truncated); empty without a birth date.
QString FullInfoAge(const QSqlRecord& person, const QDate& today);
// The short date, or "--/--/----" when blank.
QString FullInfoDate(const QSqlRecord& person, const QString& field);
QString FullInfoYesNo(const QSqlRecord& person, const QString& field);

} // namespace qel::printing

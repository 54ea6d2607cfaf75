#pragma once

#include "printing/text/PersonRecords.h"

#include <QString>

namespace qel::printing {

// How the name lines of the name printouts are written: formal or informal names, inverted or
// not, with titles, the middle name and suffix as the preferences add them, and the case choice.
struct NameLineStyle {
    bool formal = true;
    bool invert = false;
    bool useTitles = false;
    bool middleName = false;  // preference "formal name adds the middle name"
    bool suffix = false;      // preference "formal name adds the suffix"
    PrintCaseMode caseMode = PrintCaseMode::AsIs;
};

// The name line of one person (name parts as stored; the style applies the case).
QString PersonNameLine(const PersonNameRecord& person, const NameLineStyle& style);

// The name line of a couple, `a` named first: "Mr. & Mrs. John Smith", "John & Mary Smith",
// "John Smith/Mary Jones" when the last names differ (then without titles and middle names).
QString CoupleNameLine(const PersonNameRecord& a, const PersonNameRecord& b, const NameLineStyle& style);

// Family statuses as the records store them.
namespace FamilyStatus {
inline const QString Husband = QStringLiteral("Husband");
inline const QString Wife = QStringLiteral("Wife");
inline const QString Partner = QStringLiteral("Partner");
} // namespace FamilyStatus

} // namespace qel::printing
